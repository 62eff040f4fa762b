// For print-vs-render.sh: Form1 on Qt's offscreen platform, Command1 clicked; with a file named,
// the picture is then printed there as Print to File prints it, on A4 at 600 dpi. Run without a
// file, it is the same process without the printing, whose time and memory the script takes off.
//
// Usage: plotgraph_print_to_pdf [FILE.pdf]
#include "window/Form.h"
#include "window/Form1.h"
#include "window/PictureBox.h"

#include <QApplication>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include <memory>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const auto form = window::buildForm(plotgraphProject());
    form->show();
    QTest::mouseClick(form->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    if (argc < 2) {
        return 0;
    }
    const auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFileName(QString::fromLocal8Bit(argv[1]));
    printer->setResolution(600);
    printer->setPageSize(QPageSize(QPageSize::A4));
    return form->pictureBox("PicGraph").printPictureOn(printer) ? 0 : 1;
}
