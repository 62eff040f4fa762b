#include <QApplication>
#include <QPushButton>
#include <QWidget>

// The least a Qt Widgets program does to show a window with one button; startup.sh measures
// plotgraph's start-up against it.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("BareWindow");
    window.resize(721, 598);
    QPushButton button("Button", &window);
    button.setGeometry(288, 536, 169, 25);
    window.show();
    return QApplication::exec();
}
