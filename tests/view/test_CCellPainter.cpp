/*
 * Checks the static geometry helpers of CCellPainter without any widget or GL context: where a
 * cell's centre is drawn, how an outline code becomes a walk of vertices, which glyph and position
 * each label character gets, and each glyph's atlas rectangle. Every _data function fills rows
 * that its paired test reads with QFETCH.
 */
#include "CCellPainter.h"

#include <QtTest>

using vlm::CCell;
using vlm::CCellOutline;
using vlm::CCellPainter;

// std::string can only be a QTest column type once it is a declared metatype.
Q_DECLARE_METATYPE(std::string)

class TestCCellPainter : public QObject
{
    Q_OBJECT

private slots:
    void drawnCentre_data();
    void drawnCentre();
    void outlineWalk_data();
    void outlineWalk();
    void outlineStartAndSlice();
    void labelLayout_data();
    void labelLayout();
    void glyphRectangles_data();
    void glyphRectangles();
};

void TestCCellPainter::drawnCentre_data()
{
    QTest::addColumn<float>("fPosition");
    QTest::addColumn<float>("fExpectedOffset");
    // Positions are offset by 31.499998, so that value maps to exactly zero, while 31.5 leaves a
    // residue of one float step.
    QTest::newRow("31.499998 lands on the origin") << 31.499998f << 0.0f;
    QTest::newRow("31.5 is one float step off") << 31.5f << 1.9073486e-6f;
}

void TestCCellPainter::drawnCentre()
{
    QFETCH(float, fPosition);
    QFETCH(float, fExpectedOffset);
    CCell cell;
    // Arguments are x, y, z, time point, id, parent id and name.
    cell.setValues(fPosition, fPosition, 4.0f, 1, 1, 0, "");
    const CCellPainter::Vertex centre = CCellPainter::drawnCentre(cell);
    QCOMPARE(centre[0], fExpectedOffset);
    QCOMPARE(centre[1], -fExpectedOffset); // the data's y axis is reversed
    QCOMPARE(centre[2], -4.0f);
}

void TestCCellPainter::outlineWalk_data()
{
    QTest::addColumn<std::string>("strCode");
    QTest::addColumn<QVector<QPointF>>("steps"); // offsets of each vertex from the start
    const double s = 0.105;
    // Digits 0 to 3 step one s along +y, -x, -y and +x. A digit one below its predecessor, with 3
    // counting as one below 0, moves diagonally by both directions. One above or opposite adds no
    // vertex, and a repeat steps straight, as in 3322.
    QTest::newRow("0000") << std::string("0000")
                          << QVector<QPointF>{{0, 0}, {0, s}, {0, 2 * s}, {0, 3 * s}, {0, 4 * s}};
    QTest::newRow("01: higher digit adds none") << std::string("01") << QVector<QPointF>{{0, 0}, {0, s}};
    QTest::newRow("10: lower digit steps diagonally")
        << std::string("10") << QVector<QPointF>{{0, 0}, {-s, 0}, {-2 * s, s}};
    QTest::newRow("0 then 3 steps diagonally") << std::string("03") << QVector<QPointF>{{0, 0}, {0, s}, {s, 2 * s}};
    QTest::newRow("3 then 0 adds none") << std::string("30") << QVector<QPointF>{{0, 0}, {s, 0}};
    QTest::newRow("opposite digit adds none") << std::string("02") << QVector<QPointF>{{0, 0}, {0, s}};
    QTest::newRow("33 then 22") << std::string("3322")
                                << QVector<QPointF>{{0, 0}, {s, 0}, {2 * s, 0}, {3 * s, -s}, {3 * s, -2 * s}};
    QTest::newRow("2 then 1 steps diagonally") << std::string("21")
                                               << QVector<QPointF>{{0, 0}, {0, -s}, {-s, -2 * s}};
    // An empty code or a bad first character leaves only the start vertex; a later digit 4 or byte
    // 0xff ends the walk and keeps the vertices so far.
    QTest::newRow("empty") << std::string() << QVector<QPointF>{{0, 0}};
    QTest::newRow("bad first character") << std::string("x00") << QVector<QPointF>{{0, 0}};
    QTest::newRow("digit 4 ends the walk") << std::string("0040") << QVector<QPointF>{{0, 0}, {0, s}, {0, 2 * s}};
    QTest::newRow("high byte ends the walk") << std::string("0\xff") << QVector<QPointF>{{0, 0}, {0, s}};
}

