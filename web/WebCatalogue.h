#pragma once

#include "platform/Translation.h"

#include <span>

namespace platform {

// The program's Russian texts, made at build time from translations/ru.po.
std::span<const TranslationEntry> russianCatalogue();

} // namespace platform
