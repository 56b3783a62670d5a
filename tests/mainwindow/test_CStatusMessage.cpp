// Status messages that name a path, in a real main window at the font size
// of QT_FONT_DPI (CTest runs this test at 96 and 192 dpi): a path too long
// for the status bar gives way in its middle, and the verdict at the end of
// the message stays whole inside the area the bar draws its message in.

#include "CProbeWindow.h"
#include "CStatusMessage.h"
#include "CToolBarDrag.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QSizeGrip>
#include <QStatusBar>
#include <QTimer>

#include <memory>

namespace {

const QChar chEllipsis(0x2026);

// What a row writes before it opens its file.
enum class Content { ExampleProject, SmallRoi, Missing, Broken, NotWellFormed };

// The area a main window's status bar draws its message in (it holds no
// widgets of its own): from 6 pixels in on the left to the size grip, or to
// 12 pixels before the right edge without one.
int messageArea(const QStatusBar &bar)
{
    const auto *pGrip = bar.findChild<QSizeGrip *>();
    return (pGrip && pGrip->isVisible() ? pGrip->x() : bar.width() - 12) - 6;
}

// The width of str laid out in bar's font as the bar lays out its message.
int drawnWidth(const QStatusBar &bar, const QString &str)
{
    const QRect room(0, 0, QWIDGETSIZE_MAX, bar.height());
    return bar.fontMetrics().boundingRect(room, Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine, str).width();
}

// The widest single character of str in metrics.
int widestCharacter(const QFontMetrics &metrics, const QString &str)
{
    int nWidest = 0;
    for (const uint nCode : str.toUcs4())
        nWidest = qMax(nWidest, metrics.horizontalAdvance(QString::fromUcs4(&nCode, 1)));
    return nWidest;
}

// The bar shows strPrefix + strPath + strVerdict whole, or, for a message
// too long for its area, shortened in the path's middle no more than it must
// be: prefix and verdict whole, inside the area. Returns early on a failure.
void checkFitted(const QStatusBar &bar, const QString &strPrefix, const QString &strPath,
                 const QString &strVerdict, bool bTooLong)
{
    const QString strMessage = bar.currentMessage();
    const int nArea = messageArea(bar);
    const int nWhole = drawnWidth(bar, strPrefix + strPath + strVerdict);
    const int nShown = drawnWidth(bar, strMessage);
    const QByteArray baWidths = QByteArray::number(nWhole) + " -> " + QByteArray::number(nShown) + " of "
                                + QByteArray::number(nArea) + ": " + strMessage.toUtf8();
    QVERIFY2((nWhole > nArea) == bTooLong, baWidths.constData());
    QVERIFY2(nShown <= nArea, baWidths.constData());
    if (!bTooLong) {
        QCOMPARE(strMessage, strPrefix + strPath + strVerdict);
        return;
    }
    QVERIFY2(strMessage.startsWith(strPrefix) && strMessage.endsWith(strVerdict), baWidths.constData());
    QCOMPARE(strMessage.count(chEllipsis), 1);
    const int nEllipsis = strMessage.indexOf(chEllipsis);
    const QString strHead = strMessage.mid(strPrefix.size(), nEllipsis - strPrefix.size());
    const QString strTail = strMessage.mid(nEllipsis + 1, strMessage.size() - nEllipsis - 1 - strVerdict.size());
    QVERIFY2(!strHead.isEmpty() && strPath.startsWith(strHead), baWidths.constData());
    QVERIFY2(!strTail.isEmpty() && strPath.endsWith(strTail), baWidths.constData());
    // Shortened no more than it must be: one more character would not fit.
    QVERIFY2(nArea - nShown < 2 * widestCharacter(bar.fontMetrics(), strPath), baWidths.constData());
}

// The status bar's timer that takes a message away after its timeout; none
// for a message that stays.
const QTimer *messageTimer(const QStatusBar &bar)
{
    const auto *pTimer = bar.findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
    return pTimer && pTimer->isActive() ? pTimer : nullptr;
}

// A long folder: a message that names it is too long for the bar at any
// width the window has.
QString longFolder()
{
    return QString("2026-11-30_wildtype_series_lightsheet_acquisition/").repeated(4);
}

} // namespace

