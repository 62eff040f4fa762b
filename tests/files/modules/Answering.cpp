// A module with an entry and nothing else: what the loader must open.
extern "C" __attribute__((visibility("default"))) int plotgraphTestEntry() {
    return 42;
}
