/*
 * Drives a CViewerProbe window with synthetic mouse and wheel events and direct slot calls. It
 * then checks the viewer's camera, quaternion, rotation matrix and translation, its showMessage
 * and timePointChanged signals, and the paint count nPaints. init builds and shows a fresh view
 * for each test, waits until it is exposed, calls pinGlDriver and settles, so every test starts
 * from the constructed state with nPaints at zero; cleanup destroys the view. Tests that need data
 * point pDataSet at a local CDataSet.
 */
#include "CViewerProbe.h"
#include "GlDriverPin.h"

#include <QtTest>

#include <clocale>
#include <cmath>
#include <memory>

using vlm::CCell;
using vlm::CDataSet;

namespace {

// sendEvent delivers the event synchronously, so the viewer's handler has run and its state can be
// read as soon as the helper returns.
void sendMouse(QWidget *pWidget, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(pWidget, &event);
}

// held is the buttons() set after the press, including the pressed button itself; a second press
// while another button is down passes both.
void press(QWidget *pWidget, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held)
{
    sendMouse(pWidget, QEvent::MouseButtonPress, pos, button, held);
}

// held is the set of buttons still down after the release.
void release(QWidget *pWidget, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held)
{
    sendMouse(pWidget, QEvent::MouseButtonRelease, pos, button, held);
}

// A move carries no button of its own; held decides which drags apply.
void move(QWidget *pWidget, QPoint pos, Qt::MouseButtons held)
{
    sendMouse(pWidget, QEvent::MouseMove, pos, Qt::NoButton, held);
}

void wheel(QWidget *pWidget, QPoint angle, Qt::ScrollPhase phase = Qt::NoScrollPhase)
{
    // The event is sent at (300, 300), the middle of the 600 by 600 view, with an empty pixel
    // delta, so only the angle delta and the phase vary between calls.
    QWheelEvent event(QPointF(300, 300), QPointF(300, 300), QPoint(), angle, Qt::NoButton,
                      Qt::NoModifier, phase, false);
    QCoreApplication::sendEvent(pWidget, &event);
}

// The distance message as the C library's "%f" writes the value: with the
// decimal point of the user's locale, which QApplication sets ("9,000000"
// in a German one).
QString distanceMessage(QString strValue)
{
    return QStringLiteral("distance: ") + strValue.replace('.', QString::fromLatin1(std::localeconv()->decimal_point));
}

// Adds one cell per time point from 1 to nTimePoints, each with id t and parent t - 1, so they
// form a single chain. With 0 no cell is added, but bLineage is still set.
void fillDataSet(CDataSet &dataSet, int nTimePoints)
{
    for (int t = 1; t <= nTimePoints; ++t) {
        CCell cell;
        cell.setValues(31.5f, 31.5f, 0.0f, t, t, t - 1, "a");
        dataSet.appendCell(cell, t);
    }
    dataSet.bLineage = true;
}

} // namespace

class TestCQViewer3D : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void stateAfterConstruction();
    void resetUsesMeanDepth();
    void fullTurnFromSixHundredPixels();
    void shortDragTurnsTheWayItShould_data();
    void shortDragTurnsTheWayItShould();
    void zoomDragShowsDistance();
    void panFollowsFirstMatrixRow();
    void combinedButtonsRotateThenZoom();
    void otherButtonStartsNoDrag();
    void wheelWithoutDataSet();
    void wheelRequests_data();
    void wheelRequests();
    void wheelEchoedByReceiverRepaintsTwice();
    void timePointSlot();
    void toggleSlotsAlwaysRepaint();
    void initializeKeepsTimePointAndTexture();
    void eyePointAfterReset();
    void farthestFirstKeepsFileOrderOnTies();

private:
    void settle();
    std::unique_ptr<CViewerProbe> pView;
};

void TestCQViewer3D::init()
{
    // A new view per test keeps drags, flags and counts from leaking between cases.
    pView = std::make_unique<CViewerProbe>();
    pView->show();
    QVERIFY(QTest::qWaitForWindowExposed(pView.get()));
    pinGlDriver();
    settle();
}

void TestCQViewer3D::cleanup()
{
    pView.reset();
}

