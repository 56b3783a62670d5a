/*
 * Checks the generated control panel form on its own, with setupUi applied to a plain QWidget and
 * none of the panel class's behaviour. The tests cover initial enabled states and empty texts,
 * object names and parents, button flags and icons from the resources, palette brushes and how
 * they are painted, the LCD's digit settings, the left-to-right order of the controls at two
 * widths, and the scroll bar's direction. Most tests build a fresh FormFixture. leftOnForm and
 * countPixels turn geometry and grabbed images into numbers the checks compare. initTestCase
 * registers the pictures before any test runs, so the icons resolve.
 */
#include "ui_ControlPanel.h"

#include <QtTest>

Q_DECLARE_METATYPE(QPalette::ColorGroup)
Q_DECLARE_METATYPE(QPalette::ColorRole)

namespace {

// The bare form built on a plain widget, without the panel's logic or reset.
struct FormFixture
{
    // Declared before ui so it is constructed first. setupUi in the constructor then fills ui's
    // pointers with children of this widget, which owns them and deletes them along with itself.
    QWidget widget;
    Ui::ControlPanel ui;
    FormFixture() { ui.setupUi(&widget); }
};

// x of pWidget's left edge in the coordinates of the form's top widget.
int leftOnForm(const QWidget *pWidget, const QWidget *pTop)
{
    // mapTo needs pTop to be an ancestor of pWidget. The child's origin maps to its left edge: a
    // button at x 10 inside a frame at x 300 gives 310.
    return pWidget->mapTo(pTop, QPoint(0, 0)).x();
}

// Number of pixels of image equal to colour (alpha ignored).
int countPixels(const QImage &image, const QColor &colour)
{
    // Converting to RGB32 gives one 32-bit value per pixel whatever format the grab used, so
    // pixel() values can be compared directly.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int nCount = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            nCount += (rgb.pixel(x, y) & 0xffffff) == (colour.rgb() & 0xffffff);
    return nCount;
}

} // namespace

class TestControlPanelForm : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, as QTest does for initTestCase.
    void initTestCase();
    void initialStatesAndEmptyTexts();
    void objectNames();
    void buttonsAndIcons();
    void palettes_data();
    void palettes();
    void disabledWidgetsPaintTheirPalettes();
    void lcdHoldsFourDecimalDigits();
    void rightToLeftOrderOnScreen_data();
    void rightToLeftOrderOnScreen();
    void scrollBarRisesToTheRight();
};

void TestControlPanelForm::initTestCase()
{
    // The bare form needs the panel library's pictures registered.
    Q_INIT_RESOURCE(controlpanel);
}

void TestControlPanelForm::initialStatesAndEmptyTexts()
{
    FormFixture form;
    const Ui::ControlPanel &ui = form.ui;
    // In the bare form only these three start enabled. The failure message names the widget by its
    // objectName.
    for (QWidget *pWidget : {static_cast<QWidget *>(ui.horizontalScrollBar),
                             static_cast<QWidget *>(ui.lblDataset),
                             static_cast<QWidget *>(ui.pbtnFloatControlPanel)})
        QVERIFY2(pWidget->isEnabled(), qPrintable(pWidget->objectName()));
    // The playback widgets, the LCD included, are disabled by the form itself, not by any panel
    // code.
    for (QWidget *pWidget : {static_cast<QWidget *>(ui.pbtnPlayLoop), static_cast<QWidget *>(ui.pbtnPlayOnce),
                             static_cast<QWidget *>(ui.pbtnForward), static_cast<QWidget *>(ui.pbtnForwardEnd),
                             static_cast<QWidget *>(ui.pbtnBackward), static_cast<QWidget *>(ui.pbtnBackwardEnd),
                             static_cast<QWidget *>(ui.spinboxBegin), static_cast<QWidget *>(ui.spinboxEnd),
                             static_cast<QWidget *>(ui.lcdTimePoint)})
        QVERIFY2(!pWidget->isEnabled(), qPrintable(pWidget->objectName()));
    QVERIFY(form.widget.isEnabled());
    QVERIFY(ui.lblDataset->text().isEmpty());
    // findChildren searches recursively, so the buttons inside the two frames are checked too.
    // Their faces carry icons only.
    for (QPushButton *pButton : form.widget.findChildren<QPushButton *>())
        QVERIFY2(pButton->text().isEmpty(), qPrintable(pButton->objectName()));
    QVERIFY(form.widget.windowTitle().isEmpty());
    // Ranges and values are left for the panel to set.
    QCOMPARE(ui.horizontalScrollBar->maximum(), 99);
    QCOMPARE(ui.spinboxBegin->value(), 0);
    // The size and the minimum size are both 471 by 105, so the form cannot be laid out narrower
    // than its design.
    QCOMPARE(form.widget.size(), QSize(471, 105));
    QCOMPARE(form.widget.minimumSize(), QSize(471, 105));
}

