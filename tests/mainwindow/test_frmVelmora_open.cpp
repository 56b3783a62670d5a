// Opening and closing data in a real main window: the sibling-file rules,
// project files, every failure message, the early returns, playback across an
// open, the real file dialog, and the example data end to end.

#include "CProbeWindow.h"

#include "PanelTestHelpers.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>

#include <memory>

class TestFrmVelmoraOpen : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> pDir;
    std::unique_ptr<CProbeWindow> pWindow;

    QString path(const QString &strName) const { return pDir->filePath(strName); }
    // Writes the standard ten time points as x.roi, x.lng ("L" names) and x.nlng ("N" names).
    void writeFiles(const QStringList &names);
    // Opens path(strName) and checks that it succeeded.
    void openGood(const QString &strName);
    // The last status message and its timeout, checked to be the only one since spy was made.
    static void checkOnlyMessage(const QSignalSpy &spy, const QString &strText, int nTimeout);
    void checkEmptyAndDisabled();
    // The state that Close leaves: no data anywhere, both panels reset with
    // no playback and no pressed play button, "&Close" disabled.
    void checkNoData();
    // Opens x.roi, shows time point 4, sets begin 3 and end 8 in the floating
    // panel and starts a looped playback in the embedded one.
    void openAndPlay();

private slots:
    void init();
    void cleanup();

    void siblingRules_data();
    void siblingRules();
    void loadedMessageLabelsAndRange();
    void reopenStillSendsTimePointOne();
    void loadWithoutTimePoints();
    void earlyReturnsChangeNothing_data();
    void earlyReturnsChangeNothing();
    void failures_data();
    void failures();
    void reopenWithFewerTimePoints();
    void projectFileDropsFolders();
    void pathBeyondLatin1();
    void successfulOpenKeepsPlaying_data();
    void successfulOpenKeepsPlaying();
    void closeReturnsToNoData_data();
    void closeReturnsToNoData();
    void realFileDialog_data();
    void realFileDialog();
    void fileDialogListsOnlyReadNames();
    void exampleProjectPlaysAndDraws();
};

void TestFrmVelmoraOpen::init()
{
    pDir = std::make_unique<QTemporaryDir>();
    QVERIFY(pDir->isValid());
    pWindow = std::make_unique<CProbeWindow>();
    QVERIFY(probe::showExposed(*pWindow));
}

void TestFrmVelmoraOpen::cleanup()
{
    pWindow.reset();
    pDir.reset();
}

void TestFrmVelmoraOpen::writeFiles(const QStringList &names)
{
    for (const QString &strName : names) {
        const QString strExtension = QFileInfo(strName).suffix();
        const QByteArray text = strExtension == QLatin1String("roi") ? probe::roiText()
                              : strExtension == QLatin1String("nlng") ? probe::lineageText("N")
                                                                      : probe::lineageText("L");
        probe::write(*pDir, strName, text);
    }
}

void TestFrmVelmoraOpen::openGood(const QString &strName)
{
    pWindow->openPath(path(strName));
    QVERIFY(pWindow->pDataSet);
    QVERIFY2(pWindow->actionClose->isEnabled(), qPrintable(pWindow->statusbar->currentMessage()));
}

void TestFrmVelmoraOpen::checkOnlyMessage(const QSignalSpy &spy, const QString &strText, int nTimeout)
{
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), strText);
    QCOMPARE(spy.at(0).at(1).toInt(), nTimeout);
}

void TestFrmVelmoraOpen::checkEmptyAndDisabled()
{
    CProbeWindow &w = *pWindow;
    QVERIFY(w.pDataSet);
    QCOMPARE(w.pDataSet->timePointCount(), 0);
    QVERIFY(w.pDataSet->lstCell.empty());
    QVERIFY(!w.actionMoveForward->isEnabled());
    QVERIFY(!w.actionViewOutline->isEnabled());
    QVERIFY(!w.actionResetView->isEnabled());
    QVERIFY(!w.controlPanel->pbtnForward->isEnabled());
    QVERIFY(!w.pFloatingControlPanel->pbtnForward->isEnabled());
}

