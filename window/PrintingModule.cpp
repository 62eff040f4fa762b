#include "window/PrintingEntry.h"

extern "C" __attribute__((visibility("default"))) const platform::PrintingEntry*
plotgraphPrinting() {
    static const platform::PrintingEntry entry{platform::printPictureThroughDialog,
                                               platform::printPictureOrReport};
    return &entry;
}
