// A module whose entry calls a function that no library gives: opened lazily it would load, and
// fail only at the call. Linked with the library that gives the function, it needs that library.
extern "C" int plotgraphTestAbsent();

extern "C" __attribute__((visibility("default"))) int plotgraphTestEntry() {
    return plotgraphTestAbsent() + 1;
}
