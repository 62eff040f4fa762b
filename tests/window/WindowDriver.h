#pragma once

#include "tests/support/GoogleTestQtPrinters.h"
#include "window/Form.h"
#include "window/PictureBox.h"
#include "window/StartUp.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

// Brings the project's form up on the screen as the start-up service would, without its event loop.
inline std::unique_ptr<window::Form> shownForm(const platform::ProjectDescription& project) {
    window::applyIdentity(project.identity);
    auto form = window::buildForm(project);
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    return form;
}

// A key pressed on the drawing area, and what a screen reader is then given to say.
struct KeySaying {
    Qt::Key key;
    std::string said;
};

inline QPushButton& command1(window::Form& form) {
    return *form.findChild<QPushButton*>("Command1");
}

inline QImage pictureOf(window::Form& form) {
    return form.pictureBox("PicGraph").image().convertToFormat(QImage::Format_RGB32);
}

// The actions of the context menu that the picture box opens, closed again once read.
inline QList<QAction*> contextMenuActions(window::PictureBox& box) {
    QList<QAction*> actions;
    QTimer::singleShot(0, [&actions] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            actions = menu->actions();
            menu->close();
        }
    });
    const QPoint inside(10, 10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, box.mapToGlobal(inside));
    QApplication::sendEvent(&box, &event);
    return actions;
}

// Runs action and answers the message box it brings up. Returns the box's text, empty when no box
// came up.
template <typename Action> QString answerMessageBoxDuring(Action action) {
    QString shown;
    QTimer answer;
    answer.setSingleShot(true);
    QObject::connect(&answer, &QTimer::timeout, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    answer.start(0);
    action();
    return shown;
}

// Clicks the button and answers the message box the click brings up. Returns the box's text and
// the first line written to standard error; the text is empty when no box came up.
inline std::pair<QString, std::string> clickAndDismissMessage(QPushButton& button) {
    testing::internal::CaptureStderr();
    const QString shown = answerMessageBoxDuring([&button] {
        QTest::mouseClick(&button, Qt::LeftButton);
        QCoreApplication::processEvents();
    });
    const std::string written = testing::internal::GetCapturedStderr();
    // Qt's offscreen platform may add warnings of its own after the line.
    return {shown, written.substr(0, written.find('\n'))};
}