void TestFrmVelmoraOpen::checkNoData()
{
    checkEmptyAndDisabled();
    CProbeWindow &w = *pWindow;
    QVERIFY(!w.pViewer3D->pDataSet);
    QCOMPARE(w.nCurrentTimePoint, 0);
    QCOMPARE(CViewState::timePoint(*w.pViewer3D), 0);
    QVERIFY(!w.actionClose->isEnabled());
    for (wdtControlPanel *pPanel : {w.controlPanel, w.pFloatingControlPanel}) {
        QCOMPARE(pPanel->lblDataset->text(), QString());
        QCOMPARE(pPanel->lcdTimePoint->intValue(), 0);
        QCOMPARE(pPanel->horizontalScrollBar->maximum(), 0);
        QCOMPARE(pPanel->spinboxEnd->value(), 0);
        QVERIFY(!pPanel->pbtnPlayLoop->isChecked() && !pPanel->pbtnPlayOnce->isChecked());
        QVERIFY(!playing(*pPanel));
    }
}

void TestFrmVelmoraOpen::openAndPlay()
{
    writeFiles({"x.roi"});
    openGood("x.roi");
    CProbeWindow &w = *pWindow;
    w.slotTimePointChanged(4);
    w.pFloatingControlPanel->spinboxEnd->setValue(8);
    w.pFloatingControlPanel->spinboxBegin->setValue(3);
    QTest::mouseClick(w.controlPanel->pbtnPlayLoop, Qt::LeftButton);
    QVERIFY(playing(*w.controlPanel));
    QVERIFY(w.pFloatingControlPanel->pbtnPlayLoop->isChecked());
}

void TestFrmVelmoraOpen::siblingRules_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("strChosen");
    QTest::addColumn<bool>("bOutline"); // the ".roi" file was read
    QTest::addColumn<QString>("strName"); // first name: N from .nlng, L from .lng, "" from neither

    const QStringList all = {"x.roi", "x.lng", "x.nlng"};
    QTest::newRow("roi beside nlng and lng") << all << "x.roi" << true << "N1";
    QTest::newRow("roi beside lng") << QStringList({"x.roi", "x.lng"}) << "x.roi" << true << "L1";
    QTest::newRow("roi alone") << QStringList({"x.roi"}) << "x.roi" << true << "";
    QTest::newRow("lng beside roi") << QStringList({"x.roi", "x.lng"}) << "x.lng" << true << "L1";
    QTest::newRow("nlng beside all") << all << "x.nlng" << true << "N1";
    QTest::newRow("lng alone, nlng ignored") << QStringList({"x.lng", "x.nlng"}) << "x.lng" << false << "L1";
    QTest::newRow("nlng alone, lng ignored") << QStringList({"x.lng", "x.nlng"}) << "x.nlng" << false << "N1";
}

void TestFrmVelmoraOpen::siblingRules()
{
    QFETCH(QStringList, files);
    QFETCH(QString, strChosen);
    QFETCH(bool, bOutline);
    QFETCH(QString, strName);
    writeFiles(files);
    openGood(strChosen);
    const vlm::CDataSet &data = *pWindow->pDataSet;
    QCOMPARE(data.bOutline, bOutline);
    QCOMPARE(data.bLineage, !strName.isEmpty());
    QCOMPARE(QString::fromStdString(probe::firstName(data)), strName);
    QCOMPARE(data.timePointCount(), 10);
}

// What a successful open shows; beside an x.nlng that is there but cannot be
// read, which counts as absent.
void TestFrmVelmoraOpen::loadedMessageLabelsAndRange()
{
    writeFiles({"x.roi", "x.lng"});
    // A dangling link is a name that cannot be read even by root.
    QVERIFY(QFile::link(path("missing-target"), path("x.nlng")));
    QSignalSpy messages(pWindow.get(), &vlm::frmVelmora::showMessage);
    QSignalSpy timePoints(pWindow.get(), &vlm::frmVelmora::timePointChanged);
    openGood("x.roi");
    CProbeWindow &w = *pWindow;
    QCOMPARE(QString::fromStdString(probe::firstName(*w.pDataSet)), QStringLiteral("L1"));
    checkOnlyMessage(messages, path("x") + " is Loaded.", 10000);
    QCOMPARE(w.statusbar->currentMessage(), path("x") + " is Loaded.");
    // The open sends 1 itself; the view's echo then brings the window to 1.
    QCOMPARE(timePoints.count(), 2);
    QCOMPARE(timePoints.at(0).at(0).toInt(), 1);
    QCOMPARE(timePoints.at(1).at(0).toInt(), 1);
    QCOMPARE(w.nCurrentTimePoint, 1);
    QCOMPARE(CViewState::timePoint(*w.pViewer3D), 1);
    QCOMPARE(w.pViewer3D->pDataSet, w.pDataSet);
    for (wdtControlPanel *pPanel : {w.controlPanel, w.pFloatingControlPanel}) {
        QCOMPARE(pPanel->lblDataset->text(), QStringLiteral("x"));
        QCOMPARE(pPanel->horizontalScrollBar->minimum(), 1);
        QCOMPARE(pPanel->horizontalScrollBar->maximum(), 10);
        QCOMPARE(pPanel->lcdTimePoint->intValue(), 1);
    }
}

