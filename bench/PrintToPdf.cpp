// For print-vs-render.sh: Form1 on Qt's offscreen platform, Command1 clicked; with a file named,
// the page is then written there as Print to File writes it once its dialog is accepted, on the
// locale's paper. Run without a file, it is the same process without the printing, whose time and
// memory the script takes off. It links no printing library, as the window's Print to File needs
// none.
//
// Usage: plotgraph_print_to_pdf [FILE.pdf]
#include "window/Form.h"
#include "window/Form1.h"
#include "window/PictureBox.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const auto form = window::buildForm(plotgraphProject());
    form->show();
    QTest::mouseClick(form->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    if (argc < 2) {
        return 0;
    }
    return form->pictureBox("PicGraph").printPictureToFile(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
