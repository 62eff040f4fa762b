#pragma once

#include "platform/DrawingArea.h"
#include "platform/qt/ProjectDescription.h"

#include <QWidget>

#include <memory>

namespace platform {

class PictureBox;

// A top-level window holding controls at fixed places, as its description lays them out.
class Form final : public QWidget {
  public:
    explicit Form(const FormDescription& description);

    // The drawing area of the picture box with that name; the form keeps owning it.
    DrawingArea& drawingArea(const QString& pictureBoxName);
    PictureBox& pictureBox(const QString& name);

    // Runs handler on every click of the named button, reporting what it raises.
    void bindClick(const QString& buttonName, ClickHandler handler);

  private:
    template <typename Control> Control& control(const QString& name);
};

// The form with its controls, and each click bound to its handler; not shown yet.
std::unique_ptr<Form> buildForm(const ProjectDescription& project);

} // namespace platform