void TestFrmVelmoraOpen::reopenStillSendsTimePointOne()
{
    writeFiles({"x.roi"});
    openGood("x.roi");
    QSignalSpy timePoints(pWindow.get(), &vlm::frmVelmora::timePointChanged);
    openGood("x.roi");
    QCOMPARE(timePoints.count(), 1);
    QCOMPARE(timePoints.at(0).at(0).toInt(), 1);
}

void TestFrmVelmoraOpen::loadWithoutTimePoints()
{
    probe::write(*pDir, "empty.roi", "");
    QSignalSpy timePoints(pWindow.get(), &vlm::frmVelmora::timePointChanged);
    openGood("empty.roi");
    QCOMPARE(pWindow->pDataSet->timePointCount(), 0);
    // The panels' new range sends values of its own; 1 goes out all the same.
    QVERIFY(timePoints.contains(QVariantList({1})));
    QCOMPARE(pWindow->nCurrentTimePoint, 1);
    QCOMPARE(pWindow->controlPanel->horizontalScrollBar->maximum(), 0);
    QCOMPARE(pWindow->controlPanel->lcdTimePoint->intValue(), 0);
}

void TestFrmVelmoraOpen::earlyReturnsChangeNothing_data()
{
    QTest::addColumn<QString>("strName");
    QTest::newRow("cancelled") << "";
    QTest::newRow("no dot anywhere") << "noextension";
    QTest::newRow("ends with a dot") << "x.";
    QTest::newRow("upper-case ROI") << "x.ROI";
    QTest::newRow("dot only in a folder name") << "a.b/file";
    QTest::newRow("extension it does not read") << "notes.txt";
}

void TestFrmVelmoraOpen::earlyReturnsChangeNothing()
{
    QFETCH(QString, strName);
    const QString strChosen = strName.isEmpty() ? QString() : path(strName);
    QCOMPARE(strChosen.count(QLatin1Char('.')), strName.count(QLatin1Char('.')));
    CProbeWindow &w = *pWindow;
    if (!strName.isEmpty())
        probe::write(*pDir, strName, probe::roiText());
    // Before any data the dataset is not even created.
    w.openPath(strChosen);
    QVERIFY(!w.pDataSet);

    writeFiles({"x.roi"});
    openGood("x.roi");
    QSignalSpy messages(&w, &vlm::frmVelmora::showMessage);
    w.openPath(strChosen);
    QCOMPARE(messages.count(), 0);
    QCOMPARE(w.pDataSet->timePointCount(), 10);
    QVERIFY(w.actionMoveForward->isEnabled());
    QVERIFY(w.actionClose->isEnabled());
    QVERIFY(w.controlPanel->pbtnForward->isEnabled());
    QCOMPARE(w.controlPanel->lblDataset->text(), QStringLiteral("x"));
}

