#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace vlm {

// Renders the 128 x 128 label glyph atlas from a font file and writes it as
// the C++ source committed as src/view/FontAtlas.cpp. Glyph i of the order
// string sits in the 10 x 16 cell at column i % 12, row i / 12, inside a
// one-pixel empty border: the painter filters linearly, so a glyph quad reads
// half a texel of the neighbouring cells at its edges, and ink there would
// show as a stray line. A library, so that a test can hold the committed
// atlas to it.
class CFontAtlasPainter
{
public:
    // The font's size and width as rendered into the atlas.
    struct Fit
    {
        int nPixelSize = 0;
        int nStretch = 0; // percent of the font's own width
    };

    // Every glyph in white on a transparent ground (only alpha counts), with
    // the fit found for it; a null image, the reason in *pError, when the font
    // cannot be loaded or no size of it fits a cell. Needs a QGuiApplication.
    static QImage paint(const QString &strFontFile, Fit *pFit, QString *pError);

    // The atlas's bytes, top row first, two a pixel: the coverage's alpha,
    // then green (255 where the pixel or a neighbour in its cell is covered).
    static QByteArray pixels(const QImage &coverage);

    // The source file that defines arrFontAtlas as those bytes.
    static QByteArray source(const QByteArray &pixels, Fit fit);
};

} // namespace vlm
