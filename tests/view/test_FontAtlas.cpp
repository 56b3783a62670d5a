#include "CFontAtlasPainter.h"
#include "FontAtlas.h"

#include <QtTest>

#include <cstdlib>
#include <cstring>

using vlm::arrFontAtlas;
using vlm::CFontAtlasPainter;
using vlm::nFontAtlasBytes;
using vlm::nFontAtlasSize;

namespace {

int alphaAt(int x, int y) { return arrFontAtlas[2 * (y * nFontAtlasSize + x)]; }
int greenAt(int x, int y) { return arrFontAtlas[2 * (y * nFontAtlasSize + x) + 1]; }

const char *const pGlyphOrder = "0123456789  abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The bounding box of a cell's ink, in pixels from the cell's top-left corner;
// empty for a cell without ink.
QRect inkOfCell(int nGlyph)
{
    QRect ink;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 10; ++x)
            if (alphaAt(10 * (nGlyph % 12) + x, 16 * (nGlyph / 12) + y) > 0)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// The committed atlas's alpha as a coverage image, as the tool renders one.
QImage committedCoverage()
{
    QImage coverage(nFontAtlasSize, nFontAtlasSize, QImage::Format_ARGB32);
    for (int y = 0; y < nFontAtlasSize; ++y)
        for (int x = 0; x < nFontAtlasSize; ++x)
            coverage.setPixel(x, y, qRgba(255, 255, 255, alphaAt(x, y)));
    return coverage;
}

// Where the committed alpha is further from the rendered one than rounding
// explains: Qt's raster engine picks its blending code by processor, so
// antialiased edges may come out a level or two apart on another machine.
QString alphaBeyondRounding(const QByteArray &rendered)
{
    for (int i = 0; i < nFontAtlasBytes; i += 2) {
        const int nRendered = static_cast<unsigned char>(rendered[i]);
        if (std::abs(nRendered - arrFontAtlas[i]) > 2)
            return QString("alpha at %1,%2 is %3, the tool renders %4")
                .arg(i / 2 % nFontAtlasSize).arg(i / 2 / nFontAtlasSize).arg(arrFontAtlas[i]).arg(nRendered);
    }
    return QString();
}

// The number of the first line where two texts differ; 0 when they are the same.
int firstDifferingLine(const QByteArray &a, const QByteArray &b)
{
    const QList<QByteArray> linesA = a.split('\n');
    const QList<QByteArray> linesB = b.split('\n');
    for (int i = 0; i < qMax(linesA.size(), linesB.size()); ++i) {
        if (linesA.value(i) != linesB.value(i))
            return i + 1;
    }
    return 0;
}

} // namespace

class TestFontAtlas : public QObject
{
    Q_OBJECT

private slots:
    void greenWhereverCovered();
    void nothingOutsideTheGlyphCells();
    void everyGlyphButTheBlanksIsDrawn();
    void cellBorderIsEmpty_data();
    void cellBorderIsEmpty();
    void glyphsFillTheInsideOfTheBorder();
    void committedAtlasMatchesTheTool();
};

void TestFontAtlas::greenWhereverCovered()
{
    bool bFullCoverage = false;
    for (int y = 0; y < nFontAtlasSize; ++y) {
        for (int x = 0; x < nFontAtlasSize; ++x) {
            if (alphaAt(x, y) > 0)
                QVERIFY2(greenAt(x, y) == 255, qPrintable(QString("%1,%2").arg(x).arg(y)));
            QVERIFY(greenAt(x, y) == 0 || greenAt(x, y) == 255);
            bFullCoverage = bFullCoverage || alphaAt(x, y) == 255;
        }
    }
    QVERIFY(bFullCoverage); // labels reach full strength somewhere
}

