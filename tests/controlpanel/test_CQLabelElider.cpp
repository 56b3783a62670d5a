// The dataset label's tool tip: the whole name, wrapped into lines where it
// is wider than the free area of the screen it shows on, every letter kept.

#include "PanelTestHelpers.h"
#include "ShortenedName.h"
#include "CQLabelElider.h"
#include "dlgControlPanel.h"
#include "wdtControlPanel.h"

#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

QString repeatedTo(const QString &strPart, int nLength)
{
    return strPart.repeated(nLength / strPart.size() + 1).left(nLength);
}

// A dated, descriptive microscopy file name of 240 letters: no space, but
// "_" and "-" all along.
QString describedName()
{
    return repeatedTo(QStringLiteral("2026-12-17_embryo_wildtype_lightsheet_series_"), 240);
}

// 230 letters of words.
QString spacedName()
{
    return QStringLiteral("embryo wildtype series ").repeated(10);
}

// A panel as the main window docks it, in a window of its own, or the
// floating panel in its tool window; shown, and named strName.
struct ShownPanel
{
    std::unique_ptr<QWidget> pWindow;
    wdtControlPanel *pPanel = nullptr;

    ShownPanel(bool bFloating, const QString &strName)
    {
        if (bFloating) {
            auto *pDialog = new vlm::dlgControlPanel;
            pPanel = pDialog->pControlPanel;
            pWindow.reset(pDialog);
        } else {
            pWindow = std::make_unique<QWidget>();
            pPanel = new wdtControlPanel(pWindow.get());
            (new QVBoxLayout(pWindow.get()))->addWidget(pPanel);
            pWindow->setFixedWidth(602);
        }
        load(*pPanel, 150);
        pPanel->setDatasetName(strName.toLocal8Bit().toStdString());
        pWindow->show();
    }
    QLabel &label() const { return *pPanel->lblDataset; }
};

// Every line but the last ends with one of the characters in strAfter.
bool brokenAfter(const QStringList &lines, const QString &strAfter)
{
    for (int n = 0; n + 1 < lines.size(); ++n) {
        if (!strAfter.contains(lines.at(n).right(1)))
            return false;
    }
    return true;
}

// The screens, narrowest first.
QList<QScreen *> screensByWidth()
{
    QList<QScreen *> screens = QGuiApplication::screens();
    std::sort(screens.begin(), screens.end(),
              [](const QScreen *a, const QScreen *b) { return a->geometry().width() < b->geometry().width(); });
    return screens;
}

} // namespace

class TestCQLabelElider : public QObject
{
    Q_OBJECT

private slots:
    void wrappedLines_data();
    void wrappedLines();
    void toolTipInsideTheScreen_data();
    void toolTipInsideTheScreen();
    void toolTipOnTheOtherMonitor();
};

void TestCQLabelElider::wrappedLines_data()
{
    QTest::addColumn<QString>("str");
    QTest::addColumn<QString>("strRoom"); // a text exactly as wide as the room
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("fits: one line") << "embryo_01" << "embryo_01" << QStringList{"embryo_01"};
    QTest::newRow("no character to break after: between letters")
        << "abcdefghijkl" << "abcdefgh" << QStringList{"abcdefgh", "ijkl"};
    for (const QString &strAfter : QStringList{" ", "_", "-", "."}) {
        QTest::addRow("after \"%s\" near the end", qPrintable(strAfter))
            << "abcdefg" + strAfter + "hijkl" << "abcdefg" + strAfter + "hi"
            << QStringList{"abcdefg" + strAfter, "hijkl"};
    }
    QTest::newRow("the last of two") << "ab_cdefg_hijk" << "ab_cdefg_hi" << QStringList{"ab_cdefg_", "hijk"};
    QTest::newRow("one early in the line: between letters")
        << "ab_cdefghijklmno" << "ab_cdefghij" << QStringList{"ab_cdefghij", "klmno"};
    QTest::newRow("a run of spaces kept") << "abcdefg   hij" << "abcdefg   h" << QStringList{"abcdefg   ", "hij"};
    const QString accented = QString::fromUtf8("e\xcc\x81");
    QTest::newRow("an accent stays with its letter")
        << accented.repeated(8) << accented.repeated(3)
        << QStringList{accented.repeated(3), accented.repeated(3), accented.repeated(2)};
    const QString scientist = QString::fromUtf8("\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x94\xac");
    QTest::newRow("an emoji sequence stays whole")
        << scientist.repeated(4) << scientist.repeated(2) << QStringList{scientist.repeated(2), scientist.repeated(2)};
    const QString syllable = QString::fromUtf8("\xe1\x84\x80\xe1\x85\xa1\xe1\x86\xa8");
    QTest::newRow("a Hangul syllable of letters stays whole")
        << syllable.repeated(4) << syllable.repeated(2) << QStringList{syllable.repeated(2), syllable.repeated(2)};
    QTest::newRow("letters wider than the room: one on each line") << "abc" << "" << QStringList{"a", "b", "c"};
    QTest::newRow("empty: no line") << "" << "abc" << QStringList();
}

