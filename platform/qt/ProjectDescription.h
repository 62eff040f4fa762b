#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace platform {

class Form;

// Positions and sizes of the stored layout are in twips, 1/1440 inch.
inline constexpr int TwipsPerPixel = 15;

inline constexpr int pixelsFromTwips(int twips) {
    return twips / TwipsPerPixel;
}

struct TwipRect {
    int left, top, width, height;
};

struct ControlDescription {
    enum class Type { PictureBox, CommandButton };
    Type type;
    QString name;
    TwipRect box;
    QString caption;
};

// A form: its inner area's size, its caption and its controls.
struct FormDescription {
    QString name;
    QString caption;
    TwipRect innerArea;
    std::vector<ControlDescription> controls;
};

// An event handler runs with the form it belongs to.
using ClickHandler = std::function<void(Form& form)>;

struct ClickBinding {
    QString control;
    ClickHandler handler;
};

// Who the program is, as the desktop sees it.
struct ApplicationIdentity {
    QString name;
    QString versionText;
    QString desktopFileName;
    QStringList iconFiles;
};

// Everything the start-up service needs to bring up the program.
struct ProjectDescription {
    ApplicationIdentity identity;
    FormDescription startUpForm;
    std::vector<ClickBinding> clickBindings;
};

} // namespace platform
