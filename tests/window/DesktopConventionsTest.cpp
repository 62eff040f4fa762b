/*
 * Drives a shown form through mouse clicks and key presses and checks what a desktop user meets
 * around the picture: keyboard, window size, accessible texts, clipboard, saved files, manual page
 * and shortcuts. Most tests press Command1 first, because the description, copying and saving
 * depend on a drawn picture. Pixels copied or saved as PNG are compared with the window's own
 * picture, while SVG and PDF files are compared with documents drawn afresh in the box's palette.
 * A test that needs a click to fail puts its own handler into the project's clickBindings before
 * the form is built from it.
 */
#include "picture/PdfPicture.h"
#include "picture/SvgPicture.h"
#include "plot/Plot.h"
#include "tests/window/StoppedPlot.h"
#include "tests/window/WindowDriver.h"
#include "text/KeyTable.h"
#include "window/CanvasImage.h"
#include "window/Form1.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Googletest makes a new fixture for each test, so a test body starts with a window of its own in
// which nothing has been clicked.
class Form1AsADesktopProgram : public ::testing::Test {
  protected:
    void SetUp() override { form = shownForm(plotgraphProject()); }

    // The reference points into form and is good only as long as that form lives.
    window::PictureBox& picGraph() { return form->pictureBox("PicGraph"); }
    // Reads the text through the accessibility interface, as a screen reader would, and asks again
    // at each call, so that a description changed by a click is seen.
    QString description() {
        return QAccessible::queryAccessibleInterface(&picGraph())->text(QAccessible::Description);
    }

    std::unique_ptr<window::Form> form;
};

} // namespace

TEST(Form1Keyboard, ReturnAndEnterPressTheFocusedButton) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        // Each key needs a window of its own: a second plot leaves the same picture, so in a
        // window already drawn the second key would seem to do nothing.
        const auto form = shownForm(plotgraphProject());
        command1(*form).setFocus();
        const QImage before = pictureOf(*form);
        QTest::keyClick(&command1(*form), key);
        EXPECT_NE(pictureOf(*form), before) << "key " << key;
    }
}

TEST_F(Form1AsADesktopProgram, CannotBeMadeSmallerThanItsLayout) {
    // 400 x 300 is below the layout in both directions and is raised to 721 x 598; 900 x 700 is
    // above it in both and is taken as asked.
    form->resize(400, 300);
    EXPECT_EQ(form->size(), QSize(721, 598));
    form->resize(900, 700);
    EXPECT_EQ(form->size(), QSize(900, 700));
}

TEST_F(Form1AsADesktopProgram, IsAWindowNamedForm1ToAssistiveTechnology) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "Form1");
    QAccessibleInterface* graph = QAccessible::queryAccessibleInterface(&picGraph());
    ASSERT_NE(graph, nullptr);
    // The accessible name differs from PicGraph, the name by which the code looks the box up.
    EXPECT_EQ(graph->text(QAccessible::Name), "Graph");
}

TEST_F(Form1AsADesktopProgram, DescribesThePictureOnceAClickHasDrawnIt) {
    EXPECT_EQ(description(), "");
    QTest::mouseClick(&command1(*form), Qt::LeftButton);
    const QString drawn = description();
    // Only these parts are looked for, so the sentence around them can be reworded without
    // breaking the test.
    for (const char* part : {"y = 3 cos", "from -9 to 9", "red points", "axis", "number"}) {
        EXPECT_TRUE(drawn.contains(part)) << part << " not in " << drawn.toStdString();
    }
}

TEST(Form1Description, SaysThatAndWhyAPlotStopped) {
    auto project = plotgraphProject();
    // This handler draws nothing. It asks for the drawing area and then raises the error that a
    // Line call returning -4 would lead to; the operation's name and the status both come back in
    // the description expected below.
    project.clickBindings = {{"Command1", [](platform::Window& window) {
                                  window.drawingArea("PicGraph");
                                  platform::raiseDrawingCallError(platform::DrawingOperation::Line,
                                                                  -4);
                              }}};
    const auto form = shownForm(project);
    clickAndDismissMessage(command1(*form));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&form->pictureBox("PicGraph"))
                  ->text(QAccessible::Description),
              "The plot stopped with an error: error 480: Drawing call Line failed with status -4");
}

