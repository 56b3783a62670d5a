// Writes the label glyph atlas rendered from the font file given as the only
// argument, as a C++ source file, to standard output.

#include "CFontAtlasPainter.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Rendering text needs a GUI application; the offscreen platform needs no display.
    QByteArray args[3] = {argv[0], "-platform", "offscreen"};
    char *argvQt[3] = {args[0].data(), args[1].data(), args[2].data()};
    int nArgc = 3;
    QGuiApplication app(nArgc, argvQt);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <font.ttf>\n", argv[0]);
        return 2;
    }
    vlm::CFontAtlasPainter::Fit fit;
    QString strError;
    const QImage coverage = vlm::CFontAtlasPainter::paint(QString::fromLocal8Bit(argv[1]), &fit, &strError);
    if (coverage.isNull()) {
        std::fprintf(stderr, "%s\n", qPrintable(strError));
        return 1;
    }
    const QByteArray text = vlm::CFontAtlasPainter::source(vlm::CFontAtlasPainter::pixels(coverage), fit);
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    return 0;
}