// Lets the first expose paints pass, so counts start from a quiet view.
void TestCQViewer3D::settle()
{
    // Handles the pending expose and paint events before zeroing, so later counts cover only what
    // the test itself triggers.
    QCoreApplication::processEvents();
    pView->nPaints = 0;
}

void TestCQViewer3D::stateAfterConstruction()
{
    CViewerProbe &view = *pView;
    QCOMPARE(view.nCurrentTimePoint, 0);
    QVERIFY(view.pDataSet == nullptr);
    QVERIFY(!view.bLeftButton && !view.bMidButton && !view.bRightButton);
    QVERIFY(!view.bViewOutline && !view.bViewName && !view.bViewTrace && !view.bViewCenter);
    QCOMPARE(view.fCamera[0], 0.0f);
    QCOMPARE(view.fCamera[1], 0.0f);
    QCOMPARE(view.fCamera[2], 10.0f);
    // The initial quaternion is a turn of 2 × 0.25 = 0.5 rad about x, so the view starts tilted.
    QCOMPARE(view.fQuaternion[0], std::sin(0.25f));
    QCOMPARE(view.fQuaternion[1], 0.0f);
    QCOMPARE(view.fQuaternion[2], 0.0f);
    QCOMPARE(view.fQuaternion[3], std::cos(0.25f));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(view.fScale[i], 0.08f);
        QCOMPARE(view.fTranslate[i], 0.0f);
    }
    QCOMPARE(view.size(), QSize(600, 600));
    // Equal minimum and maximum sizes hold the view at 600 by 600, which the pixel-based drag
    // amounts depend on.
    QCOMPARE(view.minimumSize(), view.maximumSize());
    QVERIFY(view.hasMouseTracking());
    QVERIFY(view.nFontTexture != 0); // made when the context was set up
}

void TestCQViewer3D::resetUsesMeanDepth()
{
    CDataSet dataSet;
    dataSet.fMeanZ = 12.5f;
    pView->pDataSet = &dataSet;
    pView->fCamera[2] = 3.0f;
    pView->fTranslate[0] = 7.0f;
    // slotResetView moves the translation to minus the mean depth (12.5 becomes -12.5), puts the
    // camera back at 10 and repaints once.
    pView->slotResetView();
    QCOMPARE(pView->fTranslate[0], 0.0f);
    QCOMPARE(pView->fTranslate[2], -12.5f);
    QCOMPARE(pView->fCamera[2], 10.0f);
    QCOMPARE(pView->nPaints, 1);
    pView->resetView();
    QCOMPARE(pView->nPaints, 1); // resetView alone does not paint
}

void TestCQViewer3D::fullTurnFromSixHundredPixels()
{
    float fBefore[4];
    float fMatrixBefore[16];
    std::copy(pView->fQuaternion, pView->fQuaternion + 4, fBefore);
    std::copy(pView->fRotation, pView->fRotation + 16, fMatrixBefore);
    // A drag across the full 600 pixel width turns the model once around. The quaternion comes
    // back negated, which is the same rotation, so the matrix is unchanged.
    press(pView.get(), {0, 300}, Qt::LeftButton, Qt::LeftButton);
    move(pView.get(), {600, 300}, Qt::LeftButton);
    for (int i = 0; i < 4; ++i)
        QVERIFY2(std::fabs(pView->fQuaternion[i] + fBefore[i]) < 1e-6f, qPrintable(QString::number(i)));
    for (int i = 0; i < 16; ++i)
        QVERIFY(std::fabs(pView->fRotation[i] - fMatrixBefore[i]) < 1e-5f);
    // One move gives one paint.
    QCOMPARE(pView->nPaints, 1);
}