void TestControlPanelForm::objectNames()
{
    FormFixture form;
    QCOMPARE(form.widget.objectName(), QStringLiteral("ControlPanel"));
    // The play and backward buttons live in their frames, while the spin boxes are direct children
    // of the top widget. The order test measures positions through these parents.
    QCOMPARE(form.ui.pbtnPlayLoop->parentWidget(), form.ui.framePlayButtons);
    QCOMPARE(form.ui.pbtnBackwardEnd->parentWidget(), form.ui.frameBackwardButtons);
    QCOMPARE(form.ui.spinboxEnd->parentWidget(), &form.widget);

    // A top widget that already has a name keeps it. The first half showed that an unnamed one
    // gets ControlPanel.
    QWidget named;
    named.setObjectName(QStringLiteral("controlPanel"));
    Ui::ControlPanel ui;
    ui.setupUi(&named);
    QCOMPARE(named.objectName(), QStringLiteral("controlPanel"));
}

void TestControlPanelForm::buttonsAndIcons()
{
    FormFixture form;
    const Ui::ControlPanel &ui = form.ui;
    // The two play buttons toggle, the two single steps repeat while held down, and the two jumps
    // do neither.
    struct Expected { QPushButton *pButton; bool bCheckable; bool bAutoRepeat; };
    const Expected frameButtons[] = {
        {ui.pbtnPlayLoop, true, false}, {ui.pbtnPlayOnce, true, false},
        {ui.pbtnForward, false, true}, {ui.pbtnForwardEnd, false, false},
        {ui.pbtnBackwardEnd, false, false}, {ui.pbtnBackward, false, true}};
    for (const Expected &expected : frameButtons) {
        const QString strName = expected.pButton->objectName();
        QCOMPARE(expected.pButton->isCheckable(), expected.bCheckable);
        QCOMPARE(expected.pButton->autoRepeat(), expected.bAutoRepeat);
        QCOMPARE(expected.pButton->iconSize(), QSize(32, 32));
        QCOMPARE(expected.pButton->size(), QSize(46, 42));
        // A picture missing from the resource list gives an icon without sizes.
        QVERIFY2(expected.pButton->icon().availableSizes() == QList<QSize>{QSize(32, 32)},
                 qPrintable(strName));
        QVERIFY2(!expected.pButton->icon().pixmap(32, 32).isNull(), qPrintable(strName));
    }
    // The two forward buttons sit 50 pixels apart in their frame, which is a 46-pixel button plus
    // a 4-pixel gap.
    QCOMPARE(ui.pbtnForward->pos(), QPoint(10, 0));
    QCOMPARE(ui.pbtnForwardEnd->pos(), QPoint(60, 0));
    QVERIFY(!ui.pbtnFloatControlPanel->isCheckable());
    QCOMPARE(ui.pbtnFloatControlPanel->icon().availableSizes(), QList<QSize>{QSize(10, 10)});
    QCOMPARE(form.widget.windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
    // The window icon is the same picture as the step-back button, since their 32-pixel images
    // compare equal.
    QCOMPARE(form.widget.windowIcon().pixmap(32, 32).toImage(),
             ui.pbtnBackward->icon().pixmap(32, 32).toImage());
    // The program's icon is in this list too, at 16 bits per channel.
    QCOMPARE(QImage(QStringLiteral(":/icons32/images/vlm_icon.png")).format(), QImage::Format_RGBA64);
}

void TestControlPanelForm::palettes_data()
{
    // Each row names a widget, a colour group, a role and the colour expected for that brush.
    QTest::addColumn<QString>("strWidget");
    QTest::addColumn<QPalette::ColorGroup>("group");
    QTest::addColumn<QPalette::ColorRole>("role");
    QTest::addColumn<QColor>("colour");
    const QColor black(0, 0, 0);
    const QColor greyText(106, 104, 100);
    const QColor greyBase(212, 208, 200);
    const QColor green(85, 255, 0);
    // Active and inactive share the coloured text on black. The disabled rows that follow use the
    // grey pair.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QByteArray strGroup = group == QPalette::Active ? "active" : "inactive";
        QTest::newRow("begin text " + strGroup) << "spinboxBegin" << group << QPalette::Text << QColor(85, 170, 255);
        QTest::newRow("begin base " + strGroup) << "spinboxBegin" << group << QPalette::Base << black;
        QTest::newRow("end text " + strGroup) << "spinboxEnd" << group << QPalette::Text << QColor(255, 85, 0);
        QTest::newRow("end base " + strGroup) << "spinboxEnd" << group << QPalette::Base << black;
    }
    QTest::newRow("begin text disabled") << "spinboxBegin" << QPalette::Disabled << QPalette::Text << greyText;
    QTest::newRow("begin base disabled") << "spinboxBegin" << QPalette::Disabled << QPalette::Base << greyBase;
    QTest::newRow("end text disabled") << "spinboxEnd" << QPalette::Disabled << QPalette::Text << greyText;
    QTest::newRow("end base disabled") << "spinboxEnd" << QPalette::Disabled << QPalette::Base << greyBase;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // LCD rows are named by the group's enum number. Light and Window are the same in all
        // three groups.
        const QByteArray strGroup = QByteArray::number(int(group));
        QTest::newRow("lcd light " + strGroup) << "lcdTimePoint" << group << QPalette::Light << green;
        QTest::newRow("lcd window " + strGroup) << "lcdTimePoint" << group << QPalette::Window << black;
    }
}

