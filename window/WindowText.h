#pragma once

#include <QString>

#include <initializer_list>

namespace window {

// A text of the window as Qt shows it: the pattern as platform::translated() gives it, in UTF-8,
// with its placeholders (%s, %N$s) filled in by the arguments as platform::filledIn fills them.
QString windowText(const char* translatedPattern, std::initializer_list<QString> arguments = {});

} // namespace window