Q_DECLARE_METATYPE(Content)

class TestCStatusMessage : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> pDir;
    std::unique_ptr<CProbeWindow> pWindow;

    // Writes what content asks for at strFile (its folders created).
    void prepare(const QString &strFile, Content content);

    // Drags the tool bar to strStep's edge, or hides or shows it ("hide"),
    // and waits until the window has its new size.
    void moveToolBar(const QString &strStep);

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openShowsVerdict_data();
    void openShowsVerdict();
    void refitWhenToolBarMoves_data();
    void refitWhenToolBarMoves();
    void refitBringsNothingBack_data();
    void refitBringsNothingBack();
    void narrowestForm_data();
    void narrowestForm();
    void charactersStayWhole_data();
    void charactersStayWhole();
    void messageAreaOfBar_data();
    void messageAreaOfBar();
};

void TestCStatusMessage::initTestCase()
{
    if (!pointer::available())
        QFAIL("needs an X display and xdotool (scripts/test.sh provides both)");
}

void TestCStatusMessage::init()
{
    // A short folder: the short row must fit even at large fonts.
    pDir = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/vlm-XXXXXX");
    QVERIFY(pDir->isValid());
    pWindow = std::make_unique<CProbeWindow>();
    QVERIFY(probe::showExposed(*pWindow));
}

void TestCStatusMessage::cleanup()
{
    pWindow.reset();
    pDir.reset();
}

void TestCStatusMessage::prepare(const QString &strFile, Content content)
{
    const QString strPath = pDir->filePath(strFile);
    QDir().mkpath(QFileInfo(strPath).path());
    switch (content) {
    case Content::ExampleProject:
        probe::copyExample(*pDir, strFile.left(strFile.lastIndexOf('.')));
        break;
    case Content::SmallRoi:
        probe::write(*pDir, strFile, probe::roiText());
        break;
    case Content::Missing:
        break;
    case Content::Broken:
        probe::write(*pDir, strFile, "G 1 0 1 1 1 1\nG 0 0 2 1 1 1\n");
        break;
    case Content::NotWellFormed:
        probe::write(*pDir, strFile, "<project><file type=\"roi\">x.roi</project>");
        break;
    }
}

// The columns of a row that opens a file and names the message it must show.
static void addMessageColumns()
{
    QTest::addColumn<QString>("strFile"); // opened, under the temporary folder
    QTest::addColumn<Content>("content");
    QTest::addColumn<QString>("strPrefix");
    QTest::addColumn<QString>("strShown"); // the path in the message, under the folder
    QTest::addColumn<QString>("strVerdict");
}

void TestCStatusMessage::openShowsVerdict_data()
{
    addMessageColumns();
    QTest::addColumn<bool>("bTooLong"); // the whole message does not fit

    const QString strFolder = longFolder();
    const QString strName = "embryo_" + QString("wildtype_series_lightsheet_acquisition_").repeated(5);
    // With a character beyond the basic plane, two UTF-16 units, at each turn.
    const QString strCjk = QString::fromUtf8("\xe8\x83\x9a\xe8\x83\x8e\xf0\xa0\x80\x80\xe5\x8f\x91\xe8\x82\xb2"
                                             "\xe5\xba\x8f\xe5\x88\x97").repeated(10);
    const QString strLoaded = QStringLiteral(" is Loaded.");
    const QString strFailed = QStringLiteral(" failed.");

    QTest::newRow("long folder, the example project") << strFolder + "embryo.vlm" << Content::ExampleProject
                                                      << "" << strFolder + "embryo" << strLoaded << true;
    QTest::newRow("long name") << "data/" + strName + ".roi" << Content::SmallRoi
                               << "" << "data/" + strName << strLoaded << true;
    QTest::newRow("CJK folder and name") << strCjk.left(18) + "/" + strCjk + ".roi" << Content::SmallRoi
                                         << "" << strCjk.left(18) + "/" + strCjk << strLoaded << true;
    QTest::newRow("long path, missing roi") << strFolder + "gone.roi" << Content::Missing
                                            << "load " << strFolder + "gone.roi" << strFailed << true;
    QTest::newRow("long path, broken roi") << strFolder + "broken.roi" << Content::Broken
                                           << "file:" << strFolder + "broken.roi" << " is broken." << true;
    QTest::newRow("long name, project not well-formed") << strName + ".vlm" << Content::NotWellFormed
                                                        << "load " << strName + ".vlm" << strFailed << true;
    QTest::newRow("short path") << "x.roi" << Content::SmallRoi << "" << "x" << strLoaded << false;
    QTest::newRow("short path, missing roi") << "gone.roi" << Content::Missing
                                             << "load " << "gone.roi" << strFailed << false;
}