void TestCQLabelElider::wrappedLines()
{
    QFETCH(QString, str);
    QFETCH(QString, strRoom);
    QFETCH(QStringList, expected);
    const QFontMetricsF metrics(QApplication::font());
    QCOMPARE(vlm::wrappedLines(str, metrics, metrics.horizontalAdvance(strRoom)), expected);
}

void TestCQLabelElider::toolTipInsideTheScreen_data()
{
    QTest::addColumn<bool>("bFloating");
    QTest::addColumn<QString>("strName");
    QTest::addColumn<QString>("strBreaksAfter"); // where its lines end; empty: anywhere
    for (const bool bFloating : {false, true}) {
        const char *pPanel = bFloating ? "floating" : "docked";
        QTest::addRow("%s, 240 letters with \"_\" and \"-\"", pPanel) << bFloating << describedName() << "_-";
        QTest::addRow("%s, 230 letters with spaces", pPanel) << bFloating << spacedName() << " ";
        QTest::addRow("%s, 236 letters", pPanel) << bFloating << shortenedname::asciiName() << "";
        QTest::addRow("%s, 80 CJK letters", pPanel) << bFloating << shortenedname::cjkName() << "";
    }
}

// The real tool tip over the shown label: every letter of the name in
// order, inside the screen; a long name in several lines, ending where a
// name reads well broken where it has such places.
void TestCQLabelElider::toolTipInsideTheScreen()
{
    QFETCH(bool, bFloating);
    QFETCH(QString, strName);
    QFETCH(QString, strBreaksAfter);
    const ShownPanel shown(bFloating, strName);
    QVERIFY(QTest::qWaitForWindowExposed(shown.pWindow.get()));
    shortenedname::checkShortened(shown.label(), strName);
    if (QTest::currentTestFailed())
        return;
    const shortenedname::ShownToolTip tip = shortenedname::shownToolTip(shown.label());
    const QFontMetricsF metrics(QToolTip::font(), &shown.label());
    const bool bWiderThanTheScreen = metrics.horizontalAdvance(strName) > tip.pScreen->availableGeometry().width();
    QCOMPARE(tip.lines.size() > 1, bWiderThanTheScreen);
    if (!strBreaksAfter.isEmpty())
        QVERIFY2(brokenAfter(tip.lines, strBreaksAfter), qPrintable(tip.lines.join('|')));
}

// A name that fits one line on the wider monitor only: the tool tip that a
// hover brings up is wrapped for the monitor the label is on now.
void TestCQLabelElider::toolTipOnTheOtherMonitor()
{
    const QList<QScreen *> screens = screensByWidth();
    if (screens.size() < 2)
        QSKIP("needs two monitors");
    const QFontMetricsF metrics(QToolTip::font());
    const QRect narrow = screens.first()->availableGeometry();
    const QString strPart = QStringLiteral("embryo_");
    const QString strName = repeatedTo(strPart, qCeil(1.2 * narrow.width() * strPart.size() / metrics.horizontalAdvance(strPart)));
    QVERIFY(metrics.horizontalAdvance(strName) < screens.last()->availableGeometry().width() - 20);

    ShownPanel shown(true, strName);
    shown.pWindow->move(narrow.topLeft());
    QVERIFY(QTest::qWaitForWindowExposed(shown.pWindow.get()));
    QTRY_COMPARE(shown.pWindow->screen(), screens.first());
    shortenedname::ShownToolTip tip = shortenedname::hoveredToolTip(shown.label());
    shortenedname::checkToolTip(tip, strName);
    QCOMPARE(tip.pScreen, screens.first());
    QCOMPARE(tip.lines.size(), 2);

    shown.pWindow->move(screens.last()->availableGeometry().topLeft() + QPoint(40, 40));
    QTRY_COMPARE(shown.pWindow->screen(), screens.last());
    tip = shortenedname::hoveredToolTip(shown.label());
    shortenedname::checkToolTip(tip, strName);
    QCOMPARE(tip.pScreen, screens.last());
    QCOMPARE(tip.lines, QStringList(strName));
}

QTEST_MAIN(TestCQLabelElider)
#include "test_CQLabelElider.moc"
