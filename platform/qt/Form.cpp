/*
 * Builds a window and its controls from a description, then reaches the controls through their
 * names, stored as Qt object names. A click goes through deliverEvent to its handler, and when the
 * handler ends the picture boxes schedule a repaint of what it changed. Bindings look their button
 * up at once, so the controls have to exist first.
 */
#include "platform/qt/Form.h"

#include "platform/qt/PictureBox.h"
#include "platform/qt/UnhandledErrors.h"

#include <QPushButton>

#include <stdexcept>

namespace platform {
namespace {

QRect pixelRect(const TwipRect& box) {
    return QRect(pixelsFromTwips(box.left), pixelsFromTwips(box.top), pixelsFromTwips(box.width),
                 pixelsFromTwips(box.height));
}

QString textOf(std::string_view utf8) {
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QWidget* makeControl(Form& form, const ControlDescription& description) {
    const QRect box = pixelRect(description.box);
    switch (description.type) {
    case ControlDescription::Type::PictureBox:
        // The form, as parent, owns the control and deletes it. The box goes to the constructor
        // because the canvas takes its size from it.
        return new PictureBox(&form, box);
    case ControlDescription::Type::CommandButton:
        break;
    }
    auto* button = new QPushButton(textOf(description.caption), &form);
    button->setGeometry(box);
    return button;
}

// Shows what a handler drew once it ends, also when it ends with an error, so that the picture
// is on the screen before any error message.
class ShowChanges {
  public:
    explicit ShowChanges(Form& form) : form_(form) {}
    ~ShowChanges() {
        // With nothing newly drawn showChanges returns at once, so visiting the untouched boxes
        // costs little.
        for (auto* box : form_.findChildren<PictureBox*>()) {
            box->showChanges();
        }
    }
    ShowChanges(const ShowChanges&) = delete;
    ShowChanges& operator=(const ShowChanges&) = delete;

  private:
    Form& form_;
};

} // namespace

Form::Form(const FormDescription& description) {
    setObjectName(textOf(description.name));
    setWindowTitle(textOf(description.caption));
    // The layout is fixed: the controls keep their places whatever size the window is given.
    resize(pixelRect(description.innerArea).size());
    for (const auto& controlDescription : description.controls) {
        makeControl(*this, controlDescription)->setObjectName(textOf(controlDescription.name));
    }
}

template <typename Control> Control& Form::control(std::string_view name) {
    auto* found = findChild<Control*>(textOf(name), Qt::FindDirectChildrenOnly);
    // Throwing here lets callers use the reference unchecked, and a misspelt name in a click
    // binding fails while the form is built, not at the first click.
    if (found == nullptr) {
        throw std::invalid_argument("form " + objectName().toStdString() + " has no control " +
                                    std::string(name) + " of that type");
    }
    return *found;
}

PictureBox& Form::pictureBox(std::string_view name) {
    return control<PictureBox>(name);
}

DrawingArea& Form::drawingArea(std::string_view pictureBoxName) {
    return pictureBox(pictureBoxName).drawingArea();
}

void Form::bindClick(const std::string& buttonName, ClickHandler handler) {
    auto& button = control<QPushButton>(buttonName);
    // The connection owns the handler, and with the form as context it ends when the form is
    // destroyed.
    QObject::connect(&button, &QPushButton::clicked, this, [this, handler = std::move(handler)] {
        deliverEvent(this, [this, &handler] {
            // Needs a name and its place before the handler: an unnamed temporary would be
            // destroyed before anything is drawn.
            const ShowChanges repaint(*this);
            handler(*this);
        });
    });
}

std::unique_ptr<Form> buildForm(const ProjectDescription& project) {
    auto form = std::make_unique<Form>(project.startUpForm);
    for (const auto& binding : project.clickBindings) {
        form->bindClick(binding.control, binding.handler);
    }
    return form;
}

} // namespace platform
