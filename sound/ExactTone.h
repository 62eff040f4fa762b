#pragma once

// The few functions the tone needs, from additions and multiplications in a fixed order only, so
// that every machine with IEEE 754 doubles makes the same bytes of sound: a C library's sin,
// cos and exp2 may differ from another's in a last bit, and a rounding to 16 bits sometimes
// shows it.
namespace sound {

// sin and cos of an angle from -π/4 to π/4, within an ulp or so.
double smallAngleSine(double angle);
double smallAngleCosine(double angle);

// The cosine and the sine of an angle from 0 to π/2.
struct QuarterTurn {
    double cosine;
    double sine;
};
QuarterTurn quarterTurn(double angle);

// 2 to the power from -2 to 2 (or somewhat beyond), within an ulp or so.
double powerOfTwo(double exponent);

// The nearest whole number, halves to the even one, for a value below 2^51 in size.
double roundedToWhole(double value);

} // namespace sound
