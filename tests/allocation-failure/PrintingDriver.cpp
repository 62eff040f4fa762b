// Opens Form1 on Qt's offscreen platform, clicks Command1, shows a message box and prints the
// picture to the PDF file named at the printer's resolution given, as Print to File does, answering
// the message box that may come; then lets the window handle what waits for it, to show that it
// goes on. Writes "ready" once the window is drawn, then "printed" or "box: " and the box's text on
// one line (none where memory ran out for the box too), each line flushed, then the peak of its
// address space in KiB. Exits 0 once the window went on. Memory is set aside for failures first, as
// the program does.
//
// Usage: PrintingDriver FILE.pdf DOTS_PER_INCH
#include "app/MemoryReserve.h"
#include "window/Form.h"
#include "window/Form1.h"
#include "window/PictureBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The line of /proc/self/status that starts with the key, such as "VmPeak:", read into a buffer of
// its own: with the memory limit reached there may be no room for another.
std::string statusLine(const char* key) {
    static char status[8192];
    const int file = open("/proc/self/status", O_RDONLY);
    const ssize_t length = file < 0 ? -1 : read(file, status, sizeof status - 1);
    if (file >= 0) {
        close(file);
    }
    status[length > 0 ? length : 0] = '\0';
    const char* line = std::strstr(status, key);
    if (line == nullptr) {
        return {};
    }
    const char* end = std::strchr(line, '\n');
    std::string found(line, end != nullptr ? std::size_t(end - line) : std::strlen(line));
    // One space between the key and its number, as the script reads it.
    const auto value = found.find_first_not_of(" \t", std::strlen(key));
    return std::string(key) + " " + found.substr(value);
}

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FILE.pdf DOTS_PER_INCH\n", argv[0]);
        return 2;
    }
    if (!app::setMemoryAsideForFailures()) {
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const auto form = window::buildForm(plotgraphProject());
    form->show();
    auto* command1 = form->findChild<QPushButton*>("Command1");
    QTest::mouseClick(command1, Qt::LeftButton);
    QString shown;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    answer.start(10);
    // The printer first: Qt 6.4 ends with SIGSEGV in QPrinter's constructor when its print plugin
    // cannot be mapped, before the program has any say.
    const auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFileName(QString::fromLocal8Bit(argv[1]));
    printer->setResolution(std::stoi(argv[2]));
    // Ready once a message box could be shown too: under a limit that leaves no room for one, the
    // window could not say any error, whatever printing does.
    QMessageBox::critical(form.get(), "plotgraph", "ready");
    if (shown != "ready") {
        return 1;
    }
    say("ready " + statusLine("VmSize:"));

    shown.clear();
    const bool printed = form->pictureBox("PicGraph").printPictureOn(printer);
    // Written in pieces, as there may be no memory left to join them.
    if (printed) {
        std::printf("printed\n");
    } else {
        std::printf("box: %s\n", shown.simplified().toUtf8().constData());
    }
    std::fflush(stdout);
    QApplication::processEvents();
    say("went on " + statusLine("VmPeak:"));
    return 0;
}
