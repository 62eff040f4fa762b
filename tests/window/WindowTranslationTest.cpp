#include "platform/Form1Layout.h"
#include "platform/RuntimeError.h"
#include "platform/Translation.h"
#include "tests/support/RussianLocale.h"
#include "tests/window/WindowDriver.h"
#include "window/Form1.h"
#include "window/PictureTrace.h"
#include "window/QtTranslation.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>

#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <string>

namespace {

// The program's own texts, the window's among them, in Russian while it lives, from the catalogue
// the build puts beside the program, as the program reads them when its user's locale is Russian.
class MessagesInRussian {
  public:
    MessagesInRussian() : previous_(std::setlocale(LC_MESSAGES, nullptr)) {
        platform::readTranslationsFrom(PLOTGRAPH_LOCALE_FOLDER);
        useTheTestsLocales();
        installed_ = std::setlocale(LC_MESSAGES, RussianLocale) != nullptr;
    }
    MessagesInRussian(const MessagesInRussian&) = delete;
    MessagesInRussian& operator=(const MessagesInRussian&) = delete;
    ~MessagesInRussian() { std::setlocale(LC_MESSAGES, previous_.c_str()); }

    bool installed() const { return installed_; }

  private:
    std::string previous_;
    bool installed_ = false;
};

// Form1's window with its catalogue and Qt's read as start-up reads them, for a system whose
// locale is Russian.
class Form1InRussian : public ::testing::Test {
  protected:
    void SetUp() override {
        messages = std::make_unique<MessagesInRussian>();
        if (!messages->installed()) {
            GTEST_SKIP() << NoRussianLocale;
        }
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        translation = std::make_unique<window::QtTranslation>();
        translation->install();
    }
    void TearDown() override {
        translation.reset();
        QLocale::setDefault(previousDefault);
        messages.reset();
    }

    const QLocale previousDefault = QLocale();
    std::unique_ptr<MessagesInRussian> messages;
    std::unique_ptr<window::QtTranslation> translation;
};

// The texts of the context menu that the picture box opens.
QStringList contextMenuTexts(window::PictureBox& box) {
    QStringList texts;
    for (const QAction* action : contextMenuActions(box)) {
        texts << action->text();
    }
    return texts;
}

} // namespace

TEST_F(Form1InRussian, OffersCopySaveAsPrintAndHearingInItsContextMenu) {
    const auto form = shownForm(plotgraphProject());
    QTest::mouseClick(&command1(*form), Qt::LeftButton);
    EXPECT_EQ(
        contextMenuTexts(form->pictureBox("PicGraph")),
        QStringList({QString::fromUtf8("Копировать"), QString::fromUtf8("Копировать значения"),
                     QString::fromUtf8("Сохранить как…"), QString::fromUtf8("Печать…"),
                     QString::fromUtf8("Печать в файл…"), QString::fromUtf8("Прослушать кривую"),
                     QString::fromUtf8("Лупа")}));
    // The window's title and its button are the same in every language.
    EXPECT_EQ(form->windowTitle(), "Form1");
    EXPECT_EQ(command1(*form).text(), QString::fromUtf8("График"));
}

TEST_F(Form1InRussian, ShowsAndWritesTheErrorOfAClickInRussian) {
    auto project = plotgraphProject();
    project.clickBindings = {{"Command1", [](platform::Window& window) {
                                  window.drawingArea("PicGraph");
                                  platform::raiseDrawingCallError(platform::DrawingOperation::PSet,
                                                                  -9);
                              }}};
    const auto form = shownForm(project);
    const auto [shown, written] = clickAndDismissMessage(command1(*form));
    const QString error =
        QString::fromUtf8("ошибка 480: Вызов рисования PSet завершился неудачно со статусом -9");
    EXPECT_EQ(shown.toStdString(),
              (QString::fromUtf8("Ошибка выполнения.\n\n") + error).toStdString());
    EXPECT_EQ(written, ("plotgraph: " + error).toStdString());
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(&form->pictureBox("PicGraph"))
            ->text(QAccessible::Description)
            .toStdString(),
        (QString::fromUtf8("Построение графика остановлено из-за ошибки: ") + error).toStdString());
}

TEST_F(Form1InRussian, ReadsTheValuesUnderThePointerWithADecimalComma) {
    const auto form = shownForm(plotgraphProject());
    QTest::mouseClick(&command1(*form), Qt::LeftButton);
    window::PictureBox& box = form->pictureBox("PicGraph");
    QTest::mouseMove(&box, QPoint(2, 2) + QPoint(1, 0));
    QCoreApplication::processEvents();
    const auto& overlay = box.trace()->overlay();
    ASSERT_TRUE(overlay);
    // Column 1 holds the samples at -8.98 and -8.97, the latter nearer its centre.
    EXPECT_EQ(overlay->lines().join('\n').toStdString(),
              "x -8,969999  y 1,9021084\nуказатель x -8,97  y 9,00");
}

// A spreadsheet in Russian reads numbers with a decimal comma: the tab-separated text has them, the
// CSV keeps its points.
TEST_F(Form1InRussian, CopiesTheValuesAsTabSeparatedTextWithDecimalCommas) {
    const auto form = shownForm(plotgraphProject());
    QTest::mouseClick(&command1(*form), Qt::LeftButton);
    form->pictureBox("PicGraph").copyValues();
    const QMimeData& copied = *QGuiApplication::clipboard()->mimeData();
    const QStringList lines = copied.text().split('\n');
    ASSERT_EQ(lines.size(), 1802);
    EXPECT_EQ(lines[0], "x\ty");
    EXPECT_EQ(lines[2], QString::fromUtf8("-8,99\t0,8784565"));
    EXPECT_FALSE(copied.text().contains('.'));
    EXPECT_TRUE(copied.data("text/csv").startsWith("x,y\n-9,0.4416735\n-8.99,0.8784565\n"));
}

// A screen reader in Russian hears each point's place and the axes in Russian, the numbers with a
// decimal comma.
TEST_F(Form1InRussian, SpeaksEachPointsPlaceAndTheAxesInRussian) {
    const auto form = shownForm(plotgraphProject());
    QTest::mouseClick(&command1(*form), Qt::LeftButton);
    window::PictureBox& box = form->pictureBox("PicGraph");
    const auto spoken = [&box] {
        const QAccessibleInterface* point =
            QAccessible::queryAccessibleInterface(&box)->focusChild();
        return point != nullptr ? point->text(QAccessible::Name).toStdString() : std::string();
    };
    const KeySaying cases[] = {
        {Qt::Key_End, "x 8,990221  y 0,14921913, 1800 из 1800"},
        {Qt::Key_X, "ось x, горизонтальная: от -9 до 9, деление и число у каждого целого; она "
                    "показывает, где взят каждый отсчёт."},
        {Qt::Key_Y, std::string("ось y, вертикальная: от -9 до 9, деление и число у каждого "
                                "целого; она показывает значение кривой, ") +
                        platform::CurveFormula + "."},
    };
    for (const auto& step : cases) {
        QTest::keyClick(&box, step.key);
        EXPECT_EQ(spoken(), step.said) << step.key;
    }
}
