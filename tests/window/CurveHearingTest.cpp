#include "window/CurveHearing.h"
#include "tests/support/AddressSanitizer.h"
#include "tests/window/WindowDriver.h"
#include "window/Form1.h"

#include <QAction>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <fstream>
#include <string>

namespace {

QList<QMessageBox*> noSoundMessages(window::Form& form) {
    return form.findChildren<QMessageBox*>("NoSound");
}

// Plays the curve and waits until the player is done with it.
void hearAndWait(window::PictureBox& box) {
    box.hearAction().trigger();
    EXPECT_TRUE(QTest::qWaitFor([&box] { return !box.hearing().playing(); }, 10000));
    QCoreApplication::processEvents();
}

// A sound server's name where none listens, and no client may start one: no test plays a sound
// on the machine running it.
class CurveHearingWithoutASoundServer : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString configuration = folder_.filePath("client.conf");
        QFile settings(configuration);
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("autospawn = no\n");
        settings.close();
        qputenv("PULSE_CLIENTCONFIG", configuration.toLocal8Bit());
        qputenv("PULSE_SERVER", ("unix:" + folder_.filePath("none")).toLocal8Bit());
    }

    void TearDown() override {
        qunsetenv("PULSE_SERVER");
        qunsetenv("PULSE_CLIENTCONFIG");
    }

  private:
    QTemporaryDir folder_;
};

// The addresses the process has mapped, in bytes, from /proc/self/status; 0 where not there.
std::size_t addressesInUse() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmSize:", 0) == 0) {
            return std::stoull(line.substr(7)) * 1024;
        }
    }
    return 0;
}

} // namespace

// The window says so once, on the screen and on standard error, without a modal box, and goes on
// answering clicks and further requests.
TEST_F(CurveHearingWithoutASoundServer, SaysSoOnceAndTheWindowGoesOn) {
    const auto form = shownForm(plotgraphProject());
    window::PictureBox& box = form->pictureBox("PicGraph");
    EXPECT_FALSE(box.hearAction().isEnabled()) << "nothing is drawn yet";
    QTest::mouseClick(&command1(*form), Qt::LeftButton);
    const QImage drawn = pictureOf(*form);
    ASSERT_TRUE(box.hearAction().isEnabled());

    testing::internal::CaptureStderr();
    hearAndWait(box);
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(written.substr(0, written.find('\n') + 1),
              "plotgraph: Cannot play the sound: Connection refused.\n");
    ASSERT_EQ(noSoundMessages(*form).size(), 1);
    EXPECT_EQ(noSoundMessages(*form).front()->text(), "Cannot play the sound: Connection refused.");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The message stands; the button draws the same again, and a second request says nothing.
    EXPECT_EQ(clickAndDismissMessage(command1(*form)).first, "");
    EXPECT_EQ(pictureOf(*form), drawn);
    testing::internal::CaptureStderr();
    hearAndWait(box);
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("sound"), std::string::npos);
    EXPECT_EQ(noSoundMessages(*form).size(), 1);
}

// H plays while the drawing area has the focus, and only once something is drawn.
TEST_F(CurveHearingWithoutASoundServer, HPlaysOnceSomethingIsDrawnWhileTheAreaHasTheFocus) {
    const auto form = shownForm(plotgraphProject());
    window::PictureBox& box = form->pictureBox("PicGraph");
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_H);
    QTest::mouseClick(&command1(*form), Qt::LeftButton);
    QTest::keyClick(&command1(*form), Qt::Key_H);
    QTest::qWait(200);
    EXPECT_TRUE(noSoundMessages(*form).isEmpty()) << "played before a click or off the area";
    box.setFocus();
    testing::internal::CaptureStderr();
    QTest::keyClick(&box, Qt::Key_H);
    EXPECT_TRUE(QTest::qWaitFor([&form] { return !noSoundMessages(*form).isEmpty(); }, 10000));
    testing::internal::GetCapturedStderr();
}

// Each step of the keyboard trace plays its sample's tone. Where it cannot, standard error says so
// and no box comes up: it would take the focus from the trace a screen reader follows.
TEST_F(CurveHearingWithoutASoundServer, AStepOfTheTracePlaysItsToneAndKeepsTheFocus) {
    const auto form = shownForm(plotgraphProject());
    window::PictureBox& box = form->pictureBox("PicGraph");
    QTest::mouseClick(&command1(*form), Qt::LeftButton);
    box.setFocus();
    testing::internal::CaptureStderr();
    QTest::keyClick(&box, Qt::Key_Right);
    EXPECT_TRUE(QTest::qWaitFor([&box] { return !box.hearing().playing(); }, 10000));
    QTest::qWait(100);
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_NE(written.find("plotgraph: Cannot play the sound: Connection refused.\n"),
              std::string::npos)
        << written;
    EXPECT_TRUE(noSoundMessages(*form).isEmpty());
    EXPECT_TRUE(box.hasFocus());

    // The whole curve asked for afterwards still says so in the window.
    testing::internal::CaptureStderr();
    hearAndWait(box);
    EXPECT_TRUE(QTest::qWaitFor([&form] { return !noSoundMessages(*form).isEmpty(); }, 10000));
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("sound"), std::string::npos)
        << "standard error was told once";
}

// Hearing draws the click again for its samples, never into the picture: the pixels stay.
TEST_F(CurveHearingWithoutASoundServer, LeavesThePictureAsItIs) {
    const auto form = shownForm(plotgraphProject());
    window::PictureBox& box = form->pictureBox("PicGraph");
    QTest::mouseClick(&command1(*form), Qt::LeftButton);
    const QImage drawn = pictureOf(*form);
    box.hearing().playSampleTone(-9, 0.4416735F);
    box.hearAction().trigger();
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_H);
    EXPECT_EQ(pictureOf(*form), drawn);
}

// Under an address-space limit (ulimit -v) with room for the sound or a dialog but not both, the
// sound is not opened ahead: a dialog opened meanwhile would find its room taken, and crash in Qt
// or GLib. With the room there, it is.
TEST_F(CurveHearingWithoutASoundServer, IsOpenedAheadOnlyWithADialogsRoomBesides) {
    if (underAddressSanitizer) {
        GTEST_SKIP() << "AddressSanitizer maps its shadow memory beyond any address-space limit";
    }
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &limit), 0);
    const std::size_t inUse = addressesInUse();
    ASSERT_GT(inUse, 0U) << "no VmSize in /proc/self/status";
    // The sound's 224 MiB fit, and a dialog's 128 MiB; not both.
    const rlimit lowered{inUse + (std::size_t(300) << 20), limit.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_AS, &lowered), 0);
    const auto form = shownForm(plotgraphProject());
    window::CurveHearing& hearing = form->pictureBox("PicGraph").hearing();
    const bool openedUnderTheLimit = hearing.prepare();
    const bool preparedUnderTheLimit = hearing.prepared();
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
    EXPECT_FALSE(openedUnderTheLimit);
    EXPECT_FALSE(preparedUnderTheLimit);
    EXPECT_TRUE(hearing.prepare());
    EXPECT_TRUE(QTest::qWaitFor([&hearing] { return hearing.prepared(); }, 10000))
        << "the sound module was not opened within 10 s";
}
