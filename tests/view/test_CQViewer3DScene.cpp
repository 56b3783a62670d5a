#include "CViewerProbe.h"
#include "CerrCapture.h"
#include "GlDriverPin.h"
#include "CQuaternion.h"

#include <QtTest>

#include <cmath>
#include <iostream>
#include <memory>
#include <sstream>

using vlm::CCell;
using vlm::CDataSet;

namespace {

constexpr float fOffset = 31.499998f;

struct Point3
{
    float x, y, z;
};

bool isBlack(QRgb rgb) { return qRed(rgb) == 0 && qGreen(rgb) == 0 && qBlue(rgb) == 0; }
bool isYellow(QRgb rgb) { return qAbs(qRed(rgb) - 204) <= 2 && qAbs(qGreen(rgb) - 204) <= 2 && qAbs(qBlue(rgb) - 51) <= 2; }
bool isGrey(QRgb rgb)
{
    const int r = qRed(rgb), g = qGreen(rgb), b = qBlue(rgb);
    return r > 8 && qAbs(r - g) <= 2 && qAbs(r - b) <= 2;
}
bool isRed(QRgb rgb) { return qRed(rgb) > 2 * qGreen(rgb) + 4 && qGreen(rgb) == qBlue(rgb); }

int countPixels(const QImage &image, bool (*pTest)(QRgb))
{
    int nCount = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            nCount += pTest(image.pixel(x, y)) ? 1 : 0;
    return nCount;
}

} // namespace

class TestCQViewer3DScene : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptyFramesAreBlack_data();
    void emptyFramesAreBlack();
    void centreIsLitRedSphere();
    void lineageFlagGatesCentresAndTraces();
    void traceTubeJoinsParentAndChild_data();
    void traceTubeJoinsParentAndChild();
    void coincidentCentresDrawNoTube();
    void outlineIsYellowAndLogged();
    void labelIsGreenThenDimmedByOutline();
    void glyphShowsNoInkOfItsAtlasNeighbours_data();
    void glyphShowsNoInkOfItsAtlasNeighbours();
    void nearerSphereHidesFartherOutline();
    void fartherLabelShowsThroughNearerBlank();
    void cyclicLineageStillDraws_data();
    void cyclicLineageStillDraws();

private:
    // A cell whose drawn centre is p (model coordinates).
    CCell *addCell(int nTimePoint, int nId, int nParentId, Point3 p, const std::string &strName = "");
    // Shows nTimePoint with the given switches and returns the painted frame.
    QImage show(int nTimePoint, bool bCenter, bool bTrace, bool bOutline, bool bName);
    QImage render();
    // Where the model point p appears in the frame (pixels, y downwards).
    QPointF project(Point3 p) const;
    // Looks straight down the model's -z axis, camera at distance fDistance.
    void lookAlongZ(float fDistance);

    std::unique_ptr<CViewerProbe> pView;
    std::unique_ptr<CDataSet> pDataSet;
};

void TestCQViewer3DScene::init()
{
    pDataSet = std::make_unique<CDataSet>();
    pDataSet->bLineage = pDataSet->bName = pDataSet->bOutline = true;
    pView = std::make_unique<CViewerProbe>(); // a fresh GL context for every case
    pView->show();
    QVERIFY(QTest::qWaitForWindowExposed(pView.get()));
    pinGlDriver();
    QCoreApplication::processEvents();
}

void TestCQViewer3DScene::cleanup()
{
    pView.reset();
    pDataSet.reset();
}

CCell *TestCQViewer3DScene::addCell(int nTimePoint, int nId, int nParentId, Point3 p,
                                    const std::string &strName)
{
    CCell cell;
    cell.setValues(p.x + fOffset, fOffset - p.y, -p.z, nTimePoint, nId, nParentId, strName);
    return pDataSet->appendCell(cell, nTimePoint);
}

QImage TestCQViewer3DScene::render()
{
    pView->repaint();
    return pView->imgFrame;
}