void TestFrmVelmoraOpen::failures_data()
{
    QTest::addColumn<QString>("strProject"); // the .vlm text, or empty for a data file
    QTest::addColumn<QString>("strChosen");
    QTest::addColumn<QString>("strMessage"); // with <dir> for the folder

    QTest::newRow("missing roi") << "" << "gone.roi" << "load <dir>/gone.roi failed.";
    QTest::newRow("missing lng") << "" << "gone.lng" << "load <dir>/gone.lng failed.";
    QTest::newRow("broken roi") << "" << "broken.roi" << "file:<dir>/broken.roi is broken.";
    QTest::newRow("broken sibling lineage") << "" << "bad.roi" << "file:<dir>/bad.lng is broken.";
    QTest::newRow("vlm not well-formed") << "<project><file type=\"roi\">x.roi</project>"
                                         << "p.vlm" << "load <dir>/p.vlm failed.";
    QTest::newRow("vlm empty") << " " << "p.vlm" << "load <dir>/p.vlm failed.";
    QTest::newRow("vlm missing") << "" << "gone.vlm" << "load <dir>/gone.vlm failed.";
    QTest::newRow("vlm without lineage entry") << "<p><file type=\"roi\">x.roi</file></p>"
                                               << "p.vlm" << "load <dir>/p.vlm failed.";
    QTest::newRow("vlm without roi entry") << "<p><file type=\"lineage\">x.lng</file></p>"
                                           << "p.vlm" << "load <dir>/p.vlm failed.";
    QTest::newRow("vlm without entries") << "<project/>" << "p.vlm" << "load <dir>/p.vlm failed.";
    QTest::newRow("vlm entry names a folder") << "<p><file type=\"roi\">x.roi</file><file type=\"lineage\">sub/</file></p>"
                                              << "p.vlm" << "load <dir>/p.vlm failed.";
    QTest::newRow("vlm names a missing file") << "<p><file type=\"roi\">x.roi</file><file type=\"lineage\">y.lng</file></p>"
                                              << "p.vlm" << "load <dir>/y.lng failed.";
}

void TestFrmVelmoraOpen::failures()
{
    QFETCH(QString, strProject);
    QFETCH(QString, strChosen);
    QFETCH(QString, strMessage);
    writeFiles({"x.roi", "x.lng"});
    probe::write(*pDir, "broken.roi", "G 1 0 1 1 1 1\nG 0 0 2 1 1 1\n");
    probe::write(*pDir, "bad.roi", probe::roiText());
    probe::write(*pDir, "bad.lng", "1 0 1 9 9 9 P\n");
    if (!strProject.isEmpty())
        probe::write(*pDir, strChosen, strProject.toUtf8());

    // Before any data, and after data with a playback running: either way the
    // window ends as Close leaves it, with the failure in the status bar.
    for (const bool bAfterData : {false, true}) {
        if (bAfterData)
            openAndPlay();
        QSignalSpy messages(pWindow.get(), &vlm::frmVelmora::showMessage);
        pWindow->openPath(path(strChosen));
        const QString strExpected = QString(strMessage).replace("<dir>", pDir->path());
        checkOnlyMessage(messages, strExpected, 0);
        QCOMPARE(pWindow->statusbar->currentMessage(), strExpected);
        checkNoData();
    }
}

// Begin, end and the scroll bar set beyond the new range in the floating
// panel: both panels end at the new file's 1..N.
void TestFrmVelmoraOpen::reopenWithFewerTimePoints()
{
    writeFiles({"x.roi"});
    probe::write(*pDir, "short.roi", probe::roiText(3));
    openGood("x.roi");
    CProbeWindow &w = *pWindow;
    w.pFloatingControlPanel->spinboxBegin->setValue(6);
    w.pFloatingControlPanel->spinboxEnd->setValue(9);
    w.pFloatingControlPanel->horizontalScrollBar->setValue(8);
    QCOMPARE(w.nCurrentTimePoint, 8);
    openGood("short.roi");
    QCOMPARE(w.nCurrentTimePoint, 1);
    for (wdtControlPanel *pPanel : {w.controlPanel, w.pFloatingControlPanel}) {
        QCOMPARE(pPanel->horizontalScrollBar->minimum(), 1);
        QCOMPARE(pPanel->horizontalScrollBar->maximum(), 3);
        QCOMPARE(pPanel->horizontalScrollBar->value(), 1);
        QCOMPARE(pPanel->lcdTimePoint->intValue(), 1);
        QCOMPARE(pPanel->spinboxBegin->value(), 1);
        QCOMPARE(pPanel->spinboxEnd->value(), 3);
        QCOMPARE(pPanel->spinboxBegin->maximum(), 3);
        QCOMPARE(pPanel->spinboxEnd->minimum(), 1);
    }
}