void TestCStatusMessage::openShowsVerdict()
{
    QFETCH(QString, strFile);
    QFETCH(Content, content);
    QFETCH(QString, strPrefix);
    QFETCH(QString, strShown);
    QFETCH(QString, strVerdict);
    QFETCH(bool, bTooLong);
    prepare(strFile, content);
    const QString strPath = pDir->filePath(strShown);

    QSignalSpy messages(pWindow.get(), &vlm::frmVelmora::showMessage);
    pWindow->openPath(pDir->filePath(strFile));
    const QStatusBar &bar = *pWindow->statusbar;
    const QString strMessage = bar.currentMessage();
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.at(0).at(0).toString(), strMessage);
    QCOMPARE(messages.at(0).at(1).toInt(), strVerdict == QLatin1String(" is Loaded.") ? 10000 : 0);

    checkFitted(bar, strPrefix, strPath, strVerdict, bTooLong);
}

void TestCStatusMessage::moveToolBar(const QString &strStep)
{
    CProbeWindow &w = *pWindow;
    if (strStep == QLatin1String("hide"))
        w.toolBar->toggleViewAction()->trigger();
    else
        toolbardrag::drag(w, strStep);
    QApplication::processEvents();
    QTRY_COMPARE(w.size(), w.minimumSize());
}

void TestCStatusMessage::refitWhenToolBarMoves_data()
{
    addMessageColumns();
    QTest::addColumn<QStringList>("before"); // tool bar steps before the open
    QTest::addColumn<QStringList>("after"); // and after it

    const QString strFolder = longFolder();
    const struct {
        const char *pName;
        QString strFile;
        Content content;
        QString strPrefix;
        QString strShown;
        QString strVerdict;
    } opens[] = {{"loads", strFolder + "x.roi", Content::SmallRoi, "", strFolder + "x", " is Loaded."},
                 {"fails", strFolder + "gone.roi", Content::Missing, "load ", strFolder + "gone.roi", " failed."}};
    const struct {
        const char *pName;
        QStringList before;
        QStringList after;
    } moves[] = {{"left edge, open, back to the top", {"left"}, {"top"}},
                 {"left edge, open, tool bar hidden", {"left"}, {"hide"}},
                 {"left edge, open, hidden and shown", {"left"}, {"hide", "hide"}},
                 {"open, to the left edge and back", {}, {"left", "top"}}};
    for (const auto &open : opens) {
        for (const auto &move : moves) {
            QTest::addRow("%s: %s", open.pName, move.pName) << open.strFile << open.content << open.strPrefix
                                                            << open.strShown << open.strVerdict << move.before
                                                            << move.after;
        }
    }
}