void TestCQViewer3D::shortDragTurnsTheWayItShould_data()
{
    QTest::addColumn<QList<QPoint>>("moves"); // pointer positions after a press at (300, 300)
    QTest::addColumn<QList<double>>("expected"); // the quaternion x, y, z, w afterwards
    // Sideways: qz of the angle multiplies from the left, so the turn is about
    // the model's own z axis (y and z of the result take the angle's sign).
    QTest::newRow("10 px right") << QList<QPoint>{{310, 300}}
                                 << QList<double>{0.247064901, -0.012948123, -0.050708958, 0.967584561};
    // Upwards: qx of the angle multiplies from the right and adds to the tilt.
    QTest::newRow("10 px up") << QList<QPoint>{{300, 290}}
                              << QList<double>{0.297773859, 0.0, 0.0, 0.954636438};
    // After a sideways turn the tilt about x comes last; the other order differs.
    QTest::newRow("10 px right, then 20 px down") << QList<QPoint>{{310, 300}, {310, 320}}
                                                  << QList<double>{0.144571326, -0.007576662, -0.051784616, 0.988109346};
}

void TestCQViewer3D::shortDragTurnsTheWayItShould()
{
    QFETCH(QList<QPoint>, moves);
    QFETCH(QList<double>, expected);
    // Every row starts with a left press at the centre. Each listed position is one move, and the
    // expected values are compared to within 1e-6.
    press(pView.get(), {300, 300}, Qt::LeftButton, Qt::LeftButton);
    for (const QPoint &point : moves)
        move(pView.get(), point, Qt::LeftButton);
    for (int i = 0; i < 4; ++i)
        QVERIFY2(std::fabs(pView->fQuaternion[i] - expected[i]) < 1e-6,
                 qPrintable(QString("component %1 is %2").arg(i).arg(pView->fQuaternion[i], 0, 'f', 9)));
}

void TestCQViewer3D::zoomDragShowsDistance()
{
    QSignalSpy spy(pView.get(), &vlm::CQViewer3D::showMessage);
    press(pView.get(), {100, 100}, Qt::RightButton, Qt::RightButton);
    move(pView.get(), {120, 100}, Qt::RightButton);
    // 20 px to the right brings the camera from 10 to 9: one unit per 20 horizontal pixels, with
    // rightwards moving closer.
    QCOMPARE(pView->fCamera[2], 9.0f);
    move(pView.get(), {120, 160}, Qt::RightButton); // vertical travel does not zoom
    QCOMPARE(pView->fCamera[2], 9.0f);
    move(pView.get(), {110, 160}, Qt::RightButton); // half a unit back out
    QCOMPARE(pView->fCamera[2], 9.5f);
    // Each move while the right button is down emits a message and paints, even when the distance
    // stays the same.
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.at(0).at(0).toString(), distanceMessage("9.000000"));
    QCOMPARE(spy.at(0).at(1).toInt(), 10000);
    QCOMPARE(spy.at(1).at(0).toString(), distanceMessage("9.000000"));
    QCOMPARE(spy.at(2).at(0).toString(), distanceMessage("9.500000"));
    QCOMPARE(pView->nPaints, 3);
    release(pView.get(), {110, 160}, Qt::RightButton, Qt::NoButton);
    // After the release the same movement no longer zooms or reports.
    move(pView.get(), {200, 160}, Qt::NoButton);
    QCOMPARE(pView->fCamera[2], 9.5f);
    QCOMPARE(spy.count(), 3);
}

void TestCQViewer3D::panFollowsFirstMatrixRow()
{
    press(pView.get(), {0, 0}, Qt::MiddleButton, Qt::MiddleButton);
    // 20 px right lowers x of the translation by 1, one unit per 20 pixels. This follows the first
    // row of the rotation matrix, which the tilt about x leaves as (1, 0, 0).
    move(pView.get(), {20, 0}, Qt::MiddleButton);
    QCOMPARE(pView->fTranslate[0], -1.0f);
    QCOMPARE(pView->fTranslate[1], 0.0f);
    QCOMPARE(pView->fTranslate[2], 0.0f);
    // Upwards on the screen: minus the second column of R(q), which the reset tilts.
    move(pView.get(), {20, -20}, Qt::MiddleButton);
    // With the 0.5 rad tilt that column is (0, cos 0.5, sin 0.5), so y and z both fall by it.
    QVERIFY(std::fabs(pView->fTranslate[1] + std::cos(0.5f)) < 1e-5f);
    QVERIFY(std::fabs(pView->fTranslate[2] + std::sin(0.5f)) < 1e-5f);
    QCOMPARE(pView->nPaints, 2);
}

