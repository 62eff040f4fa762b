#include "window/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace window {

QtTranslation::QtTranslation(const QLocale& locale) {
    // Not finding one is English, not an error: a language with no translation is shown in
    // English, as the program's own texts are.
    (void)qt_.load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

void QtTranslation::install() {
    QCoreApplication::installTranslator(&qt_);
}

} // namespace window