void TestFrmVelmoraOpen::projectFileDropsFolders()
{
    probe::write(*pDir, "a.roi", probe::roiText(3));
    probe::write(*pDir, "sub/a.roi", probe::roiText(7));
    probe::write(*pDir, "b.lng", probe::lineageText("B", 3));
    probe::write(*pDir, "p.vlm",
                 "<?xml version=\"1.0\"?>\n<project>\n <files>\n"
                 "  <file type=\"roi\"> sub/a.roi </file>\n"
                 "  <file type=\"lineage\">\n\tb.lng\n  </file>\n </files>\n</project>\n");
    QSignalSpy messages(pWindow.get(), &vlm::frmVelmora::showMessage);
    openGood("p.vlm");
    const vlm::CDataSet &data = *pWindow->pDataSet;
    QCOMPARE(data.timePointCount(), 3); // a.roi beside the project, not sub/a.roi
    QVERIFY(data.bOutline && data.bLineage && data.bName);
    QCOMPARE(QString::fromStdString(probe::firstName(data)), QStringLiteral("B1"));
    checkOnlyMessage(messages, path("p") + " is Loaded.", 10000);
    QCOMPARE(pWindow->controlPanel->lblDataset->text(), QStringLiteral("p"));
}

// The loader gets the 8-bit form of the path; the user still sees it, and the
// file's name in both panels' label, as chosen.
void TestFrmVelmoraOpen::pathBeyondLatin1()
{
    const QString strFolder = QString::fromUtf8("Zelle \xe2\x82\xac \xe7\xb4\xb0\xe8\x83\x9e");
    const QString strFile = QString::fromUtf8("\xe8\x83\x9a\xce\xb1");
    writeFiles({strFolder + "/" + strFile + ".roi", strFolder + "/" + strFile + ".nlng"});
    QSignalSpy messages(pWindow.get(), &vlm::frmVelmora::showMessage);
    openGood(strFolder + "/" + strFile + ".roi");
    QCOMPARE(QString::fromStdString(probe::firstName(*pWindow->pDataSet)), QStringLiteral("N1"));
    checkOnlyMessage(messages, path(strFolder + "/" + strFile) + " is Loaded.", 10000);
    for (wdtControlPanel *pPanel : {pWindow->controlPanel, pWindow->pFloatingControlPanel})
        QCOMPARE(pPanel->lblDataset->text(), strFile);

    messages.clear();
    pWindow->openPath(path(strFolder + "/gone.roi"));
    checkOnlyMessage(messages, "load " + path(strFolder + "/gone.roi") + " failed.", 0);
}

void TestFrmVelmoraOpen::successfulOpenKeepsPlaying_data()
{
    QTest::addColumn<bool>("bPlayLoop");
    QTest::addColumn<bool>("bFloating"); // started and clicked in the floating panel
    QTest::newRow("loop, embedded panel") << true << false;
    QTest::newRow("loop, floating panel") << true << true;
    QTest::newRow("once, embedded panel") << false << false;
    QTest::newRow("once, floating panel") << false << true;
}

// An open leaves a running playback alone, and both panels' play buttons
// tell the truth after it: the pressed one plays and the other is disabled;
// one click stops, the next click starts the other mode.
void TestFrmVelmoraOpen::successfulOpenKeepsPlaying()
{
    QFETCH(bool, bPlayLoop);
    QFETCH(bool, bFloating);
    writeFiles({"x.roi"});
    openGood("x.roi");
    CProbeWindow &w = *pWindow;
    if (bFloating) {
        w.actionFloatControlpanel->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(w.pDlgControlPanel));
    }
    wdtControlPanel *const pPanel = bFloating ? w.pFloatingControlPanel : w.controlPanel;
    const auto pressed = [bPlayLoop](wdtControlPanel *p) { return playButton(*p, bPlayLoop); };
    const auto other = [bPlayLoop](wdtControlPanel *p) { return partnerButton(*p, bPlayLoop); };
    QTest::mouseClick(pressed(pPanel), Qt::LeftButton);
    QVERIFY(playing(*pPanel));

    w.openPath(path("x.roi"));
    const int nAfterOpen = w.nCurrentTimePoint;
    QTRY_VERIFY_WITH_TIMEOUT(w.nCurrentTimePoint > nAfterOpen, 2000);
    QCOMPARE(CViewState::timePoint(*w.pViewer3D), w.nCurrentTimePoint);
    for (wdtControlPanel *p : {w.controlPanel, w.pFloatingControlPanel}) {
        QVERIFY(pressed(p)->isChecked() && pressed(p)->isEnabled());
        QVERIFY(!other(p)->isChecked() && !other(p)->isEnabled());
    }

    QTest::mouseClick(pressed(pPanel), Qt::LeftButton);
    for (wdtControlPanel *p : {w.controlPanel, w.pFloatingControlPanel}) {
        QVERIFY(!pressed(p)->isChecked() && !other(p)->isChecked());
        QVERIFY(pressed(p)->isEnabled() && other(p)->isEnabled());
        QVERIFY(!playing(*p));
    }
    QTest::mouseClick(other(pPanel), Qt::LeftButton);
    QVERIFY(playing(*pPanel));
    QCOMPARE(w.nCurrentTimePoint, 1);
    for (wdtControlPanel *p : {w.controlPanel, w.pFloatingControlPanel}) {
        QVERIFY(other(p)->isChecked() && !pressed(p)->isEnabled());
        QVERIFY(!pressed(p)->isChecked());
    }
}

