/*
 * Serialises interleaved 16-bit samples into a WAV file held in a string, header first.
 */
#include "web/WaveBytes.h"

#include <cstdint>

namespace web {
namespace {

// Lowest byte first, whatever the machine's own order: 48000 in four bytes is 80 BB 00 00.
void little(std::string& bytes, std::uint32_t value, int size) {
    for (int index = 0; index < size; ++index) {
        bytes += char((value >> (8 * index)) & 0xFF);
    }
}

} // namespace

std::string waveFileBytes(const sound::StereoSound& sound) {
    constexpr int BytesPerValue = 2;
    const auto dataSize = std::uint32_t(sound.values.size() * BytesPerValue);
    std::string bytes = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
    little(bytes, 36 + dataSize, 4);
    bytes += "WAVEfmt ";
    little(bytes, 16, 4);
    little(bytes, 1, 2); // PCM
    little(bytes, sound::SoundChannels, 2);
    little(bytes, sound::SoundFrameRate, 4);
    // Bytes per second: 48000 * 2 * 2 = 192000.
    little(bytes, sound::SoundFrameRate * sound::SoundChannels * BytesPerValue, 4);
    little(bytes, sound::SoundChannels * BytesPerValue, 2);
    little(bytes, 8 * BytesPerValue, 2);
    bytes += "data";
    little(bytes, dataSize, 4);
    bytes.reserve(bytes.size() + dataSize);
    for (const std::int16_t value : sound.values) {
        little(bytes, std::uint16_t(value), 2);
    }
    return bytes;
}

} // namespace web