void TestControlPanelForm::palettes()
{
    QFETCH(QString, strWidget);
    QFETCH(QPalette::ColorGroup, group);
    QFETCH(QPalette::ColorRole, role);
    QFETCH(QColor, colour);
    FormFixture form;
    // findChild searches the whole tree by object name. A null result means the row's name is not
    // in the form.
    const QWidget *pWidget = form.widget.findChild<QWidget *>(strWidget);
    QVERIFY(pWidget);
    const QBrush brush = pWidget->palette().brush(group, role);
    // A solid pattern shows that the form set a plain colour brush for this group and role.
    QCOMPARE(brush.style(), Qt::SolidPattern);
    QCOMPARE(brush.color(), colour);
    // Roles the form does not set stay the application's.
    QCOMPARE(pWidget->palette().color(group, QPalette::Highlight),
             QApplication::palette().color(group, QPalette::Highlight));
}

// What the user sees while the widgets are disabled: green digits on black,
// grey spin box fields.
void TestControlPanelForm::disabledWidgetsPaintTheirPalettes()
{
    FormFixture form;
    // An 8 lights every segment of its digit, so green appears in the grab.
    form.ui.lcdTimePoint->display(8);
    form.widget.show();
    // Grabbing only after the window is exposed means the widgets have been laid out and painted.
    QVERIFY(QTest::qWaitForWindowExposed(&form.widget));
    const QImage lcd = form.ui.lcdTimePoint->grab().toImage();
    // The thresholds are loose: more than 10 green pixels, and black over a quarter of the area,
    // e.g. more than 1250 pixels of a 100 by 50 grab.
    QVERIFY(countPixels(lcd, QColor(85, 255, 0)) > 10);
    QVERIFY(countPixels(lcd, QColor(0, 0, 0)) > lcd.width() * lcd.height() / 4);
    const QImage spin = form.ui.spinboxEnd->grab().toImage();
    // The disabled spin box field is painted in the grey base colour over more than a quarter of
    // its grab.
    QVERIFY(countPixels(spin, QColor(212, 208, 200)) > spin.width() * spin.height() / 4);
}

void TestControlPanelForm::lcdHoldsFourDecimalDigits()
{
    FormFixture form;
    QLCDNumber *pLcd = form.ui.lcdTimePoint;
    // With four digits, 9999 fits and 10000 overflows, as the two checkOverflow calls show.
    QCOMPARE(pLcd->digitCount(), 4);
    QCOMPARE(pLcd->mode(), QLCDNumber::Dec);
    QCOMPARE(pLcd->segmentStyle(), QLCDNumber::Outline);
    QCOMPARE(pLcd->frameShadow(), QFrame::Raised);
    QVERIFY(!pLcd->smallDecimalPoint());
    QVERIFY(pLcd->autoFillBackground());
    QVERIFY(!pLcd->checkOverflow(9999));
    QVERIFY(pLcd->checkOverflow(10000));
    pLcd->display(9999);
    QCOMPARE(pLcd->intValue(), 9999);
}

