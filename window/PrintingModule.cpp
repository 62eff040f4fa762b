/*
 * Hands out one static table of the two printing functions, the same at each call.
 */
#include "window/PrintingEntry.h"

extern "C" __attribute__((visibility("default"))) const window::PrintingEntry* plotgraphPrinting() {
    static const window::PrintingEntry entry{window::printPictureThroughDialog,
                                             window::printPictureOrReport};
    return &entry;
}
