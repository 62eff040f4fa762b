#include "window/Form.h"

#include "window/LayoutGeometry.h"
#include "window/PictureBox.h"
#include "window/ScreenFollower.h"
#include "window/UnhandledErrors.h"

#include "platform/RuntimeError.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPushButton>

#include <stdexcept>

namespace window {
namespace {

QString textOf(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QWidget* makeControl(Form& form, const platform::ControlDescription& description) {
    switch (description.type) {
    case platform::ControlDescription::Type::PictureBox:
        return new PictureBox(&form, description);
    case platform::ControlDescription::Type::CommandButton:
        break;
    }
    auto* button = new QPushButton(textOf(description.caption), &form);
    button->setGeometry(pixelRect(description.box));
    // Return and Enter press the focused button, as Space does.
    button->setAutoDefault(true);
    if (!description.accessibleName.empty()) {
        button->setAccessibleName(textOf(description.accessibleName));
    }
    return button;
}

// A form is a window to assistive technology too, not a bare pane.
QAccessibleInterface* accessibleForm(const QString&, QObject* object) {
    auto* form = qobject_cast<Form*>(object);
    return form != nullptr ? new QAccessibleWidget(form, QAccessible::Window) : nullptr;
}

// Shows what a handler drew once it ends, also when it ends with an error, so that the picture
// is on the screen before any error message.
class ShowChanges {
  public:
    explicit ShowChanges(Form& form) : form_(form) {}
    ~ShowChanges() {
        for (auto* box : form_.findChildren<PictureBox*>(Qt::FindDirectChildrenOnly)) {
            box->showChanges();
        }
    }
    ShowChanges(const ShowChanges&) = delete;
    ShowChanges& operator=(const ShowChanges&) = delete;

  private:
    Form& form_;
};

} // namespace

Form::Form(const platform::FormDescription& description) {
    static const bool accessibleFormsKnown =
        (QAccessible::installFactory(accessibleForm),
         QAccessible::installFactory(accessiblePictureBox), true);
    (void)accessibleFormsKnown;
    setObjectName(textOf(description.name));
    setWindowTitle(textOf(description.caption));
    // The layout is fixed: the controls keep their places whatever size the window is given, and
    // the window may grow but never hide them, unless its screen is too small to show them all.
    const QSize innerArea = pixelRect(description.innerArea).size();
    resize(innerArea);
    for (const auto& controlDescription : description.controls) {
        makeControl(*this, controlDescription)->setObjectName(textOf(controlDescription.name));
    }
    new ScreenFollower(*this, innerArea);
}

template <typename Control> Control& Form::control(std::string_view name) {
    auto* found = findChild<Control*>(textOf(name), Qt::FindDirectChildrenOnly);
    if (found == nullptr) {
        throw std::invalid_argument("form " + objectName().toStdString() + " has no control " +
                                    std::string(name) + " of that type");
    }
    return *found;
}

PictureBox& Form::pictureBox(std::string_view name) {
    return control<PictureBox>(name);
}

platform::DrawingArea& Form::drawingArea(std::string_view pictureBoxName) {
    PictureBox& box = pictureBox(pictureBoxName);
    boxesDrawnInto_.insert(&box);
    return box.drawingArea();
}

// Every box the handler drew into learns what it shows now and how to draw it again.
void Form::runHandler(const platform::ClickHandler& handler) {
    boxesDrawnInto_.clear();
    const ShowChanges repaint(*this);
    std::optional<std::string> stoppedBy;
    try {
        handler(*this);
    } catch (const platform::RuntimeError& error) {
        stoppedBy = platform::describeError(error);
        tellBoxesDrawnInto(handler, stoppedBy);
        throw;
    }
    tellBoxesDrawnInto(handler, stoppedBy);
}

void Form::tellBoxesDrawnInto(const platform::ClickHandler& handler,
                              const std::optional<std::string>& stoppedBy) {
    for (PictureBox* box : boxesDrawnInto_) {
        box->drawnBy(handler, stoppedBy);
    }
    boxesDrawnInto_.clear();
}

void Form::bindClick(const std::string& buttonName, platform::ClickHandler handler) {
    auto& button = control<QPushButton>(buttonName);
    QObject::connect(&button, &QPushButton::clicked, this, [this, handler = std::move(handler)] {
        deliverEvent(this, [this, &handler] { runHandler(handler); });
    });
}

void Form::bindTrace(const std::string& pictureBoxName) {
    PictureBox& box = pictureBox(pictureBoxName);
    box.traceCurve();
    for (auto* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control != &box && (control->focusPolicy() & Qt::TabFocus) != 0) {
            control->setFocus();
            return;
        }
    }
}

std::unique_ptr<Form> buildForm(const platform::ProjectDescription& project) {
    auto form = std::make_unique<Form>(project.startUpForm);
    for (const auto& binding : project.clickBindings) {
        form->bindClick(binding.control, binding.handler);
    }
    for (const auto& binding : project.traceBindings) {
        form->bindTrace(binding.pictureBox);
    }
    return form;
}

} // namespace window