TEST_F(Form1AsADesktopProgram, OffersCopyAndSaveOnlyOnceSomethingIsDrawn) {
    EXPECT_FALSE(picGraph().copyAction().isEnabled());
    EXPECT_FALSE(picGraph().saveAction().isEnabled());
    // The shortcuts are already set while the actions are still disabled; a click changes only
    // whether they can be used.
    EXPECT_EQ(picGraph().copyAction().shortcut(), QKeySequence(QKeySequence::Copy));
    EXPECT_EQ(picGraph().saveAction().shortcut(), QKeySequence(QKeySequence::Save));
    QTest::mouseClick(&command1(*form), Qt::LeftButton);
    EXPECT_TRUE(picGraph().copyAction().isEnabled());
    EXPECT_TRUE(picGraph().saveAction().isEnabled());
}

TEST_F(Form1AsADesktopProgram, CopiesExactlyThePixelsShown) {
    QTest::mouseClick(&command1(*form), Qt::LeftButton);
    // Emptied first, so that an image already on the clipboard cannot pass for the copy.
    QGuiApplication::clipboard()->clear();
    // The key goes to the form, so the copy is reached through the shortcut and not by calling the
    // action.
    QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull()) << "Ctrl+C put no image on the clipboard";
    // QImage counts images of different pixel formats as unequal, hence the conversion before
    // comparing.
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), pictureOf(*form));
}

