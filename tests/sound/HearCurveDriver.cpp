// Opens Form1 on Qt's offscreen platform, clicks Command1, picks "Hear the curve" from the drawing
// area's context menu and waits for the sound to play out, as a user would, through whatever
// sound server the environment names. With "again", picks it a second time a second into the
// sound; with "close", closes the window a second into the sound and writes how many milliseconds
// closing took; with "step", steps the keyboard trace from the first sample to the second instead;
// with "from900", brings the trace to sample 900 and plays from there to the last sample with
// Shift+End, a third of a second after the step's tone, and writes where the trace ended.
// Exits 0 once played or closed; 3 when the window said there is no sound (its message on standard
// output); 1 on anything else.
#include "window/CurveExplorer.h"
#include "window/CurveHearing.h"
#include "window/Form.h"
#include "window/Form1.h"
#include "window/PictureBox.h"
#include "window/PictureTrace.h"
#include "window/StartUp.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

// Opens the context menu and picks the entry of that text from it.
bool pickFromContextMenu(QWidget& area, const QString& text) {
    bool picked = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        for (QAction* action : menu != nullptr ? menu->actions() : QList<QAction*>{}) {
            if (action->text() == text && action->isEnabled()) {
                picked = true;
                action->trigger();
            }
        }
        if (menu != nullptr) {
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, area.rect().center(),
                            area.mapToGlobal(area.rect().center()));
    QApplication::sendEvent(&area, &event);
    return picked;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const auto project = plotgraphProject();
    window::applyIdentity(project.identity);
    auto form = window::buildForm(project);
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) {
        return 1;
    }
    QTest::mouseClick(form->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    window::PictureBox& box = form->pictureBox("PicGraph");
    const QString mode = argc > 1 ? QString(argv[1]) : QString();
    if (mode == "step") {
        // One step of the keyboard trace, to the second sample.
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_Home);
        QTest::qWait(300);
        QTest::keyClick(&box, Qt::Key_Right);
    } else if (mode == "from900") {
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_Home);
        for (int hundred = 0; hundred < 9; ++hundred) {
            QTest::keyClick(&box, Qt::Key_PageDown);
        }
        if (!QTest::qWaitFor([&box] { return !box.hearing().playing(); }, 5000)) {
            return 1;
        }
        QTest::qWait(300);
        QTest::keyClick(&box, Qt::Key_End, Qt::ShiftModifier);
        if (!QTest::qWaitFor([&box] { return !box.explorer()->playing(); }, 20000)) {
            return 1;
        }
        const auto& sample = box.trace()->shownSample();
        std::printf("ended at %d\n", sample ? sample->index : -1);
    } else if (!pickFromContextMenu(box, "Hear the curve")) {
        std::puts("no enabled entry \"Hear the curve\" in the context menu");
        return 1;
    }
    if (mode == "again" || mode == "close") {
        QTest::qWait(1000);
    }
    if (mode == "again" && !pickFromContextMenu(box, "Hear the curve")) {
        return 1;
    }
    if (mode == "close") {
        QElapsedTimer closing;
        closing.start();
        form->close();
        form.reset();
        std::printf("closed in %lld ms\n", static_cast<long long>(closing.elapsed()));
        return 0;
    }
    QElapsedTimer clock;
    clock.start();
    while (box.hearing().playing() && clock.elapsed() < 20000) {
        QTest::qWait(20);
    }
    QTest::qWait(100);
    if (auto* message = form->findChild<QMessageBox*>("NoSound")) {
        std::puts(message->text().toUtf8().constData());
        return 3;
    }
    return box.hearing().playing() ? 1 : 0;
}
