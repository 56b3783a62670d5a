#include "FontAtlas.h"

#include <QtTest>

using vlm::arrFontAtlas;
using vlm::nFontAtlasSize;

namespace {

int alphaAt(int x, int y) { return arrFontAtlas[2 * (y * nFontAtlasSize + x)]; }
int greenAt(int x, int y) { return arrFontAtlas[2 * (y * nFontAtlasSize + x) + 1]; }

int coverageOfCell(int nGlyph)
{
    int nSum = 0;
    for (int y = 16 * (nGlyph / 12); y < 16 * (nGlyph / 12 + 1); ++y)
        for (int x = 10 * (nGlyph % 12); x < 10 * (nGlyph % 12 + 1); ++x)
            nSum += alphaAt(x, y);
    return nSum;
}

} // namespace

class TestFontAtlas : public QObject
{
    Q_OBJECT

private slots:
    void greenWhereverCovered();
    void nothingOutsideTheGlyphCells();
    void everyGlyphButTheBlanksIsDrawn();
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
        if (i == 10 || i == 11)
            QCOMPARE(coverageOfCell(i), 0);
        else
            QVERIFY2(coverageOfCell(i) > 0, qPrintable(QString::number(i)));
    }
}

QTEST_APPLESS_MAIN(TestFontAtlas)
#include "test_FontAtlas.moc"