void TestFontAtlas::nothingOutsideTheGlyphCells()
{
    for (int y = 0; y < nFontAtlasSize; ++y) {
        for (int x = 0; x < nFontAtlasSize; ++x) {
            const bool bInGrid = x < 120 && (y < 80 || (y < 96 && x < 40));
            if (!bInGrid)
                QVERIFY2(alphaAt(x, y) == 0, qPrintable(QString("%1,%2").arg(x).arg(y)));
        }
    }
    // A blank's texture coordinates are (0, 0), which linear filtering reads
    // together with the wrapped-around corners.
    QCOMPARE(alphaAt(0, 0), 0);
    QCOMPARE(alphaAt(127, 0), 0);
    QCOMPARE(alphaAt(0, 127), 0);
    QCOMPARE(alphaAt(127, 127), 0);
}

void TestFontAtlas::everyGlyphButTheBlanksIsDrawn()
{
    for (int i = 0; i < 64; ++i) {
        const bool bBlank = i == 10 || i == 11;
        QVERIFY2(inkOfCell(i).isEmpty() == bBlank, qPrintable(QString::number(i)));
    }
}

void TestFontAtlas::cellBorderIsEmpty_data()
{
    QTest::addColumn<int>("nGlyph");
    for (int i = 0; i < 64; ++i)
        QTest::newRow(qPrintable(QString("%1 '%2'").arg(i).arg(pGlyphOrder[i]))) << i;
}

// A glyph quad's edge reads half a texel of the neighbouring cell under linear
// filtering, so ink on a cell's outermost rows or columns shows beside another glyph.
void TestFontAtlas::cellBorderIsEmpty()
{
    QFETCH(int, nGlyph);
    const QRect ink = inkOfCell(nGlyph);
    if (ink.isEmpty())
        return; // a blank
    QVERIFY2(QRect(1, 1, 8, 14).contains(ink),
             qPrintable(QString("ink from %1,%2 to %3,%4").arg(ink.left()).arg(ink.top()).arg(ink.right()).arg(ink.bottom())));
}

// The glyphs keep their size inside the border: together they reach every
// row and column of it, and share one baseline (the digits and capitals
// stand on the same row).
void TestFontAtlas::glyphsFillTheInsideOfTheBorder()
{
    QRect all;
    for (int i = 0; i < 64; ++i)
        all |= inkOfCell(i);
    QCOMPARE(all, QRect(1, 1, 8, 14));
    const int nBaseline = inkOfCell(0).bottom();
    for (const char ch : {'1', 'A', 'E', 'H', 'Z', 'a', 'x', 'z'})
        QCOMPARE(inkOfCell(int(std::strchr(pGlyphOrder, ch) - pGlyphOrder)).bottom(), nBaseline);
}

// src/view/FontAtlas.cpp is what tools/fontatlas writes now: a hand-edited
// atlas, or a change to the tool that was not regenerated, shows up here.
// The pixels are compared up to rounding; the green channel and the text
// around the numbers must be exactly the tool's for those pixels.
void TestFontAtlas::committedAtlasMatchesTheTool()
{
    CFontAtlasPainter::Fit fit;
    QString strError;
    const QImage coverage = CFontAtlasPainter::paint(QStringLiteral(VELMORA_ATLAS_FONT), &fit, &strError);
    QVERIFY2(!coverage.isNull(), qPrintable(strError));
    const QString strAlpha = alphaBeyondRounding(CFontAtlasPainter::pixels(coverage));
    QVERIFY2(strAlpha.isEmpty(), qPrintable(strAlpha));

    const QByteArray committed(reinterpret_cast<const char *>(arrFontAtlas), nFontAtlasBytes);
    QVERIFY2(CFontAtlasPainter::pixels(committedCoverage()) == committed,
             "the green channel is not the tool's for the committed alpha");
    QFile file(QStringLiteral(VELMORA_SOURCE_DIR "/src/view/FontAtlas.cpp"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const int nLine = firstDifferingLine(file.readAll(), CFontAtlasPainter::source(committed, fit));
    QVERIFY2(nLine == 0, qPrintable(QString("src/view/FontAtlas.cpp differs from what tools/fontatlas writes "
                                            "from line %1 on").arg(nLine)));
}

// The tool renders text, which takes a GUI application.
QTEST_MAIN(TestFontAtlas)
#include "test_FontAtlas.moc"