TEST_F(Form1AsADesktopProgram, SavesThePixelsShownAsPngAndTheClickAgainAsSvgAndPdf) {
    QTest::mouseClick(&command1(*form), Qt::LeftButton);
    const QTemporaryDir folder;
    // savePicture takes the path as bytes in the file system's encoding, which encodeName gives;
    // savePictureTo, used further down, takes a QString and reports a failure in a message box.
    picGraph().savePicture(QFile::encodeName(folder.filePath("shown.png")).toStdString());
    EXPECT_EQ(QImage(folder.filePath("shown.png")).convertToFormat(QImage::Format_RGB32),
              pictureOf(*form));

    picGraph().savePicture(QFile::encodeName(folder.filePath("shown.svg")).toStdString());
    QFile saved(folder.filePath("shown.svg"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The colours depend on the desktop's theme, so the expected documents take them from the box
    // instead of fixed values.
    const QPalette palette = picGraph().palette();
    // The size is that of the picture without the box's frame, in logical pixels. A document of
    // any other size would not match the saved one.
    picture::SvgPicture expected(
        platform::PixelSize{701, 501},
        {palette.color(QPalette::Base).rgb(), palette.color(QPalette::Text).rgb()});
    plot::PlotGraph(expected);
    EXPECT_EQ(saved.readAll().toStdString(), expected.document());

    // The capital letters matter: the format must be chosen from the ending whatever its case.
    picGraph().savePicture(QFile::encodeName(folder.filePath("shown.PDF")).toStdString());
    QFile savedPdf(folder.filePath("shown.PDF"));
    ASSERT_TRUE(savedPdf.open(QIODevice::ReadOnly));
    picture::PdfPicture expectedPdf(
        platform::PixelSize{701, 501},
        {palette.color(QPalette::Base).rgb(), palette.color(QPalette::Text).rgb()});
    plot::PlotGraph(expectedPdf);
    // Byte for byte, so this holds only while two documents of the same drawing are identical; a
    // creation time written into the PDF would break it.
    EXPECT_EQ(savedPdf.readAll().toStdString(), expectedPdf.document());
}

TEST_F(Form1AsADesktopProgram, ShowsWhyASaveFailedAndWritesNothing) {
    QTest::mouseClick(&command1(*form), Qt::LeftButton);
    const QTemporaryDir folder;
    // The folder "missing" is never made, so the file cannot be created and the system's own
    // reason has to reach the message box.
    const QString missing = folder.filePath("missing/plot.png");
    const QString shown = answerMessageBoxDuring([&] { picGraph().savePictureTo(missing); });
    EXPECT_TRUE(shown.startsWith("The picture could not be saved.")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("No such file or directory")) << shown.toStdString();
    EXPECT_FALSE(QFile::exists(missing));
}

// Past the file-size limit (ulimit -f) the save fails like any other, in the message box, with
// nothing left; the window is not ended by SIGXFSZ and goes on drawing.
TEST_F(Form1AsADesktopProgram, ShowsASavePastTheFileSizeLimitAndGoesOn) {
    QTest::mouseClick(&command1(*form), Qt::LeftButton);
    const QTemporaryDir folder;
    struct rlimit limit {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Only the soft limit goes down, to 1024 bytes. The hard limit keeps its value, because a
    // process without privileges could not raise it again afterwards. The test relies on the PNG
    // being larger than that.
    const struct rlimit lowered { 1024, limit.rlim_max };
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lowered), 0);
    const QString shown =
        answerMessageBoxDuring([&] { picGraph().savePictureTo(folder.filePath("plot.png")); });
    // The limit holds for the whole process, so it is put back before anything else is checked;
    // otherwise later file writes in this run would fail too.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    EXPECT_TRUE(shown.contains("File too large")) << shown.toStdString();
    // Hidden and system entries are listed as well, so that a partly written file left under a
    // hidden name would be noticed.
    EXPECT_EQ(QDir(folder.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList());
    const QImage before = pictureOf(*form);
    // The same name is saved again with the old limit back: the failed attempt must leave nothing
    // behind that blocks a later one.
    picGraph().savePictureTo(folder.filePath("plot.png"));
    EXPECT_EQ(QImage(folder.filePath("plot.png")).convertToFormat(QImage::Format_RGB32), before);
}

namespace {

// The document of a vector picture of the box's size and colours with that drawing in it, up to
// where it stopped.
template <typename Picture>
std::string documentOf(const QPalette& palette, void (*draw)(platform::DrawingArea&)) {
    // Declared outside the try block, so that what was drawn before the error is still there to be
    // returned.
    Picture picture(platform::PixelSize{701, 501},
                    {palette.color(QPalette::Base).rgb(), palette.color(QPalette::Text).rgb()});
    try {
        draw(picture);
    } catch (const platform::RuntimeError&) {
    }
    return picture.document();
}

// A file that cannot be opened gives a text that matches none of the expected contents, so the
// comparison fails and does not mistake it for an empty file.
std::string contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "(cannot be read)";
}

} // namespace

// A click stopped by an error left part of a plot on the screen; every format saves that part.
TEST(SavingAStoppedClick, SavesWhatItDrewBeforeItStoppedInEveryFormat) {
    auto project = plotgraphProject();
    project.clickBindings = {{"Command1", [](platform::Window& window) {
                                  // The same function draws the expected documents below, so the
                                  // window and the documents stop at the same call.
                                  plotStoppingAtItsFirstLine(window.drawingArea("PicGraph"));
                              }}};
    const auto form = shownForm(project);
    clickAndDismissMessage(command1(*form));
    window::PictureBox& box = form->pictureBox("PicGraph");
    const QTemporaryDir folder;
    const QString png = folder.filePath("stopped.png");
    const QString svg = folder.filePath("stopped.svg");
    const QString pdf = folder.filePath("stopped.pdf");
    for (const QString& path : {png, svg, pdf}) {
        // An empty answer means that no message box came up, that is, the save reported no
        // failure.
        EXPECT_EQ(answerMessageBoxDuring([&] { box.savePictureTo(path); }).toStdString(), "")
            << path.toStdString();
    }
    EXPECT_EQ(QImage(png).convertToFormat(QImage::Format_RGB32), pictureOf(*form));
    // Documents of several kilobytes: a difference is told by name, not shown.
    EXPECT_TRUE(contentsOf(svg) ==
                documentOf<picture::SvgPicture>(box.palette(), plotStoppingAtItsFirstLine))
        << "the SVG saved is not the stopped plot";
    EXPECT_TRUE(contentsOf(pdf) ==
                documentOf<picture::PdfPicture>(box.palette(), plotStoppingAtItsFirstLine))
        << "the PDF saved is not the stopped plot";
}

// A click that stops only the first time would, drawn again, save another picture than the one
// shown: the vector formats refuse, and the file named stays as it was.
TEST(SavingAStoppedClick, RefusesAVectorPictureOfAClickThatDrawnAgainEndsOtherwise) {
    auto project = plotgraphProject();
    // The counter lives inside the handler and survives from one run to the next. Run one draws
    // the point and raises the error; run two, made for the save, draws the same point and ends
    // normally. The drawing is equal both times, so the refusal rests on how the click ended.
    project.clickBindings = {{"Command1", [clicks = 0](platform::Window& window) mutable {
                                  window.drawingArea("PicGraph").PSet(0, 0, std::nullopt);
                                  if (clicks++ == 0) {
                                      platform::raiseDrawingCallError(
                                          platform::DrawingOperation::Line, -4);
                                  }
                              }}};
    const auto form = shownForm(project);
    clickAndDismissMessage(command1(*form));
    const QTemporaryDir folder;
    for (const char* name : {"shown.svg", "shown.pdf"}) {
        const QString path = folder.filePath(name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file has contents beforehand, so that a save that empties or replaces it before
        // refusing is caught.
        file.write("the user's own");
        file.close();
        const QString shown =
            answerMessageBoxDuring([&] { form->pictureBox("PicGraph").savePictureTo(path); });
        EXPECT_EQ(shown.toStdString(),
                  "The picture could not be saved.\n\nerror 75: Cannot write the picture: the last "
                  "click, drawn again, drew another picture")
            << name;
        EXPECT_EQ(contentsOf(path), "the user's own") << name;
    }
}

// The manual page has an entry for every action of the context menu, written as the menu names it
// (without its ellipsis) with its key: ".IR "Save As" " (" Ctrl+S )".
TEST(TheManualPage, HasAnEntryForEveryActionOfTheContextMenuWithItsKey) {
    QFile page(PLOTGRAPH_MANUAL_PAGE);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly | QIODevice::Text)) << PLOTGRAPH_MANUAL_PAGE;
    const QString text = QString::fromUtf8(page.readAll());
    const auto form = shownForm(plotgraphProject());
    QTest::mouseClick(&command1(*form), Qt::LeftButton);
    const QList<QAction*> actions = contextMenuActions(form->pictureBox("PicGraph"));
    ASSERT_FALSE(actions.isEmpty()) << "no context menu came up";
    for (const QAction* action : actions) {
        QString name = action->text();
        // U+2026 is the single ellipsis character, not three full stops.
        name.remove(QChar(0x2026));
        // Both places are filled in one call, so a percent sign inside a menu text is not taken
        // for a place to fill. PortableText keeps the key's spelling the same on every platform
        // and in every language.
        const QString entry =
            QStringLiteral(".IR \"%1\" \" (\" %2 )")
                .arg(name, action->shortcut().toString(QKeySequence::PortableText));
        EXPECT_TRUE(text.contains(entry)) << "no line " << entry.toStdString();
    }
}