void TestControlPanelForm::rightToLeftOrderOnScreen_data()
{
    QTest::addColumn<int>("nWidth");
    QTest::newRow("form width") << 471;
    QTest::newRow("wider") << 700;
}

// Reading the button row from the left: spare width, jump to first, step
// back, time, step forward, jump to last, begin over end, loop, once; the
// float button sits at the top right, after the scroll bar.
void TestControlPanelForm::rightToLeftOrderOnScreen()
{
    QFETCH(int, nWidth);
    FormFixture form;
    const Ui::ControlPanel &ui = form.ui;
    // The height stays at the form's 105, so only the width varies across rows.
    form.widget.resize(nWidth, 105);
    form.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form.widget));
    const QWidget *pTop = &form.widget;
    const QWidget *const row[] = {ui.pbtnBackwardEnd, ui.pbtnBackward, ui.lcdTimePoint, ui.pbtnForward,
                                  ui.pbtnForwardEnd, ui.spinboxBegin, ui.pbtnPlayLoop, ui.pbtnPlayOnce};
    // Each control's left edge must lie strictly right of the previous one's. The message names
    // the control that breaks the order.
    for (size_t i = 1; i < std::size(row); ++i)
        QVERIFY2(leftOnForm(row[i - 1], pTop) < leftOnForm(row[i], pTop), qPrintable(row[i]->objectName()));
    // Begin and end share a left edge, and begin lies wholly above end.
    QCOMPARE(leftOnForm(ui.spinboxEnd, pTop), leftOnForm(ui.spinboxBegin, pTop));
    QVERIFY(ui.spinboxBegin->geometry().bottom() < ui.spinboxEnd->geometry().top());
    // The controls are pinned to the right: the spare width is left of them.
    const int nRightOfPlay = nWidth - (leftOnForm(ui.framePlayButtons, pTop) + ui.framePlayButtons->width());
    QCOMPARE(nRightOfPlay, 2);
    // At 700 the backward frame starts at least 2 + 229 = 231 pixels in: the 2-pixel margin plus
    // the width beyond the form's 471.
    QVERIFY(leftOnForm(ui.frameBackwardButtons, pTop) >= 2 + (nWidth - 471));

    QCOMPARE(ui.pbtnFloatControlPanel->size(), QSize(16, 16));
    QCOMPARE(leftOnForm(ui.pbtnFloatControlPanel, pTop) + 16, nWidth - 2);
    QCOMPARE(leftOnForm(ui.horizontalScrollBar, pTop), 2);
    // The scroll bar takes the width less both 2-pixel margins and the 16-pixel float button: 471
    // - 4 - 16 = 451 at the form's width.
    QCOMPARE(ui.horizontalScrollBar->width(), nWidth - 4 - 16);
    // The vertical order is scroll bar, then dataset label, then play frame.
    QVERIFY(ui.lblDataset->geometry().top() > ui.horizontalScrollBar->geometry().bottom());
    QVERIFY(ui.framePlayButtons->geometry().top() > ui.lblDataset->geometry().bottom());
}

void TestControlPanelForm::scrollBarRisesToTheRight()
{
    FormFixture form;
    QScrollBar *pScrollBar = form.ui.horizontalScrollBar;
    // Direction, orientation and appearance are the ordinary ones, so value 0 puts the handle at
    // the left.
    QCOMPARE(pScrollBar->layoutDirection(), Qt::LeftToRight);
    QCOMPARE(pScrollBar->orientation(), Qt::Horizontal);
    QVERIFY(!pScrollBar->invertedAppearance());
    QVERIFY(pScrollBar->invertedControls());
    form.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form.widget));
    // A click 30 pixels in from the right end lands on the groove to the right of the handle. The
    // value moving above 0 shows that higher values lie to the right.
    QTest::mouseClick(pScrollBar, Qt::LeftButton, Qt::NoModifier,
                      QPoint(pScrollBar->width() - 30, pScrollBar->height() / 2));
    QVERIFY(pScrollBar->value() > 0);
}

// QTEST_MAIN creates the application and runs the private slots in their declared order.
QTEST_MAIN(TestControlPanelForm)
#include "test_ControlPanelForm.moc"
