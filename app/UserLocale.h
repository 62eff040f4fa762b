#pragma once

namespace app {

// Takes the user's locale from the environment (LANG, LC_ALL, LC_MESSAGES, LANGUAGE), so that the
// program's messages, its usage and its window speak the user's language where a translation
// ships, and English otherwise.
void adoptUserLocale();

} // namespace app
