#include "platform/qt/WindowTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace platform {

WindowTranslation::WindowTranslation(const QLocale& locale) {
    // Not finding one is the English window, not an error: English is what the texts are written
    // in, and a language with no translation is shown in English too.
    (void)window_.load(locale, "plotgraph", "_", ":/i18n");
    (void)qt_.load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

void WindowTranslation::install() {
    QCoreApplication::installTranslator(&qt_);
    QCoreApplication::installTranslator(&window_);
}

QString WindowTranslation::text(const char* context, const char* source) const {
    const QString translation = window_.translate(context, source);
    return translation.isEmpty() ? QString::fromUtf8(source) : translation;
}

} // namespace platform
