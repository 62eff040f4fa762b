#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>

namespace platform {

// The window's texts and Qt's own (the dialogs' buttons) in the language of a locale, the
// system's unless a default is set: the window's translation is compiled into the module, Qt's is
// read from Qt's translations folder where the system has it. Where there is none for that
// language, the texts stay as written, in English.
class WindowTranslation {
  public:
    explicit WindowTranslation(const QLocale& locale = QLocale());
    WindowTranslation(const WindowTranslation&) = delete;
    WindowTranslation& operator=(const WindowTranslation&) = delete;

    // From now on the application's translate() and the widgets use the translations, until this
    // goes. The application must exist.
    void install();

    // The window's text in the locale's language, also while the application is still being made.
    QString text(const char* context, const char* source) const;

  private:
    QTranslator window_;
    QTranslator qt_;
};

} // namespace platform
