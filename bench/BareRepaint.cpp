#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <array>

// The least a Qt Widgets program does to repaint a picture of PicGraph's size on a click, in
// Form1's layout; click-latency.sh measures plotgraph's clicks against it. The picture is white;
// each click paints a small square at its centre red, blue, red, ..., the least that visibly
// changes it every time, and repaints the whole picture, as a click of plotgraph does.
namespace {

constexpr int pictureBorder = 2;
constexpr QSize pictureSize(701, 501);
constexpr QRect markBox(345, 245, 10, 10);
constexpr std::array<QRgb, 2> clickColours{0xFFFF0000, 0xFF0000FF};

// A sunken frame like PicGraph's around an image that is painted from memory.
class PictureFrame final : public QFrame {
    Q_OBJECT

  public:
    PictureFrame(QWidget* parent, const QRect& outerBox)
        : QFrame(parent), image_(pictureSize, QImage::Format_RGB32) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(pictureBorder);
        setGeometry(outerBox);
        image_.fill(Qt::white);
    }

    // Changes the square and repaints the picture, not the frame.
    void changePicture() {
        const QRgb colour = clickColours[clicks_ % clickColours.size()];
        ++clicks_;
        for (int row = markBox.top(); row <= markBox.bottom(); ++row) {
            auto* line = reinterpret_cast<QRgb*>(image_.scanLine(row));
            std::fill(line + markBox.left(), line + markBox.right() + 1, colour);
        }
        update(contentsRect());
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        const QRect exposed = event->rect() & contentsRect();
        if (exposed.isEmpty()) {
            return;
        }
        QPainter painter(this);
        painter.drawImage(exposed, image_, exposed.translated(-contentsRect().topLeft()));
    }

  private:
    QImage image_;
    std::size_t clicks_ = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("Form1");
    window.resize(721, 598);
    auto* picture = new PictureFrame(&window, QRect(8, 8, 705, 505));
    // plotgraph's caption, so that repainting the button costs the same in both.
    auto* button = new QPushButton(
        QString::fromUtf8("\xD0\x93\xD1\x80\xD0\xB0\xD1\x84\xD0\xB8\xD0\xBA"), &window);
    button->setGeometry(288, 536, 169, 25);
    QObject::connect(button, &QPushButton::clicked, picture, &PictureFrame::changePicture);
    window.show();
    return QApplication::exec();
}

#include "BareRepaint.moc"
