// A library that the module NeedsAbsent is linked with and that is never put where it is looked
// for.
extern "C" __attribute__((visibility("default"))) int plotgraphTestAbsent() {
    return 41;
}
