#pragma once

#include <cstddef>

class QWidget;

namespace window {

// Whether the system has room for a dialog of the window's (Save As, Print, Print to File): the
// descriptors GLib and Qt open for one, and memory for its icons and file list, tried before it
// is made. Qt and GLib end the program, or crash, where those run out inside them. Where they
// are short, the error is shown in a box over the window and false returned.
enum class DialogKind { Files, Printing };
bool roomForDialog(QWidget& window, DialogKind kind);

// Whether that many bytes of addresses can be had now and the largest dialog's room besides: for
// work that takes its memory in the background, where a dialog opened meanwhile would find the
// room its own check saw taken. Where it is false, such work is better left to when it is asked.
bool roomBesidesADialog(std::size_t bytes);

} // namespace window
