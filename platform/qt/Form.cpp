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

QWidget* makeControl(Form& form, const ControlDescription& description) {
    const QRect box = pixelRect(description.box);
    switch (description.type) {
    case ControlDescription::Type::PictureBox:
        return new PictureBox(&form, box);
    case ControlDescription::Type::CommandButton:
        break;
    }
    auto* button = new QPushButton(description.caption, &form);
    button->setGeometry(box);
    return button;
}

// Shows what a handler drew once it ends, also when it ends with an error, so that the picture
// is on the screen before any error message.
class RepaintPictures {
  public:
    explicit RepaintPictures(Form& form) : form_(form) {}
    ~RepaintPictures() {
        for (auto* box : form_.findChildren<PictureBox*>()) {
            box->update();
        }
    }
    RepaintPictures(const RepaintPictures&) = delete;
    RepaintPictures& operator=(const RepaintPictures&) = delete;

  private:
    Form& form_;
};

} // namespace

Form::Form(const FormDescription& description) {
    setObjectName(description.name);
    setWindowTitle(description.caption);
    // The layout is fixed: the controls keep their places whatever size the window is given.
    resize(pixelRect(description.innerArea).size());
    for (const auto& controlDescription : description.controls) {
        makeControl(*this, controlDescription)->setObjectName(controlDescription.name);
    }
}

template <typename Control> Control& Form::control(const QString& name) {
    auto* found = findChild<Control*>(name, Qt::FindDirectChildrenOnly);
    if (found == nullptr) {
        throw std::invalid_argument("form " + objectName().toStdString() + " has no control " +
                                    name.toStdString() + " of that type");
    }
    return *found;
}

PictureBox& Form::pictureBox(const QString& name) {
    return control<PictureBox>(name);
}

DrawingArea& Form::drawingArea(const QString& pictureBoxName) {
    return pictureBox(pictureBoxName).drawingArea();
}

void Form::bindClick(const QString& buttonName, ClickHandler handler) {
    auto& button = control<QPushButton>(buttonName);
    QObject::connect(&button, &QPushButton::clicked, this, [this, handler = std::move(handler)] {
        deliverEvent(this, [this, &handler] {
            const RepaintPictures repaint(*this);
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
