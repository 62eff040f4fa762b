#pragma once

#include <QLocale>
#include <QTranslator>

namespace window {

// Qt's own texts, its dialogs' buttons and labels, in the language of a locale, the system's unless
// a default is set, from Qt's translations folder where the system has them; else they stay in
// English. The program's own texts come from its gettext catalogue (platform/Translation.h).
class QtTranslation {
  public:
    explicit QtTranslation(const QLocale& locale = QLocale());
    QtTranslation(const QtTranslation&) = delete;
    QtTranslation& operator=(const QtTranslation&) = delete;

    // From now on Qt's widgets use the translation, until this goes. The application must exist.
    void install();

  private:
    QTranslator qt_;
};

} // namespace window