void TestFrmVelmoraOpen::closeReturnsToNoData_data()
{
    QTest::addColumn<bool>("bPlayInFloatingPanel");
    QTest::newRow("playing in the embedded panel") << false;
    QTest::newRow("playing in the floating panel") << true;
}

void TestFrmVelmoraOpen::closeReturnsToNoData()
{
    QFETCH(bool, bPlayInFloatingPanel);
    writeFiles({"x.roi", "x.lng"});
    openGood("x.roi");
    CProbeWindow &w = *pWindow;
    w.slotTimePointChanged(5);
    wdtControlPanel *const pPlaying = bPlayInFloatingPanel ? w.pFloatingControlPanel : w.controlPanel;
    pPlaying->pbtnPlayOnce->click();
    QVERIFY(playing(*pPlaying));
    QSignalSpy messages(&w, &vlm::frmVelmora::showMessage);
    w.actionClose->trigger();

    checkOnlyMessage(messages, QStringLiteral("Closed."), 10000);
    checkNoData();
    QVERIFY(!w.pDataSet->bLineage && !w.pDataSet->bOutline);
    // Playback stopped: nothing moves any more.
    QTest::qWait(700);
    QCOMPARE(w.nCurrentTimePoint, 0);

    // The next open starts with both play buttons up: one click plays.
    openGood("x.roi");
    pPlaying->pbtnPlayOnce->click();
    QVERIFY(pPlaying->pbtnPlayOnce->isChecked());
    QVERIFY(playing(*pPlaying));
}

void TestFrmVelmoraOpen::realFileDialog_data()
{
    QTest::addColumn<bool>("bAccept");
    QTest::newRow("typed and accepted") << true;
    QTest::newRow("cancelled") << false;
}

// Through the action and the real dialog: the path is typed into its file
// name field (a ".nlng" name, which the filter does not offer, still counts).
void TestFrmVelmoraOpen::realFileDialog()
{
    QFETCH(bool, bAccept);
    writeFiles({"x.roi", "x.nlng"});
    QString strCaption;
    QString strFilter;
    QTimer::singleShot(200, this, [&]() {
        auto *pDialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!pDialog)
            return;
        strCaption = pDialog->windowTitle();
        strFilter = pDialog->nameFilters().join(";;");
        if (!bAccept) {
            pDialog->reject();
            return;
        }
        auto *pEdit = pDialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(pEdit);
        pEdit->setText(path("x.nlng"));
        QTest::keyClick(pEdit, Qt::Key_Return);
    });
    QSignalSpy messages(pWindow.get(), &vlm::frmVelmora::showMessage);
    pWindow->actionOpen_from_file->trigger();
    QCOMPARE(strCaption, QStringLiteral("Open file"));
    QCOMPARE(strFilter, QStringLiteral("roi or lng or vlm file (*.roi *.lng *.vlm)"));
    if (!bAccept) {
        QCOMPARE(messages.count(), 0);
        QVERIFY(!pWindow->pDataSet);
        return;
    }
    checkOnlyMessage(messages, path("x") + " is Loaded.", 10000);
    QCOMPARE(QString::fromStdString(probe::firstName(*pWindow->pDataSet)), QStringLiteral("N1"));
    QVERIFY(pWindow->pDataSet->bOutline);
}

