#include "window/SaveAsDialog.h"
#include "tests/support/GoogleTestQtPrinters.h"
#include "window/SaveAsFormats.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace {

// How a message box that comes up while the dialog takes the name is answered.
enum class Answer { Yes, No };

// A name typed into Save As with a format chosen, in a folder that holds plot.png.
struct TypedName {
    const char* name;
    QString typed;
    // The index of the format chosen in the dialog's list: 0 PNG, 1 SVG.
    int chosenFormat;
    Answer answer;
    // What a message box that came up said at its start; empty when none should.
    QString asked;
    // The file the dialog gives for saving; empty when it stays open.
    QString chosen;
};

void PrintTo(const TypedName& row, std::ostream* out) {
    *out << row.name;
}

class SaveAsDialogName : public ::testing::TestWithParam<TypedName> {};

} // namespace

TEST_P(SaveAsDialogName, AsksAboutTheFileThatWillBeWritten) {
    const TypedName& row = GetParam();
    const QTemporaryDir folder;
    QFile existing(folder.filePath("plot.png"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("an older picture");
    existing.close();

    window::SaveAsDialog dialog(nullptr);
    // The folder is listed in the background: the name is typed once the listing is done, as a
    // user types, so that a file listed that begins with the name typed is there to be taken.
    auto* listing = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(listing, nullptr);
    QSignalSpy listed(listing, &QFileSystemModel::directoryLoaded);
    dialog.setDirectory(folder.path());
    dialog.selectNameFilter(window::shownFilter(*window::saveAsFormats()[row.chosenFormat]));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* nameEdit = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(nameEdit, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (const QList<QVariant>& arguments : listed) {
            if (QDir(arguments.at(0).toString()) == QDir(folder.path())) {
                return true;
            }
        }
        return false;
    })) << "the dialog did not list the folder";
    QTest::keyClicks(nameEdit, row.typed);

    QString asked;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            asked = box->text();
            const auto answer = row.answer == Answer::Yes ? QMessageBox::Yes : QMessageBox::No;
            QAbstractButton* button = box->button(answer);
            (button != nullptr ? button : box->button(QMessageBox::Ok))->click();
        }
    });
    answer.start(10);
    QTest::keyClick(nameEdit, Qt::Key_Return);
    QCoreApplication::processEvents();
    answer.stop();

    EXPECT_EQ(asked.section('\n', 0, 0).toStdString(), row.asked.toStdString());
    if (row.chosen.isEmpty()) {
        EXPECT_TRUE(dialog.isVisible()) << "the dialog closed on " << row.typed.toStdString();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    } else {
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.chosenFile().toStdString(), folder.filePath(row.chosen).toStdString());
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"plot.png"});
}

INSTANTIATE_TEST_SUITE_P(
    Table, SaveAsDialogName,
    ::testing::Values(
        TypedName{"EndingAddedThenAskedAbout", "plot", 0, Answer::No, "plot.png already exists.",
                  ""},
        TypedName{"EndingAddedAskedAndReplaced", "plot", 0, Answer::Yes, "plot.png already exists.",
                  "plot.png"},
        TypedName{"EndingTypedAskedAbout", "plot.png", 0, Answer::No, "plot.png already exists.",
                  ""},
        TypedName{"OtherFormatsEndingAddedForANewFile", "plot", 1, Answer::No, "", "plot.svg"},
        TypedName{"PdfsEndingAddedForANewFile", "plot", 2, Answer::No, "", "plot.pdf"},
        TypedName{"TypedEndingChoosesTheFormat", "plot.png", 1, Answer::Yes,
                  "plot.png already exists.", "plot.png"},
        TypedName{"EndingInCapitals", "new.SVG", 0, Answer::No, "", "new.SVG"},
        TypedName{"EndingOfAnotherFormatRefused", "x.jpg", 0, Answer::Yes,
                  "The picture cannot be saved as x.jpg: the file name must end in .png, "
                  ".svg or .pdf.",
                  ""},
        TypedName{"NameEndingInADotRefused", "plot.", 1, Answer::Yes,
                  "The picture cannot be saved as plot.: the file name must end in .png, "
                  ".svg or .pdf.",
                  ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The table of formats is the one place an ending and its format meet.
TEST(SaveAsFormats, TellTheFormatByTheNamesEndingInAnyCase) {
    using files::FileFormat;
    struct Case {
        const char* name;
        std::optional<FileFormat> format;
    };
    for (const Case& file :
         {Case{"a/b.Png", FileFormat::Png}, Case{"b.svg", FileFormat::Svg},
          Case{"folder.png/plot", std::nullopt}, Case{"plot.png.jpg", std::nullopt},
          Case{"c.PDF", FileFormat::Pdf}, Case{"sound.wav", std::nullopt}}) {
        const files::FileFormatEnding* found = window::saveAsFormatFor(file.name);
        if (!file.format) {
            EXPECT_EQ(found, nullptr) << file.name;
            continue;
        }
        ASSERT_NE(found, nullptr) << file.name;
        EXPECT_EQ(found->format, *file.format) << file.name;
    }
    EXPECT_EQ(window::saveAsEndings(), ".png, .svg or .pdf");
}