// The window narrows or widens around the tool bar after an open: the message
// follows its area at once, its verdict whole, for the rest of its time.
void TestCStatusMessage::refitWhenToolBarMoves()
{
    QFETCH(QString, strFile);
    QFETCH(Content, content);
    QFETCH(QString, strPrefix);
    QFETCH(QString, strShown);
    QFETCH(QString, strVerdict);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    CProbeWindow &w = *pWindow;
    w.raise();
    w.activateWindow();
    for (const QString &strStep : before) {
        moveToolBar(strStep);
        if (QTest::currentTestFailed())
            return;
    }
    prepare(strFile, content);
    w.openPath(pDir->filePath(strFile));
    QElapsedTimer sinceOpen;
    sinceOpen.start();
    const QString strPath = pDir->filePath(strShown);
    checkFitted(*w.statusbar, strPrefix, strPath, strVerdict, true);
    // Shown a while before the window changes.
    QTest::qWait(20);
    qint64 nShownFor = 0;
    for (const QString &strStep : after) {
        const int nWidth = w.width();
        nShownFor = sinceOpen.elapsed();
        moveToolBar(strStep);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(w.width() != nWidth);
        checkFitted(*w.statusbar, strPrefix, strPath, strVerdict, true);
        if (QTest::currentTestFailed())
            return;
    }
    // A failure stays; "Loaded" still goes 10 s after the open, not 10 s
    // after the last refit.
    const QTimer *pTimer = messageTimer(*w.statusbar);
    if (strVerdict == QLatin1String(" failed.")) {
        QVERIFY(!pTimer);
        return;
    }
    QVERIFY(pTimer);
    QVERIFY2(pTimer->interval() <= 10000 - nShownFor,
             qPrintable(QStringLiteral("%1 ms left after %2 ms").arg(pTimer->interval()).arg(nShownFor)));
}

void TestCStatusMessage::refitBringsNothingBack_data()
{
    QTest::addColumn<QString>("strReplacement"); // what the bar shows after the open
    QTest::newRow("closed") << "Closed.";
    QTest::newRow("the view's camera distance") << "distance: 1250.0";
    QTest::newRow("timed out") << "";
}

// A message replaced by anyone, or gone after its time, stays replaced when
// the window later narrows or widens.
void TestCStatusMessage::refitBringsNothingBack()
{
    QFETCH(QString, strReplacement);
    CProbeWindow &w = *pWindow;
    w.raise();
    w.activateWindow();
    moveToolBar("left");
    if (QTest::currentTestFailed())
        return;
    prepare(longFolder() + "x.roi", Content::SmallRoi);
    w.openPath(pDir->filePath(longFolder() + "x.roi"));
    if (strReplacement == QLatin1String("Closed."))
        w.slotClose();
    else if (strReplacement.isEmpty())
        w.statusbar->clearMessage(); // what the bar's timer does at the timeout
    else
        emit w.pViewer3D->showMessage(strReplacement, 10000);
    QCOMPARE(w.statusbar->currentMessage(), strReplacement);
    for (const char *pStep : {"top", "hide", "hide"}) {
        moveToolBar(QLatin1String(pStep));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(w.statusbar->currentMessage(), strReplacement);
    }
}

void TestCStatusMessage::narrowestForm_data()
{
    QTest::addColumn<QString>("strError"); // as a reader words it
    QTest::addColumn<QString>("strNarrowest");

    const QString strLong = QString("/data/embryo").repeated(20);
    QTest::newRow("path too long even for one character")
        << "load " + strLong + " failed." << QString("load ") + chEllipsis + " failed.";
    QTest::newRow("verdict words inside the path")
        << "file:/a is broken./b" + strLong + " is broken." << QString("file:") + chEllipsis + " is broken.";
    QTest::newRow("empty path: nothing to shorten") << "load  failed." << "load  failed.";
    QTest::newRow("a text of no path form is kept whole") << "load failed." << "load failed.";
}

