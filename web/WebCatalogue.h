#pragma once

#include "platform/Translation.h"

#include <span>

namespace web {

// The program's Russian texts, made at build time from translations/ru.po.
std::span<const platform::TranslationEntry> russianCatalogue();

} // namespace web
