#pragma once

#include "window/PicturePrinting.h"

#include <memory>

class QPrinter;
class QWidget;

namespace window {

// What the printing module offers the window: PicturePrinting's two ways to print. Print to File
// needs none of it (window/PrintToFile.h).
struct PrintingEntry {
    void (*printThroughDialog)(QWidget& parent, const ShownClick& shown);
    bool (*printOrReport)(const std::shared_ptr<QPrinter>& printer, QWidget& parent,
                          const ShownClick& shown);
};

} // namespace window

// The printing module's entry, looked up by name once the window has loaded the module on its
// first print. A program that links printing in (the tests) has it already.
extern "C" const window::PrintingEntry* plotgraphPrinting();