void TestCCellPainter::outlineWalk()
{
    QFETCH(std::string, strCode);
    QFETCH(QVector<QPointF>, steps);
    // The walk starts at pixel (0, 0) with slice 2, which puts every vertex at z = -1.
    const std::vector<CCellPainter::Vertex> vecVertex =
        CCellPainter::outlineVertices(CCellOutline(0, 0, 2, strCode));
    QCOMPARE(int(vecVertex.size()), steps.size());
    for (int i = 0; i < steps.size(); ++i) {
        QVERIFY(qAbs(vecVertex[i][0] - (-31.499998 + steps[i].x())) < 1e-5);
        QVERIFY(qAbs(vecVertex[i][1] - (31.499998 + steps[i].y())) < 1e-5);
        QCOMPARE(vecVertex[i][2], -1.0f);
    }
}

void TestCCellPainter::outlineStartAndSlice()
{
    // Pixel (300, 100) times 0.105 gives 31.5 and 10.5 model units, shifted to x of about 2e-6 and
    // y of 20.999998. Slice 7 is halved and negated to z = -3.5, checked on the second vertex.
    const std::vector<CCellPainter::Vertex> vecVertex =
        CCellPainter::outlineVertices(CCellOutline(300, 100, 7, "0"));
    QCOMPARE(vecVertex[0][0], 300 * 0.105f - 31.499998f);
    QCOMPARE(vecVertex[0][1], 31.499998f - 100 * 0.105f);
    QCOMPARE(vecVertex[1][2], -3.5f);
}

void TestCCellPainter::labelLayout_data()
{
    QTest::addColumn<std::string>("strName");
    QTest::addColumn<QVector<QPoint>>("glyphs"); // (position, glyph index)
    // Letters a to z take glyphs from 12 onwards and a blank takes glyph 10. Positions count every
    // character, so a skipped one leaves a gap.
    QTest::newRow("blank is an invisible glyph")
        << std::string("ab c") << QVector<QPoint>{{0, 12}, {1, 13}, {2, 10}, {3, 14}};
    QTest::newRow("missing glyph leaves a gap") << std::string("a.b") << QVector<QPoint>{{0, 12}, {2, 13}};
    QTest::newRow("empty") << std::string() << QVector<QPoint>{};
    // Digits are glyphs 0 to 9 and capitals start at 38, so Z is 63.
    QTest::newRow("digits and capitals") << std::string("0Z9A") << QVector<QPoint>{{0, 0}, {1, 63}, {2, 9}, {3, 38}};
    QTest::newRow("embedded zero byte has no glyph")
        << std::string("a\0b", 3) << QVector<QPoint>{{0, 12}, {2, 13}};
}

void TestCCellPainter::labelLayout()
{
    QFETCH(std::string, strName);
    QFETCH(QVector<QPoint>, glyphs);
    const std::vector<CCellPainter::LabelGlyph> vecGlyph = CCellPainter::labelGlyphs(strName);
    QCOMPARE(int(vecGlyph.size()), glyphs.size());
    for (int i = 0; i < glyphs.size(); ++i) {
        QCOMPARE(vecGlyph[i].nPosition, glyphs[i].x());
        QCOMPARE(vecGlyph[i].nGlyph, glyphs[i].y());
    }
}

void TestCCellPainter::glyphRectangles_data()
{
    QTest::addColumn<int>("nGlyph");
    QTest::addColumn<QRectF>("expected"); // (left, bottom) as x, y; width, height
    // There are twelve glyphs per row, each 0.078125 wide and 0.125 high, with rows running down
    // from the top. Z is 63 = 5 × 12 + 3, so its left is 3 × 0.078125 = 0.234375 and its bottom is
    // 1 - 6 × 0.125 = 0.25.
    QTest::newRow("0") << 0 << QRectF(0.0, 0.875, 0.078125, 0.125);
    QTest::newRow("a") << 12 << QRectF(0.0, 0.75, 0.078125, 0.125);
    QTest::newRow("Z") << 63 << QRectF(0.234375, 0.25, 0.078125, 0.125);
    // Both blank glyphs get an all-zero rectangle.
    QTest::newRow("first blank") << 10 << QRectF();
    QTest::newRow("second blank") << 11 << QRectF();
}

void TestCCellPainter::glyphRectangles()
{
    QFETCH(int, nGlyph);
    QFETCH(QRectF, expected);
    const CCellPainter::GlyphRect rect = CCellPainter::glyphRect(nGlyph);
    QCOMPARE(rect[0], float(expected.left()));
    QCOMPARE(rect[1], float(expected.top()));
    QCOMPARE(rect[2], float(expected.left() + expected.width()));
    QCOMPARE(rect[3], float(expected.top() + expected.height()));
}

// No QApplication is made; the moc include builds the meta-object of the test class defined here.
QTEST_APPLESS_MAIN(TestCCellPainter)
#include "test_CCellPainter.moc"
