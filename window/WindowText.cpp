/*
 * Converts the arguments to UTF-8, fills the pattern and converts the result back; the views point
 * into the strings of texts, which must stay unchanged until then.
 */
#include "window/WindowText.h"

#include "platform/MessagePattern.h"

#include <string>
#include <string_view>
#include <vector>

namespace window {

QString windowText(const char* translatedPattern, std::initializer_list<QString> arguments) {
    std::vector<std::string> texts;
    texts.reserve(arguments.size());
    for (const QString& argument : arguments) {
        texts.push_back(argument.toStdString());
    }
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    return QString::fromStdString(platform::filledIn(translatedPattern, views));
}

} // namespace window
