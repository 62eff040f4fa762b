#pragma once

#include "platform/ProjectDescription.h"
#include "platform/Window.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <set>
#include <string>

namespace window {

class PictureBox;

// A top-level window holding controls at fixed places, as its description lays them out.
class Form final : public QWidget, public platform::Window {
    Q_OBJECT

  public:
    explicit Form(const platform::FormDescription& description);

    platform::DrawingArea& drawingArea(std::string_view pictureBoxName) override;
    PictureBox& pictureBox(std::string_view name);

    // Runs handler on every click of the named button, reporting what it raises.
    void bindClick(const std::string& buttonName, platform::ClickHandler handler);
    // Lets the pointer and the keys read the curve drawn in the named picture box. The box takes
    // the focus by Tab or a click; the window still starts with its first other control focused.
    void bindTrace(const std::string& pictureBoxName);

  private:
    template <typename Control> Control& control(std::string_view name);
    void runHandler(const platform::ClickHandler& handler);
    void tellBoxesDrawnInto(const platform::ClickHandler& handler,
                            const std::optional<std::string>& stoppedBy);

    // The picture boxes whose drawing areas the running handler has borrowed.
    std::set<PictureBox*> boxesDrawnInto_;
};

// The form with its controls, and each click bound to its handler; not shown yet.
std::unique_ptr<Form> buildForm(const platform::ProjectDescription& project);

} // namespace window
