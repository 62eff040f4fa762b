#pragma once

#include "tests/support/TraceExpectations.h"
#include "tests/window/WindowDriver.h"
#include "window/Form1.h"
#include "window/PictureBox.h"
#include "window/PictureTrace.h"

#include <QAccessible>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

// Form1 on the screen, its keys pressed on PicGraph, and what the trace and assistive technology
// then show, against the samples as the call listing writes them.
class KeysOnPicGraph : public ::testing::Test {
  protected:
    void SetUp() override { form = shownForm(plotgraphProject()); }

    window::PictureBox& picGraph() { return form->pictureBox("PicGraph"); }
    void click() {
        QTest::mouseClick(&command1(*form), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&picGraph(), key, modifiers);
    }
    std::optional<int> shownIndex() {
        const auto& sample = picGraph().trace()->shownSample();
        return sample ? std::optional<int>(sample->index) : std::nullopt;
    }
    QString description() {
        return QAccessible::queryAccessibleInterface(&picGraph())->text(QAccessible::Description);
    }
    // The name of what has the focus inside PicGraph for assistive technology, none for itself.
    QString focusedPoint() {
        const QAccessibleInterface* point =
            QAccessible::queryAccessibleInterface(&picGraph())->focusChild();
        return point != nullptr && point->object() != &picGraph() ? point->text(QAccessible::Name)
                                                                  : QString();
    }
    // Brings the trace to a sample with the keys.
    void traceTo(int index) {
        press(Qt::Key_Home);
        for (int step = 0; step < index; ++step) {
            press(Qt::Key_Right);
        }
    }

    const std::vector<ListedSample> samples = listedSamples();
    std::unique_ptr<window::Form> form;
};