void TestCQViewer3D::combinedButtonsRotateThenZoom()
{
    QSignalSpy spy(pView.get(), &vlm::CQViewer3D::showMessage);
    press(pView.get(), {0, 0}, Qt::LeftButton, Qt::LeftButton);
    // With left and right both held, one move rotates and zooms, and each operation repaints.
    press(pView.get(), {0, 0}, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    const float fQuaternionBefore = pView->fQuaternion[3];
    move(pView.get(), {20, 0}, Qt::LeftButton | Qt::RightButton);
    QVERIFY(pView->fQuaternion[3] != fQuaternionBefore);
    QCOMPARE(pView->fCamera[2], 9.0f);
    QCOMPARE(pView->nPaints, 2); // one repaint per operation
    // Releasing left with right still held clears only bLeftButton; the next 20 px only zoom, from
    // 9 to 8.
    release(pView.get(), {20, 0}, Qt::LeftButton, Qt::RightButton);
    QVERIFY(!pView->bLeftButton);
    QVERIFY(pView->bRightButton);
    const float fAfterRelease = pView->fQuaternion[3];
    move(pView.get(), {40, 0}, Qt::RightButton);
    QCOMPARE(pView->fQuaternion[3], fAfterRelease);
    QCOMPARE(pView->fCamera[2], 8.0f);
    // One message per zooming move; the rotation emits none.
    QCOMPARE(spy.count(), 2);
}

void TestCQViewer3D::otherButtonStartsNoDrag()
{
    // A button other than left, middle or right sets no drag flag, so the move changes nothing and
    // paints nothing.
    press(pView.get(), {0, 0}, Qt::BackButton, Qt::BackButton);
    move(pView.get(), {100, 100}, Qt::BackButton);
    QVERIFY(!pView->bLeftButton && !pView->bMidButton && !pView->bRightButton);
    QCOMPARE(pView->fCamera[2], 10.0f);
    QCOMPARE(pView->fTranslate[0], 0.0f);
    QCOMPARE(pView->nPaints, 0);
}

void TestCQViewer3D::wheelWithoutDataSet()
{
    QSignalSpy spy(pView.get(), &vlm::CQViewer3D::timePointChanged);
    // Without a dataset, wheel events neither request a time point nor repaint.
    wheel(pView.get(), QPoint(0, 120));
    wheel(pView.get(), QPoint(0, -120));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(pView->nPaints, 0);
}

// Each event's turn is along its larger axis: up or left steps back, down or
// right steps on; an event without any delta (a touchpad's scroll phase
// begins or ends) asks for nothing.
void TestCQViewer3D::wheelRequests_data()
{
    QTest::addColumn<int>("nTimePoints");
    QTest::addColumn<int>("nShown");
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<Qt::ScrollPhase>("phase");
    QTest::addColumn<int>("nRequested"); // 0 = no request
    const Qt::ScrollPhase none = Qt::NoScrollPhase;
    // The columns are the time points in the dataset, the time point shown, the angle delta, the
    // scroll phase and the expected request. A positive y angle steps back, stopping at 1.
    QTest::newRow("away steps back") << 3 << 2 << QPoint(0, 120) << none << 1;
    QTest::newRow("away at the first") << 3 << 1 << QPoint(0, 120) << none << 0;
    QTest::newRow("towards steps on") << 3 << 2 << QPoint(0, -120) << none << 3;
    QTest::newRow("towards at the last") << 3 << 3 << QPoint(0, -120) << none << 0;
    QTest::newRow("left steps back") << 3 << 2 << QPoint(120, 0) << none << 1;
    QTest::newRow("left at the first") << 3 << 1 << QPoint(120, 0) << none << 0;
    QTest::newRow("right steps on") << 3 << 2 << QPoint(-120, 0) << none << 3;
    QTest::newRow("right at the last") << 3 << 3 << QPoint(-120, 0) << none << 0;
    QTest::newRow("mostly down") << 3 << 2 << QPoint(30, -40) << none << 3;
    QTest::newRow("mostly up") << 3 << 2 << QPoint(-30, 40) << none << 1;
    QTest::newRow("mostly left") << 3 << 2 << QPoint(40, -30) << none << 1;
    QTest::newRow("mostly right") << 3 << 2 << QPoint(-40, 30) << none << 3;
    // On a tie between the axes, the vertical one decides.
    QTest::newRow("as much sideways as down: down") << 3 << 2 << QPoint(40, -40) << none << 3;
    QTest::newRow("as much sideways as up: up") << 3 << 2 << QPoint(-40, 40) << none << 1;
    QTest::newRow("no delta, no phase") << 3 << 1 << QPoint() << none << 0;
    QTest::newRow("no delta, scroll begins") << 3 << 1 << QPoint() << Qt::ScrollBegin << 0;
    QTest::newRow("no delta, scroll ends") << 3 << 1 << QPoint() << Qt::ScrollEnd << 0;
    QTest::newRow("during a scroll") << 3 << 1 << QPoint(0, -15) << Qt::ScrollUpdate << 2;
    // With no time points stepping on is blocked, but stepping back from 2 still asks for 1, so
    // only the upper bound depends on the dataset.
    QTest::newRow("emptied dataset: towards sends nothing") << 0 << 2 << QPoint(0, -120) << none << 0;
    QTest::newRow("emptied dataset: away still steps back") << 0 << 2 << QPoint(0, 120) << none << 1;
}

void TestCQViewer3D::wheelRequests()
{
    QFETCH(int, nTimePoints);
    QFETCH(int, nShown);
    QFETCH(QPoint, angle);
    QFETCH(Qt::ScrollPhase, phase);
    QFETCH(int, nRequested);
    CDataSet dataSet;
    fillDataSet(dataSet, nTimePoints);
    pView->pDataSet = &dataSet;
    // Setting the shown time point paints, so settle comes after it and before the spy, leaving
    // only the wheel's own effects counted.
    pView->slotTimePointChanged(nShown);
    settle();
    QSignalSpy spy(pView.get(), &vlm::CQViewer3D::timePointChanged);
    wheel(pView.get(), angle, phase);
    QCOMPARE(spy.count(), nRequested ? 1 : 0);
    if (nRequested)
        QCOMPARE(spy.at(0).at(0).toInt(), nRequested);
    QCOMPARE(pView->nCurrentTimePoint, nShown); // only a request; the view stays
    // Each wheel event repaints once, whether or not it requests anything.
    QCOMPARE(pView->nPaints, 1);
}

// The main window answers a request by passing the value back at once.
void TestCQViewer3D::wheelEchoedByReceiverRepaintsTwice()
{
    CDataSet dataSet;
    fillDataSet(dataSet, 3);
    pView->pDataSet = &dataSet;
    pView->slotTimePointChanged(1);
    // Connecting the signal back to the slot plays the main window's part.
    connect(pView.get(), &vlm::CQViewer3D::timePointChanged, pView.get(),
            &vlm::CQViewer3D::slotTimePointChanged);
    settle();
    QSignalSpy spy(pView.get(), &vlm::CQViewer3D::timePointChanged);
    wheel(pView.get(), QPoint(0, -120));
    QCOMPARE(pView->nCurrentTimePoint, 2);
    QCOMPARE(spy.count(), 2); // the request, then the change (its echo ends unchanged)
    // One paint comes from the wheel event and one from the time point change.
    QCOMPARE(pView->nPaints, 2);
}

void TestCQViewer3D::timePointSlot()
{
    QSignalSpy spy(pView.get(), &vlm::CQViewer3D::timePointChanged);
    // 0 equals the constructed time point, so nothing is emitted or painted.
    pView->slotTimePointChanged(0);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(pView->nPaints, 0);
    pView->slotTimePointChanged(5); // no range check, even without a dataset
    QCOMPARE(pView->nCurrentTimePoint, 5);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 5);
    QCOMPARE(pView->nPaints, 1);
    // Setting the same value again emits nothing and does not paint.
    pView->slotTimePointChanged(5);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(pView->nPaints, 1);
}