QImage TestCQViewer3DScene::show(int nTimePoint, bool bCenter, bool bTrace, bool bOutline, bool bName)
{
    pView->pDataSet = pDataSet.get();
    pView->bViewCenter = bCenter;
    pView->bViewTrace = bTrace;
    pView->bViewOutline = bOutline;
    pView->bViewName = bName;
    pView->nCurrentTimePoint = nTimePoint;
    return render();
}

void TestCQViewer3DScene::lookAlongZ(float fDistance)
{
    const float fIdentity[4] = {0, 0, 0, 1};
    std::copy(fIdentity, fIdentity + 4, pView->fQuaternion);
    vlm::CQuaternion::toRotationMatrix(pView->fQuaternion, pView->fRotation);
    pView->fCamera[2] = fDistance;
}

QPointF TestCQViewer3DScene::project(Point3 p) const
{
    const float v[3] = {(p.x - pView->fTranslate[0]) * pView->fScale[0],
                        (p.y - pView->fTranslate[1]) * pView->fScale[1],
                        (p.z - pView->fTranslate[2]) * pView->fScale[2]};
    float e[3];
    for (int i = 0; i < 3; ++i) // GL applies the transpose of the stored rows
        e[i] = pView->fRotation[i] * v[0] + pView->fRotation[4 + i] * v[1]
               + pView->fRotation[8 + i] * v[2] - pView->fCamera[i];
    const double dFocal = 300.0 / std::tan(15.0 * M_PI / 180.0);
    return {300.0 + dFocal * e[0] / -e[2], 300.0 - dFocal * e[1] / -e[2]};
}

void TestCQViewer3DScene::emptyFramesAreBlack_data()
{
    QTest::addColumn<bool>("bWithDataSet");
    QTest::addColumn<int>("nTimePoint");
    QTest::newRow("no dataset") << false << 1;
    QTest::newRow("time point 0") << true << 0;
    QTest::newRow("one past the last") << true << 3;
}

void TestCQViewer3DScene::emptyFramesAreBlack()
{
    QFETCH(bool, bWithDataSet);
    QFETCH(int, nTimePoint);
    for (int t = 1; t <= 2; ++t) {
        CCell *pCell = addCell(t, t, t - 1, {0, 0, 0}, "abc");
        pCell->addOutline(300, 300, 0, "00001111");
    }
    CerrCapture capture;
    QImage frame = show(1, true, true, true, true);
    QVERIFY(countPixels(frame, isBlack) < 600 * 600); // the scene has something to show
    if (!bWithDataSet)
        pView->pDataSet = nullptr;
    pView->slotTimePointChanged(nTimePoint);
    QCOMPARE(countPixels(render(), isBlack), 600 * 600);
}

void TestCQViewer3DScene::centreIsLitRedSphere()
{
    pDataSet->fMeanZ = 12.0f;
    addCell(1, 1, 0, {0, 0, -12.0f}); // on the centre of rotation after a reset
    pView->pDataSet = pDataSet.get();
    pView->resetView();
    const QImage frame = show(1, true, false, false, false);
    const QRgb centre = frame.pixel(300, 300);
    QVERIFY2(isRed(centre), qPrintable(QString::number(centre, 16)));
    // Lit, not just ambient: brighter than the 0.04 that the GL default ambient gives.
    QVERIFY(qRed(centre) > 20);
    // Radius 0.6 at distance 10 with scale 0.08: about 5 pixels.
    QVERIFY(isRed(frame.pixel(303, 300)));
    QVERIFY(isBlack(frame.pixel(310, 300)));
    QVERIFY(isBlack(frame.pixel(300, 310)));
    const int nRed = countPixels(frame, isRed);
    QVERIFY2(nRed > 50 && nRed < 150, qPrintable(QString::number(nRed)));
}

void TestCQViewer3DScene::lineageFlagGatesCentresAndTraces()
{
    addCell(1, 1, 0, {-8, 0, 0});
    CCell *pChild = addCell(2, 2, 1, {0, 0, 0});
    pChild->addOutline(300, 300, 0, "0000011111222223333");
    pDataSet->bLineage = false;
    CerrCapture capture;
    const QImage frame = show(2, true, true, true, false);
    QCOMPARE(countPixels(frame, isRed), 0);
    QCOMPARE(countPixels(frame, isGrey), 0);
    QVERIFY(countPixels(frame, isYellow) > 0);
}

