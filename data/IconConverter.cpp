// Build-time tool: converts one image file to another format, chosen by the output's suffix.
// Used to turn the XPM icons into the PNG files the desktop icon theme expects.
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s INPUT OUTPUT\n",
                     argc > 0 ? argv[0] : "plotgraph_icon_converter");
        return 2;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);

    QImage image;
    if (!image.load(input)) {
        std::fprintf(stderr, "plotgraph_icon_converter: cannot read image '%s'\n", argv[1]);
        return 1;
    }
    if (!image.save(output)) {
        std::fprintf(stderr, "plotgraph_icon_converter: cannot write image '%s'\n", argv[2]);
        return 1;
    }
    return 0;
}
