#include "CFontAtlasPainter.h"

#include <QFont>
#include <QFontDatabase>
#include <QPainter>

#include <vector>

namespace vlm {

namespace {

constexpr int nAtlasSize = 128;
constexpr int nCellWidth = 10;
constexpr int nCellHeight = 16;
constexpr int nCellsPerRow = 12;
constexpr int nBorder = 1;
constexpr int nInkWidth = nCellWidth - 2 * nBorder;
constexpr int nInkHeight = nCellHeight - 2 * nBorder;
// The largest pixel size tried; a glyph's scratch image leaves room for it on
// every side of the pen.
constexpr int nLargestSize = 20;
constexpr int nScratchSize = 4 * nLargestSize;
constexpr int nPenX = nLargestSize;
constexpr int nBaselineY = 2 * nLargestSize;
const char *const pGlyphOrder =
    "0123456789  abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

using Fit = CFontAtlasPainter::Fit;

// One glyph in white on a transparent ground (only alpha is used), and the
// bounding box of its ink; a blank has an empty box.
struct Glyph
{
    QImage image;
    QRect ink;
};

QRect inkBounds(const QImage &image)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

Glyph renderGlyph(const QFont &font, char ch)
{
    Glyph glyph{QImage(nScratchSize, nScratchSize, QImage::Format_ARGB32), QRect()};
    glyph.image.fill(Qt::transparent);
    if (ch != ' ') {
        QPainter painter(&glyph.image);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.drawText(nPenX, nBaselineY, QString(QLatin1Char(ch)));
    }
    glyph.ink = inkBounds(glyph.image);
    return glyph;
}

std::vector<Glyph> renderGlyphs(const QFont &font)
{
    std::vector<Glyph> glyphs;
    for (int i = 0; pGlyphOrder[i] != '\0'; ++i)
        glyphs.push_back(renderGlyph(font, pGlyphOrder[i]));
    return glyphs;
}

// Rows from the highest ascent to the lowest descent over all glyphs: they
// share one baseline, so this band is what has to fit a cell's height.
QRect verticalBand(const std::vector<Glyph> &glyphs)
{
    QRect band;
    for (const Glyph &glyph : glyphs)
        band |= glyph.ink;
    return band;
}

bool fitsInside(const std::vector<Glyph> &glyphs)
{
    for (const Glyph &glyph : glyphs)
        if (glyph.ink.width() > nInkWidth)
            return false;
    return verticalBand(glyphs).height() <= nInkHeight;
}

// The largest pixel size, narrowed by up to a tenth where the widest glyphs
// need it, whose every glyph fits inside a cell's border; no glyphs when
// nothing fits.
std::vector<Glyph> largestFittingGlyphs(QFont font, Fit *pFit)
{
    for (int nSize = nLargestSize; nSize >= 6; --nSize) {
        for (int nStretch = 100; nStretch >= 90; --nStretch) {
            font.setPixelSize(nSize);
            font.setStretch(nStretch);
            std::vector<Glyph> glyphs = renderGlyphs(font);
            if (fitsInside(glyphs)) {
                *pFit = {nSize, nStretch};
                return glyphs;
            }
        }
    }
    return {};
}

// Each glyph's ink centred across its cell, all on one baseline with the
// band of all glyphs centred from top to bottom.
QImage composeAtlas(const std::vector<Glyph> &glyphs)
{
    QImage atlas(nAtlasSize, nAtlasSize, QImage::Format_ARGB32);
    atlas.fill(Qt::transparent);
    const QRect band = verticalBand(glyphs);
    const int nBandTop = nBorder + (nInkHeight - band.height()) / 2;
    QPainter painter(&atlas);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const QRect &ink = glyphs[i].ink;
        if (ink.isEmpty())
            continue;
        const int nLeft = int(i % nCellsPerRow) * nCellWidth + nBorder + (nInkWidth - ink.width()) / 2;
        const int nTop = int(i / nCellsPerRow) * nCellHeight + nBandTop + ink.top() - band.top();
        painter.drawImage(QPoint(nLeft, nTop), glyphs[i].image, ink);
    }
    return atlas;
}

// Green is set on the glyph and on its 8 neighbours inside the same cell, so
// linear filtering at a glyph's edge blends towards green, not towards black.
// Those neighbours may lie in the border: with alpha 0 they never show.
bool isGreen(const QImage &coverage, int nX, int nY)
{
    const int nCellLeft = nX - nX % nCellWidth;
    const int nCellTop = nY - nY % nCellHeight;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int x = nX + dx;
            const int y = nY + dy;
            if (x < nCellLeft || x >= nCellLeft + nCellWidth || y < nCellTop
                || y >= nCellTop + nCellHeight || x >= nAtlasSize || y >= nAtlasSize)
                continue;
            if (qAlpha(coverage.pixel(x, y)) > 0)
                return true;
        }
    }
    return false;
}

} // namespace

QImage CFontAtlasPainter::paint(const QString &strFontFile, Fit *pFit, QString *pError)
{
    const int nFontId = QFontDatabase::addApplicationFont(strFontFile);
    if (nFontId < 0) {
        *pError = QStringLiteral("cannot load font %1").arg(strFontFile);
        return QImage();
    }
    QFont font(QFontDatabase::applicationFontFamilies(nFontId).value(0));
    font.setBold(true);
    font.setHintingPreference(QFont::PreferFullHinting);
    const std::vector<Glyph> glyphs = largestFittingGlyphs(font, pFit);
    QFontDatabase::removeApplicationFont(nFontId);
    if (glyphs.empty()) {
        *pError = QStringLiteral("no size of %1 fits a %2 x %3 cell").arg(strFontFile).arg(nInkWidth).arg(nInkHeight);
        return QImage();
    }
    return composeAtlas(glyphs);
}

QByteArray CFontAtlasPainter::pixels(const QImage &coverage)
{
    QByteArray bytes;
    bytes.reserve(2 * nAtlasSize * nAtlasSize);
    for (int y = 0; y < nAtlasSize; ++y) {
        for (int x = 0; x < nAtlasSize; ++x) {
            bytes += char(qAlpha(coverage.pixel(x, y)));
            bytes += char(isGreen(coverage, x, y) ? 255 : 0);
        }
    }
    return bytes;
}

QByteArray CFontAtlasPainter::source(const QByteArray &pixels, Fit fit)
{
    QByteArray text = "// Generated by tools/fontatlas from DejaVu Sans Mono Bold (fonts-dejavu-core),\n";
    text += "// " + QByteArray::number(fit.nPixelSize) + " px at " + QByteArray::number(fit.nStretch) + " % width.\n";
    text += "// 128 x 128 pixels, top row first, two bytes per pixel: alpha, green.\n\n"
            "#include \"FontAtlas.h\"\n\nnamespace vlm {\n\n"
            "const unsigned char arrFontAtlas[nFontAtlasBytes] = {\n";
    for (int i = 0; i < pixels.size(); ++i) { // eight pixels a line
        text += (i % 16 == 0 ? "    " : "") + QByteArray::number(uchar(pixels[i])) + ',';
        if (i % 16 == 15)
            text += '\n';
    }
    return text + "};\n\n} // namespace vlm\n";
}

} // namespace vlm