void TestCQViewer3DScene::traceTubeJoinsParentAndChild_data()
{
    QTest::addColumn<float>("fX");
    QTest::addColumn<float>("fY");
    QTest::addColumn<float>("fZ");
    QTest::newRow("horizontal") << -4.0f << 0.0f << 0.0f;
    QTest::newRow("vertical, parent above") << 0.0f << 4.0f << 0.0f;
    QTest::newRow("vertical, parent below") << 0.0f << -4.0f << 0.0f;
    QTest::newRow("oblique") << 2.5f << 2.0f << 1.5f;
}

void TestCQViewer3DScene::traceTubeJoinsParentAndChild()
{
    QFETCH(float, fX);
    QFETCH(float, fY);
    QFETCH(float, fZ);
    // Grandparent at an earlier time point: the trace reaches it though it is not shown.
    addCell(1, 1, 0, {2 * fX, 2 * fY, 2 * fZ});
    addCell(2, 2, 1, {fX, fY, fZ});
    addCell(3, 3, 2, {0, 0, 0});
    pView->pDataSet = pDataSet.get();
    pView->resetView();
    pView->fCamera[2] = 4.0f;
    const QImage frame = show(3, false, true, false, false);
    for (const float fT : {0.25f, 0.5f, 0.75f, 1.25f, 1.5f, 1.75f}) {
        const QPointF p = project({fX * fT, fY * fT, fZ * fT});
        const QRgb rgb = frame.pixel(p.toPoint());
        QVERIFY2(isGrey(rgb), qPrintable(QString("t %1 at %2,%3: %4").arg(fT).arg(p.x()).arg(p.y()).arg(rgb, 0, 16)));
    }
    // Nothing beyond the root nor beyond the child.
    const QPointF beyondRoot = project({2.5f * fX, 2.5f * fY, 2.5f * fZ});
    const QPointF beyondChild = project({-0.5f * fX, -0.5f * fY, -0.5f * fZ});
    QVERIFY(isBlack(frame.pixel(beyondRoot.toPoint())));
    QVERIFY(isBlack(frame.pixel(beyondChild.toPoint())));
    QCOMPARE(countPixels(frame, isRed), 0); // centres are off
}

void TestCQViewer3DScene::coincidentCentresDrawNoTube()
{
    addCell(1, 1, 0, {0, 0, 0});
    addCell(2, 2, 1, {0, 0, 0});
    addCell(2, 3, 3, {4, 0, 0}); // names itself
    const QImage frame = show(2, false, true, false, false);
    QCOMPARE(countPixels(frame, isBlack), 600 * 600);
    // The matrix was restored: a sphere drawn afterwards still sits at its own place.
    pView->bViewCenter = true;
    const QImage withCentres = render();
    QVERIFY(isRed(withCentres.pixel(300, 300)));
    QVERIFY(isRed(withCentres.pixel(project({4, 0, 0}).toPoint())));
}

void TestCQViewer3DScene::outlineIsYellowAndLogged()
{
    CCell *pCell = addCell(1, 1, 0, {0, 0, 0}, "ABa");
    pCell->addOutline(290, 290, 0, std::string(20, '0') + std::string(20, '1') + std::string(20, '2') + std::string(20, '3'));
    pCell->addOutline(280, 280, 4, "");
    addCell(1, 2, 0, {9, 9, 9}, "bare");
    QImage frame;
    std::string strErr;
    {
        CerrCapture capture;
        frame = show(1, false, false, true, false);
        strErr = capture.text();
    }
    QCOMPARE(QString::fromStdString(strErr), QString("1: ABa\n2: ABa\n2: ABa\n1: bare\n")); // farthest first
    const int nYellow = countPixels(frame, isYellow);
    // A square of side 2.1 model units, about 24 pixels, drawn as a one-pixel loop.
    QVERIFY2(nYellow > 60 && nYellow < 200, qPrintable(QString::number(nYellow)));
    const QPointF corner = project({290 * 0.105f - fOffset, fOffset - 290 * 0.105f, 0});
    bool bNearCorner = false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            bNearCorner = bNearCorner || isYellow(frame.pixel(corner.toPoint() + QPoint(dx, dy)));
    QVERIFY(bNearCorner);
}