void TestCQViewer3D::toggleSlotsAlwaysRepaint()
{
    pView->slotActionViewOutline_toggled(true);
    pView->slotActionViewName_toggled(true);
    pView->slotActionViewTrace_toggled(true);
    pView->slotActionViewCenter_toggled(true);
    QVERIFY(pView->bViewOutline && pView->bViewName && pView->bViewTrace && pView->bViewCenter);
    // Setting a flag to the value it already has still repaints, so six calls give six paints.
    pView->slotActionViewCenter_toggled(true);
    pView->slotActionViewName_toggled(false);
    QVERIFY(!pView->bViewName);
    QVERIFY(pView->bViewOutline && pView->bViewTrace && pView->bViewCenter);
    QCOMPARE(pView->nPaints, 6);
}

void TestCQViewer3D::initializeKeepsTimePointAndTexture()
{
    CDataSet dataSet;
    dataSet.fMeanZ = 4.0f;
    pView->pDataSet = &dataSet;
    pView->slotTimePointChanged(3);
    pView->slotActionViewName_toggled(true);
    press(pView.get(), {0, 0}, Qt::LeftButton, Qt::LeftButton);
    const unsigned int nTexture = pView->nFontTexture;
    // initialize clears the dataset pointer, display flags, button state and translation. It keeps
    // the current time point and the font texture made with the context.
    pView->initialize();
    QVERIFY(pView->pDataSet == nullptr);
    QVERIFY(!pView->bViewName && !pView->bLeftButton);
    QCOMPARE(pView->fTranslate[2], 0.0f);
    QCOMPARE(pView->nCurrentTimePoint, 3);
    QCOMPARE(pView->nFontTexture, nTexture);
}