// Too narrow for the shortest form: prefix and verdict are never cut, and a
// message without a path is never changed.
void TestCStatusMessage::narrowestForm()
{
    QFETCH(QString, strError);
    QFETCH(QString, strNarrowest);
    const vlm::CStatusMessage message = vlm::CStatusMessage::fromLoaderError(strError);
    QCOMPARE(message.fitted(QFontMetrics(QApplication::font()), 10), strNarrowest);
    QCOMPARE(message.fitted(QFontMetrics(QApplication::font()), QWIDGETSIZE_MAX), strError);
}

void TestCStatusMessage::charactersStayWhole_data()
{
    QTest::addColumn<QString>("strUnit"); // one character as the user sees it
    QTest::newRow("beyond the basic plane") << QString::fromUtf8("\xf0\xa0\x80\x80");
    QTest::newRow("letter and combining accent") << QString::fromUtf8("e\xcc\x81");
}

void TestCStatusMessage::charactersStayWhole()
{
    QFETCH(QString, strUnit);
    const QString strPath = strUnit.repeated(41);
    const vlm::CStatusMessage message = vlm::CStatusMessage::loaded(strPath);
    const QFontMetrics metrics(QApplication::font());
    const int nWhole = metrics.horizontalAdvance(message.text());
    // Widths over a range, so that cuts fall at every place in a character.
    for (int nWidth = nWhole / 4; nWidth < nWhole * 3 / 4; nWidth += 3) {
        const QString strFitted = message.fitted(metrics, nWidth);
        const int nEllipsis = strFitted.indexOf(chEllipsis);
        QVERIFY(nEllipsis >= 0);
        const QString strHead = strFitted.left(nEllipsis);
        const QString strTail = strFitted.mid(nEllipsis + 1).chopped(QStringLiteral(" is Loaded.").size());
        QCOMPARE(strHead, strUnit.repeated(strHead.size() / strUnit.size()));
        QCOMPARE(strTail, strUnit.repeated(strTail.size() / strUnit.size()));
    }
}

void TestCStatusMessage::messageAreaOfBar_data()
{
    QTest::addColumn<bool>("bGrip");
    QTest::addColumn<bool>("bWidgets"); // a normal and a permanent label
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("size grip") << true << false << Qt::LeftToRight;
    QTest::newRow("no size grip") << false << false << Qt::LeftToRight;
    QTest::newRow("permanent widget") << true << true << Qt::LeftToRight;
    QTest::newRow("permanent widget, right to left") << true << true << Qt::RightToLeft;
}

// A bar with widgets of its own, which the main window does not have: the
// message ends before the first permanent one, whatever the normal ones do.
void TestCStatusMessage::messageAreaOfBar()
{
    QFETCH(bool, bGrip);
    QFETCH(bool, bWidgets);
    QFETCH(Qt::LayoutDirection, direction);
    QMainWindow window;
    window.setLayoutDirection(direction);
    QStatusBar &bar = *window.statusBar();
    bar.setSizeGripEnabled(bGrip);
    QLabel *pNormal = nullptr;
    QLabel *pPermanent = nullptr;
    if (bWidgets) {
        pNormal = new QLabel(QStringLiteral("normal"));
        bar.addWidget(pNormal);
        pPermanent = new QLabel(QStringLiteral("permanent"));
        bar.addPermanentWidget(pPermanent);
        bar.addPermanentWidget(new QLabel(QStringLiteral("second")));
    }
    window.resize(500, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!bWidgets || pNormal->isVisible());

    const auto *pGrip = bar.findChild<QSizeGrip *>();
    QCOMPARE(pGrip && pGrip->isVisible(), bGrip);
    int nLeft = 6;
    int nRight = bar.width() - 12;
    if (direction == Qt::LeftToRight) {
        nRight = bWidgets ? pPermanent->x() - 2 : bGrip ? pGrip->x() : nRight;
    } else {
        nLeft = bWidgets ? pPermanent->geometry().right() + 3 : nLeft;
    }
    QCOMPARE(vlm::messageAreaWidth(bar), nRight - nLeft);
}

QTEST_MAIN(TestCStatusMessage)
#include "test_CStatusMessage.moc"