void TestCQViewer3DScene::labelIsGreenThenDimmedByOutline()
{
    addCell(1, 1, 0, {0, 0, 0}, "WWW");
    pView->pDataSet = pDataSet.get();
    pView->resetView();
    pView->fCamera[2] = 3.0f;
    const auto maxGreen = [](const QImage &image) {
        int nMax = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb rgb = image.pixel(x, y);
                if (qRed(rgb) != 0 || qBlue(rgb) != 0)
                    return -1; // a label has no red and no blue
                nMax = std::max(nMax, qGreen(rgb));
            }
        return nMax;
    };
    const QImage before = show(1, false, false, false, true);
    const int nFull = maxGreen(before);
    QVERIFY2(nFull >= 250, qPrintable(QString::number(nFull))); // filtering takes off a little
    // Label to the upper right of the cell, facing the viewer.
    const QPointF cell = project({0, 0, 0});
    int nLeft = 600, nBottom = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 600; ++x)
            if (qGreen(before.pixel(x, y)) > 0) {
                nLeft = std::min(nLeft, x);
                nBottom = std::max(nBottom, y);
            }
    QVERIFY(nLeft > cell.x() + 10);
    QVERIFY(nBottom < cell.y() - 10);

    pView->bViewOutline = true; // the cell has no contours, but the outline colour is set
    {
        CerrCapture capture;
        const int nDimmed = maxGreen(render());
        QVERIFY2(qAbs(nDimmed - 0.8 * nFull) <= 1.5, qPrintable(QString::number(nDimmed)));
    }
    pView->bViewOutline = false;
    const int nStillDimmed = maxGreen(render());
    QVERIFY2(qAbs(nStillDimmed - 0.8 * nFull) <= 1.5, qPrintable(QString::number(nStillDimmed)));
}

void TestCQViewer3DScene::glyphShowsNoInkOfItsAtlasNeighbours_data()
{
    // The last letter of each name follows, in the atlas, one of the widest
    // glyphs, whose ink comes closest to the cell edge they share (k before l,
    // w before x, A before B, K before L, R before S, W before X, X before Y,
    // Y before Z).
    QTest::addColumn<QString>("strName");
    for (const char *pName : {"Padl", "ox", "oB", "oL", "oS", "oX", "oY", "oZ"})
        QTest::newRow(pName) << pName;
}

// Linear filtering reads half a texel past the edges of a glyph's quad, into
// the neighbouring cells of the atlas: any ink there shows as a faint line
// beside the letter. So no ink lies within half a texel of a quad's edge.
void TestCQViewer3DScene::glyphShowsNoInkOfItsAtlasNeighbours()
{
    QFETCH(QString, strName);
    const float fLength = strName.size();
    addCell(1, 1, 0, {-2 - fLength / 2, -2.75f, 0}, strName.toStdString()); // label centred on the axis
    pView->pDataSet = pDataSet.get();
    pView->resetView();
    lookAlongZ(1.2f); // about 7 pixels a texel
    const QImage frame = show(1, false, false, false, true);
    const QPointF topLeft = project({-fLength / 2, 0.75f, 0});
    const QPointF bottomRight = project({fLength / 2, -0.75f, 0});
    const double dTexelWidth = (bottomRight.x() - topLeft.x()) / (10 * fLength);
    const double dTexelHeight = (bottomRight.y() - topLeft.y()) / 16;
    QVERIFY(dTexelWidth > 6 && dTexelHeight > 6);
    int nInk = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            if (qGreen(frame.pixel(x, y)) == 0)
                continue;
            ++nInk;
            // Texels from the label's top-left corner to the pixel's centre.
            const double dU = (x + 0.5 - topLeft.x()) / dTexelWidth;
            const double dV = (y + 0.5 - topLeft.y()) / dTexelHeight;
            const double dUInGlyph = dU - 10 * std::floor(dU / 10);
            const bool bInside = dU > 0 && dU < 10 * fLength && dV > 0 && dV < 16;
            const bool bNearEdge = dUInGlyph < 0.4 || dUInGlyph > 9.6 || dV < 0.4 || dV > 15.6;
            QVERIFY2(bInside && !bNearEdge,
                     qPrintable(QString("green %1 at %2,%3: glyph %4, texel %5,%6")
                                    .arg(qGreen(frame.pixel(x, y))).arg(x).arg(y)
                                    .arg(int(std::floor(dU / 10))).arg(dUInGlyph, 0, 'f', 2).arg(dV, 0, 'f', 2)));
        }
    }
    QVERIFY2(nInk > 200 * fLength, qPrintable(QString::number(nInk))); // the letters themselves are there
}