void TestCQViewer3D::eyePointAfterReset()
{
    CDataSet dataSet;
    dataSet.fMeanZ = 20.0f;
    pView->pDataSet = &dataSet;
    // After the reset the translation is (0, 0, -20) and the camera sits at distance 10 along the
    // tilted axis.
    pView->resetView();
    const std::array<float, 3> eye =
        vlm::CQViewer3D::eyePoint(pView->fTranslate, pView->fRotation, pView->fCamera, pView->fScale);
    QVERIFY(std::fabs(eye[0]) < 1e-4f);
    // Distance 10 divided by scale 0.08 is 125 model units. The 0.5 rad tilt splits it into y =
    // -125 sin 0.5 ≈ -59.93 and z = 125 cos 0.5 ≈ 109.70, less the 20 of the translation.
    QVERIFY(std::fabs(eye[1] - (-10 * std::sin(0.5f) / 0.08f)) < 1e-3f);
    QVERIFY(std::fabs(eye[2] - (10 * std::cos(0.5f) / 0.08f - 20.0f)) < 1e-3f);
    // A cell on the centre of rotation is the camera distance away, in model units.
    const float dx = eye[0], dy = eye[1], dz = eye[2] + 20.0f;
    QVERIFY(std::fabs(std::sqrt(dx * dx + dy * dy + dz * dz) - 125.0f) < 1e-3f);
}

void TestCQViewer3D::farthestFirstKeepsFileOrderOnTies()
{
    CDataSet dataSet;
    const float fZ[] = {0.0f, 50.0f, 0.0f, -50.0f, 50.0f}; // larger fZ lies deeper
    for (int i = 0; i < 5; ++i) {
        CCell cell;
        // 31.499998 puts each cell's x and y on the origin, so only depth differs.
        cell.setValues(31.499998f, 31.499998f, fZ[i], 1, i + 1, 0, "");
        dataSet.appendCell(cell, 1);
    }
    pView->pDataSet = &dataSet;
    pView->resetView();
    std::vector<int> vecOrder;
    for (const CCell *pCell : pView->sortByDistance(dataSet.cellsAt(1)))
        vecOrder.push_back(pCell->nId);
    // Farthest comes first, and equal depths keep the order they were appended: the two at 50 (ids
    // 2, 5), then the two at 0 (ids 1, 3), then id 4 at -50.
    QCOMPARE(vecOrder, std::vector<int>({2, 5, 1, 3, 4}));
}

// QTEST_MAIN creates the application object the widgets need; the moc include builds the
// meta-object of the test class defined here.
QTEST_MAIN(TestCQViewer3D)
#include "test_CQViewer3D.moc"