// What the dialog lists in a folder: only the names it can open. A name
// typed with an upper-case extension still changes nothing.
void TestFrmVelmoraOpen::fileDialogListsOnlyReadNames()
{
    const QStringList readNames = {"down.vlm", "embryo.roi", "up.lng"};
    writeFiles(readNames + QStringList{"EMBRYO.ROI", "Up.Lng", "DOWN.VLM", "x.Roi", "x.nlng", "notes.txt"});
    QStringList listed;
    QTimer::singleShot(200, this, [&]() {
        auto *pDialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!pDialog)
            return;
        auto *pModel = pDialog->findChild<QFileSystemModel *>();
        QSignalSpy loaded(pModel, &QFileSystemModel::directoryLoaded);
        pDialog->setDirectory(pDir->path());
        const QModelIndex folder = pModel->index(pDir->path());
        const auto names = [&]() {
            QStringList found;
            for (int nRow = 0; nRow < pModel->rowCount(folder); ++nRow)
                found << pModel->index(nRow, 0, folder).data().toString();
            found.sort();
            return found;
        };
        // The model reads the folder in a thread of its own.
        QTRY_VERIFY(loaded.contains(QVariantList{pDir->path()}));
        listed = names();
        auto *pEdit = pDialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        pEdit->setText(QStringLiteral("EMBRYO.ROI"));
        QTest::keyClick(pEdit, Qt::Key_Return);
    });
    // Whatever happens inside, the dialog does not stay open.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, this, []() {
        if (QWidget *pModal = QApplication::activeModalWidget())
            pModal->close();
    });
    guard.start(10000);
    QSignalSpy messages(pWindow.get(), &vlm::frmVelmora::showMessage);
    pWindow->actionOpen_from_file->trigger();
    QCOMPARE(listed, readNames);
    QCOMPARE(messages.count(), 0);
    QVERIFY(!pWindow->pDataSet);
}

// Pixels that differ from the background colour of the top left corner.
static int drawnPixels(const QImage &image)
{
    int nDrawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            nDrawn += image.pixel(x, y) != image.pixel(0, 0);
    return nDrawn;
}

// What the screen shows of the view: the X server's copy holds the GL frame.
static QImage viewPicture(const CProbeWindow &w)
{
    QTest::qWait(50);
    return w.screen()->grabWindow(w.pViewer3D->winId()).toImage();
}

void TestFrmVelmoraOpen::exampleProjectPlaysAndDraws()
{
    const QString strExample = QStringLiteral(VELMORA_SOURCE_DIR "/examples/embryo.vlm");
    CProbeWindow &w = *pWindow;
    w.openPath(strExample);
    QVERIFY2(w.actionClose->isEnabled(), qPrintable(w.statusbar->currentMessage()));
    QVERIFY(w.pDataSet->timePointCount() > 5);

    // Play from near the end, where the embryo has many cells that move.
    const int nBegin = w.pDataSet->timePointCount() - 5;
    w.controlPanel->spinboxBegin->setValue(nBegin);
    QTest::mouseClick(w.controlPanel->pbtnPlayOnce, Qt::LeftButton);
    QCOMPARE(w.nCurrentTimePoint, nBegin);
    const QImage first = viewPicture(w);
    QCOMPARE(first.size(), QSize(600, 600));
    QVERIFY(drawnPixels(first) > 0);
    QTRY_VERIFY_WITH_TIMEOUT(w.nCurrentTimePoint >= nBegin + 3, 3000);
    QTest::mouseClick(w.controlPanel->pbtnPlayOnce, Qt::LeftButton);
    QCOMPARE(CViewState::timePoint(*w.pViewer3D), w.nCurrentTimePoint);
    QCOMPARE(w.pFloatingControlPanel->spinboxBegin->value(), nBegin);
    const QImage later = viewPicture(w);
    QVERIFY(drawnPixels(later) > 0);
    QVERIFY(later != first);
}

QTEST_MAIN(TestFrmVelmoraOpen)
#include "test_frmVelmora_open.moc"