void TestCQViewer3DScene::nearerSphereHidesFartherOutline()
{
    // Contour square of side 0.63 around the view axis, 20 units behind the cell.
    CCell *pNear = addCell(1, 1, 0, {0, 0, 0});
    pNear->addOutline(303, 303, 40, "000000111111222222333333");
    pView->pDataSet = pDataSet.get();
    pView->resetView();
    lookAlongZ(10.0f);
    CerrCapture capture;
    const int nVisible = countPixels(show(1, false, false, true, false), isYellow);
    QVERIFY(nVisible > 10);
    pView->bViewCenter = true;
    const QImage hidden = render();
    QCOMPARE(countPixels(hidden, isYellow), 0);
    QVERIFY(isRed(hidden.pixel(300, 300)));
}

// Labels write depth also where they are transparent, so only farthest-first
// drawing lets a label show through a nearer label's blank.
void TestCQViewer3DScene::fartherLabelShowsThroughNearerBlank()
{
    addCell(1, 1, 0, {0, 0, -40}, "W");
    pView->pDataSet = pDataSet.get();
    pView->resetView();
    lookAlongZ(10.0f);
    const int nAlone = countPixels(show(1, false, false, false, true), [](QRgb rgb) { return qGreen(rgb) > 0; });
    QVERIFY(nAlone > 10);
    addCell(1, 2, 0, {-0.6f, -0.6f, 0}, "     "); // nearer, its blank quads cover the W
    const int nBehindBlank = countPixels(render(), [](QRgb rgb) { return qGreen(rgb) > 0; });
    QCOMPARE(nBehindBlank, nAlone);
    pDataSet->lstCell.back().strName = "WWWWW"; // the same quads, visible: they do overlap
    const QImage covered = render();
    int nOverlap = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 600; ++x)
            nOverlap += qGreen(covered.pixel(x, y)) > 0 ? 1 : 0;
    QVERIFY(nOverlap > nAlone);
}

void TestCQViewer3DScene::cyclicLineageStillDraws_data()
{
    QTest::addColumn<QVector<int>>("parentIds"); // parent of the cell with id i + 1
    QTest::newRow("names itself") << QVector<int>{1};
    QTest::newRow("two name each other") << QVector<int>{2, 1};
    QTest::newRow("loop of three") << QVector<int>{3, 1, 2};
}

void TestCQViewer3DScene::cyclicLineageStillDraws()
{
    QFETCH(QVector<int>, parentIds);
    for (int i = 0; i < parentIds.size(); ++i)
        addCell(1, i + 1, parentIds[i], {6.0f * i, 0, 0});
    const QImage frame = show(1, true, true, false, false);
    QVERIFY(isRed(frame.pixel(300, 300)));
    if (parentIds.size() > 1)
        QVERIFY(isGrey(frame.pixel(project({3, 0, 0}).toPoint())));
}

QTEST_MAIN(TestCQViewer3DScene)
#include "test_CQViewer3DScene.moc"