// Every shortcut of the window is its command's key in the table of keys, working where the table
// says: anywhere in the window, or on the drawing area.
TEST(TheWindowsShortcuts, AreTheKeysOfTheTableWhereTheTableSays) {
    const auto form = shownForm(plotgraphProject());
    QTest::mouseClick(&command1(*form), Qt::LeftButton);
    // Kept as sorted lists and not as sets, so a key bound twice in the window shows up as a
    // difference.
    std::vector<std::pair<QString, Qt::ShortcutContext>> bound, table;
    // The search goes down through all descendants, so actions belonging to the picture box are
    // found along with the form's own.
    for (const QAction* action : form->findChildren<QAction*>()) {
        if (!action->shortcut().isEmpty()) {
            bound.emplace_back(action->shortcut().toString(QKeySequence::PortableText),
                               action->shortcutContext());
        }
    }
    for (const text::KeyRow& row : text::keyRows()) {
        // Rows without a command have no action to be matched with and are left out.
        if (row.command != text::KeyCommand::None) {
            table.emplace_back(QString::fromUtf8(row.keys), row.scope == text::KeyScope::Window
                                                                ? Qt::WindowShortcut
                                                                : Qt::WidgetShortcut);
        }
    }
    // The order of the window's children has nothing to do with the order of the table, so both
    // lists are sorted before they are compared.
    std::sort(bound.begin(), bound.end());
    std::sort(table.begin(), table.end());
    EXPECT_EQ(bound, table);
}
