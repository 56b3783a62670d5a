#include "frmVelmora.h"

#include "CDataLoader.h"
#include "CDataSet.h"
#include "CProjectFile.h"
#include "CQViewer3D.h"
#include "CStatusMessage.h"
#include "WindowPlacement.h"
#include "dlgControlPanel.h"
#include "wdtControlPanel.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMouseEvent>
#include <QToolBar>

// The icons live in a static library, so their resource list must be
// registered by hand; Q_INIT_RESOURCE has to be used outside any namespace.
static void initMainWindowResources()
{
    Q_INIT_RESOURCE(mainwindow);
}

namespace {

// The central area that the window keeps for the view and, docked, the
// panel's frame under it. The window sizes 602 x 772 (docked) and 602 x 676
// (floating) hold it with menu bar, tool bar and status bar of 18, 34 and 18
// pixels and a panel frame of 100; the window adds whatever the bars really
// take, where they stand, and the frame is as high as the panel needs.
const int nFormBarsHeight = 18 + 34 + 18;
const int nFormFrameHeight = 100;
const int nCentralWidth = 602;
const int nFloatingCentralHeight = 676 - nFormBarsHeight;
// The docked central area less the panel frame.
const int nDockedHeightAboveFrame = 772 - nFormBarsHeight - nFormFrameHeight;
const int nMessageTimeout = 10000;

// The extensions that name a file the program reads, compared exactly.
bool isDataExtension(const QString &strExtension)
{
    for (const char *pKnown : {"roi", "lng", "nlng", "vlm"}) {
        if (strExtension == QLatin1String(pKnown))
            return true;
    }
    return false;
}

// The 8-bit path of base + "." + ext when that file can be read, else empty.
QByteArray readableSibling(const QString &strBasePath, const char *pExtension)
{
    const QFileInfo fileInfo(strBasePath + QLatin1Char('.') + QLatin1String(pExtension));
    return fileInfo.isReadable() ? QFile::encodeName(fileInfo.filePath()) : QByteArray();
}

// A project file without an entry of one type yields its folder alone for
// that type; the project file is then what failed, not the folder.
bool namesFile(const QString &strPath)
{
    return !QFileInfo(strPath).fileName().isEmpty();
}

// Runs the reader calls that the two paths ask for: the ".roi" file first,
// the lineage file only after it. At least one path must be set.
bool runLoader(vlm::CDataLoader &loader, const QByteArray &baRoiPath, const QByteArray &baLineagePath)
{
    if (baLineagePath.isEmpty())
        return loader.loadRoi(baRoiPath.constData());
    if (baRoiPath.isEmpty())
        return loader.loadLineage(baLineagePath.constData());
    return loader.load(baLineagePath.constData(), baRoiPath.constData());
}

} // namespace

namespace vlm {

frmVelmora::frmVelmora(QWidget *parent)
    : QMainWindow(parent)
{
    initMainWindowResources();
    // The view needs a native window, and by default its ancestors' siblings
    // get one too: the tool bar would keep the window it floated in after
    // docking, and a window manager's late answer for that window moves the
    // docked bar over the menu bar and leaves Qt wrong about where it floats.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    setupUi(this);
    connectActions();

    pViewer3D = new CQViewer3D(this);
    vlViewer3D->addWidget(pViewer3D);
    vlViewer3D->setSizeConstraint(QLayout::SetFixedSize);
    pViewer3D->installEventFilter(this);
    connectViewer();

    pDlgControlPanel = new dlgControlPanel(this);
    pFloatingControlPanel = pDlgControlPanel->pControlPanel;
    connectControlPanels();
    // The main window's layout opens a drop gap for a dragged tool bar only
    // where the gap fits in the window as it is: the central area gives way
    // during the drag, and the window re-fits once the tool bar is dropped.
    // A dropped tool bar takes its place at once instead of gliding there,
    // so that this one re-fit already sees where it ended.
    centralwidget->setMinimumSize(0, 0);
    setAnimated(false);
    toolBar->installEventFilter(this);
    controlPanel->installEventFilter(this);
    pWindowPlacement = new WindowPlacement(*this, *pDlgControlPanel, *statusbar);
    connect(pWindowPlacement, &WindowPlacement::screenTooSmall, actionFloatControlpanel,
            [this] { actionFloatControlpanel->setChecked(true); });

    dockControlPanel();
}

frmVelmora::~frmVelmora()
{
    // The floating panel goes first, while the view it feeds still exists.
    pFloatingControlPanel = nullptr;
    delete pDlgControlPanel;
    pDlgControlPanel = nullptr;
    delete pDataSet;
    pDataSet = nullptr;
}

// Connections 1 to 7: status bar and the actions served by the window itself.
void frmVelmora::connectActions()
{
    connect(this, &frmVelmora::showMessage, statusbar, &QStatusBar::showMessage);
    pMessageFitter = new CQStatusMessageFitter(statusbar);
    connect(actionOpen_from_file, &QAction::triggered, this, &frmVelmora::slotOpen_from_file);
    connect(actionClose, &QAction::triggered, this, &frmVelmora::slotClose);
    connect(actionView_all_objects, &QAction::triggered, this, &frmVelmora::slotViewAllObjects);
    connect(actionMoveForward, &QAction::triggered, this, &frmVelmora::slotTimePointIncrement);
    connect(actionMoveBackward, &QAction::triggered, this, &frmVelmora::slotTimePointDecrement);
    connect(actionAbout, &QAction::triggered, this, &frmVelmora::about);
}

// Connections 8 to 17: the view, its display switches and the docking controls.
void frmVelmora::connectViewer()
{
    connect(pViewer3D, &CQViewer3D::showMessage, statusbar, &QStatusBar::showMessage);
    connect(actionResetView, &QAction::triggered, pViewer3D, &CQViewer3D::slotResetView);
    connect(pViewer3D, &CQViewer3D::timePointChanged, this, &frmVelmora::slotTimePointChanged);
    connect(this, &frmVelmora::timePointChanged, pViewer3D, &CQViewer3D::slotTimePointChanged);
    connect(actionViewOutline, &QAction::toggled, pViewer3D, &CQViewer3D::slotActionViewOutline_toggled);
    connect(actionViewName, &QAction::toggled, pViewer3D, &CQViewer3D::slotActionViewName_toggled);
    connect(actionViewTrace, &QAction::toggled, pViewer3D, &CQViewer3D::slotActionViewTrace_toggled);
    connect(actionViewCenter, &QAction::toggled, pViewer3D, &CQViewer3D::slotActionViewCenter_toggled);
    connect(actionFloatControlpanel, &QAction::toggled, this, &frmVelmora::slotActionFloatControlPanel_toggled);
    connect(controlPanel->pbtnFloatControlPanel, &QPushButton::clicked, this, &frmVelmora::slotControlPanel_switched);
}

// Connections 18 to 32. The order is the delivery order: the view hears of a
// new time point before the panels, and each panel's twin before the window.
void frmVelmora::connectControlPanels()
{
    wdtControlPanel *const pF = pFloatingControlPanel;
    wdtControlPanel *const pE = controlPanel;
    connect(pDlgControlPanel, &dlgControlPanel::hided, this, &frmVelmora::slotControlPanel_switched);
    connect(this, &frmVelmora::timePointChanged, pF, &wdtControlPanel::slotTimePointChanged);
    connect(this, &frmVelmora::timePointChanged, pE, &wdtControlPanel::slotTimePointChanged);
    connect(pF, &wdtControlPanel::lcdTimePoint_changed, pE, &wdtControlPanel::slotTimePointChanged);
    connect(pE, &wdtControlPanel::lcdTimePoint_changed, pF, &wdtControlPanel::slotTimePointChanged);
    connect(pF, &wdtControlPanel::lcdTimePoint_changed, this, &frmVelmora::slotTimePointChanged);
    connect(pE, &wdtControlPanel::lcdTimePoint_changed, this, &frmVelmora::slotTimePointChanged);
    connect(pF, &wdtControlPanel::pbtnPlayLoop_toggled, pE, &wdtControlPanel::slotPbtnPlayLoop_toggled);
    connect(pE, &wdtControlPanel::pbtnPlayLoop_toggled, pF, &wdtControlPanel::slotPbtnPlayLoop_toggled);
    connect(pF, &wdtControlPanel::pbtnPlayOnce_toggled, pE, &wdtControlPanel::slotPbtnPlayOnce_toggled);
    connect(pE, &wdtControlPanel::pbtnPlayOnce_toggled, pF, &wdtControlPanel::slotPbtnPlayOnce_toggled);
    connect(pF, &wdtControlPanel::spinboxBegin_valueChanged, pE, &wdtControlPanel::slotSpinboxBegin_valueChanged);
    connect(pE, &wdtControlPanel::spinboxBegin_valueChanged, pF, &wdtControlPanel::slotSpinboxBegin_valueChanged);
    connect(pF, &wdtControlPanel::spinboxEnd_valueChanged, pE, &wdtControlPanel::slotSpinboxEnd_valueChanged);
    connect(pE, &wdtControlPanel::spinboxEnd_valueChanged, pF, &wdtControlPanel::slotSpinboxEnd_valueChanged);
}

// The room the tool bar takes from the window: its thickness across the edge
// it stands at; none while it is hidden or floats as a window of its own.
QSize frmVelmora::toolBarRoom() const
{
    if (toolBar->isHidden() || toolBar->isFloating())
        return QSize(0, 0);
    const QSize hint = toolBar->sizeHint();
    return toolBar->orientation() == Qt::Horizontal ? QSize(0, hint.height()) : QSize(hint.width(), 0);
}

// Fixes the window at the central area of the current placement plus the
// bars around it, wherever the tool bar stands, so the view always shows
// whole and no empty band is left.
void frmVelmora::fitWindowSize()
{
    fitControlPanelFrame();
    const QSize size = fittedSize(bControlPanelDocked);
    setMinimumSize(size);
    setMaximumSize(size);
    resize(size);
}

// The window's one size with the panel docked or floating, for the tool bar
// where it stands now.
QSize frmVelmora::fittedSize(bool bDocked) const
{
    const QSize room = toolBarRoom();
    const int nCentralHeight = bDocked ? nDockedHeightAboveFrame + frameControlPanel->minimumHeight()
                                       : nFloatingCentralHeight;
    return QSize(nCentralWidth + room.width(), nCentralHeight + room.height() + menubar->sizeHint().height()
                                                   + statusbar->sizeHint().height());
}

// The panel's layout widget stands where the form puts it, one pixel above
// the frame's top; it and the frame grow to hold the whole panel at the
// current fonts and contents.
void frmVelmora::fitControlPanelFrame()
{
    const int nPanelHeight = controlPanel->neededSize().height();
    verticalLayoutWidget->resize(verticalLayoutWidget->width(), nPanelHeight);
    frameControlPanel->setMinimumHeight(verticalLayoutWidget->y() + nPanelHeight);
}

// The view has one size. A window manager slow to map the main window can
// leave the window system reporting the size the view's own window had
// before the layout placed it; that report would shrink the view for good.
void frmVelmora::restoreViewSize()
{
    if (pViewer3D->size() != pViewer3D->minimumSize())
        pViewer3D->resize(pViewer3D->minimumSize());
}

void frmVelmora::endToolBarDrag()
{
    bToolBarDragging = false;
    fitWindowSize();
}

// A drag by the handle floats the tool bar at once and moves, turns, docks
// and shows it again on its way: the window keeps its size until the drop,
// which the tool bar handles after this filter has seen the release. Hiding
// or showing it from the context menu re-fits at once.
bool frmVelmora::eventFilter(QObject *pWatched, QEvent *pEvent)
{
    // Put back after the window system's resize has run its course.
    if (pWatched == pViewer3D) {
        if (pEvent->type() == QEvent::Resize && pViewer3D->size() != pViewer3D->minimumSize())
            QMetaObject::invokeMethod(this, &frmVelmora::restoreViewSize, Qt::QueuedConnection);
        return QMainWindow::eventFilter(pWatched, pEvent);
    }
    // A new label or range can change what the panel needs; its layout has
    // taken the change in when its filters see the request.
    if (pWatched == controlPanel) {
        if (pEvent->type() == QEvent::LayoutRequest && !bToolBarDragging)
            fitWindowSize();
        return QMainWindow::eventFilter(pWatched, pEvent);
    }
    if (pWatched != toolBar)
        return QMainWindow::eventFilter(pWatched, pEvent);
    switch (pEvent->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(pEvent)->button() == Qt::LeftButton)
            bToolBarDragging = true;
        break;
    case QEvent::MouseButtonRelease:
        if (bToolBarDragging && static_cast<QMouseEvent *>(pEvent)->button() == Qt::LeftButton)
            QMetaObject::invokeMethod(this, &frmVelmora::endToolBarDrag, Qt::QueuedConnection);
        break;
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        if (!bToolBarDragging)
            fitWindowSize();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(pWatched, pEvent);
}

// The tool window goes first: the window that grows back would take it along.
void frmVelmora::dockControlPanel()
{
    pDlgControlPanel->hide();
    fitWindowSize();
    frameControlPanel->show();
}

void frmVelmora::floatControlPanel()
{
    frameControlPanel->hide();
    fitWindowSize();
    pWindowPlacement->placeToolWindow();
    pDlgControlPanel->show();
}

void frmVelmora::slotActionFloatControlPanel_toggled(bool bOnOff)
{
    bControlPanelDocked = !bOnOff;
    if (bOnOff)
        floatControlPanel();
    else
        dockControlPanel();
}

// Goes through the action, so that its checked state always tells the placement.
void frmVelmora::slotControlPanel_switched()
{
    actionFloatControlpanel->setChecked(bControlPanelDocked);
}

void frmVelmora::slotTimePointChanged(int nTimePoint)
{
    if (nTimePoint == nCurrentTimePoint)
        return;
    nCurrentTimePoint = nTimePoint;
    emit timePointChanged(nTimePoint);
    repaint();
}

void frmVelmora::slotTimePointIncrement()
{
    if (pDataSet && nCurrentTimePoint < pDataSet->timePointCount())
        slotTimePointChanged(nCurrentTimePoint + 1);
}

void frmVelmora::slotTimePointDecrement()
{
    if (pDataSet && nCurrentTimePoint > 1)
        slotTimePointChanged(nCurrentTimePoint - 1);
}

// The direct call makes the view's switch follow even when the action
// already had that state and so emits no toggled().
void frmVelmora::setViewKind(QAction *pAction, void (CQViewer3D::*pSlot)(bool), bool bOn)
{
    pAction->setChecked(bOn);
    (pViewer3D->*pSlot)(bOn);
}

void frmVelmora::enableViewKind(QAction *pAction, void (CQViewer3D::*pSlot)(bool), bool bOn)
{
    pAction->setEnabled(bOn);
    setViewKind(pAction, pSlot, bOn);
}

void frmVelmora::slotViewAllObjects()
{
    if (!pDataSet)
        return;
    if (pDataSet->bLineage) {
        setViewKind(actionViewTrace, &CQViewer3D::slotActionViewTrace_toggled, true);
        setViewKind(actionViewCenter, &CQViewer3D::slotActionViewCenter_toggled, true);
    }
    setViewKind(actionViewName, &CQViewer3D::slotActionViewName_toggled, pDataSet->bName);
    if (pDataSet->bOutline)
        setViewKind(actionViewOutline, &CQViewer3D::slotActionViewOutline_toggled, true);
    emit showMessage(QStringLiteral("All objects enabled."), nMessageTimeout);
}

void frmVelmora::disableControls()
{
    actionMoveForward->setEnabled(false);
    actionMoveBackward->setEnabled(false);
    enableViewKind(actionViewOutline, &CQViewer3D::slotActionViewOutline_toggled, false);
    enableViewKind(actionViewName, &CQViewer3D::slotActionViewName_toggled, false);
    enableViewKind(actionViewTrace, &CQViewer3D::slotActionViewTrace_toggled, false);
    enableViewKind(actionViewCenter, &CQViewer3D::slotActionViewCenter_toggled, false);
    actionView_all_objects->setEnabled(false);
    actionResetView->setEnabled(false);
    controlPanel->disableControls();
    pFloatingControlPanel->disableControls();
}

void frmVelmora::enableControls()
{
    if (!pDataSet)
        return;
    actionMoveForward->setEnabled(true);
    actionMoveBackward->setEnabled(true);
    if (pDataSet->bLineage) {
        enableViewKind(actionViewTrace, &CQViewer3D::slotActionViewTrace_toggled, true);
        enableViewKind(actionViewCenter, &CQViewer3D::slotActionViewCenter_toggled, true);
    }
    enableViewKind(actionViewName, &CQViewer3D::slotActionViewName_toggled, pDataSet->bName);
    if (pDataSet->bOutline)
        enableViewKind(actionViewOutline, &CQViewer3D::slotActionViewOutline_toggled, true);
    actionView_all_objects->setEnabled(true);
    actionResetView->setEnabled(true);
    controlPanel->enableControls();
    pFloatingControlPanel->enableControls();
}

void frmVelmora::about()
{
    QMessageBox::about(this, tr("About Velmora"),
                       tr("Velmora: a 3-D viewer of embryo cell lineages.\nVersion %1")
                           .arg(QStringLiteral(VELMORA_VERSION)));
}

void frmVelmora::slotOpen_from_file()
{
    QFileDialog dialog(this, QStringLiteral("Open file"), QString(),
                       QStringLiteral("roi or lng or vlm file (*.roi *.lng *.vlm)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The patterns match any letter case unless told otherwise, and only
    // lower-case extensions are read: list nothing that would not open.
    dialog.setFilter(dialog.filter() | QDir::CaseSensitive);
    openPath(dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString());
}

void frmVelmora::openPath(const QString &strPath)
{
    const int nDot = strPath.lastIndexOf(QLatin1Char('.'));
    if (nDot < 0)
        return;
    const QString strBasePath = strPath.left(nDot);
    const QString strExtension = strPath.mid(nDot + 1);
    // A name the program does not read leaves the shown data alone.
    if (!isDataExtension(strExtension))
        return;

    disableControls();
    if (pDataSet)
        pDataSet->clear();
    else
        pDataSet = new CDataSet;

    QByteArray baRoiPath;
    QByteArray baLineagePath;
    if (strExtension == QLatin1String("roi")) {
        baRoiPath = QFile::encodeName(strPath);
        baLineagePath = readableSibling(strBasePath, "nlng");
        if (baLineagePath.isEmpty())
            baLineagePath = readableSibling(strBasePath, "lng");
    } else if (strExtension == QLatin1String("vlm")) {
        QString strRoiPath;
        QString strLineagePath;
        if (!readProjectFile(strPath, strRoiPath, strLineagePath)
            || !namesFile(strRoiPath) || !namesFile(strLineagePath)) {
            showOpenFailure(CStatusMessage::loadFailed(strPath));
            return;
        }
        baRoiPath = QFile::encodeName(strRoiPath);
        baLineagePath = QFile::encodeName(strLineagePath);
    } else {
        baRoiPath = readableSibling(strBasePath, "roi");
        baLineagePath = QFile::encodeName(strPath);
    }

    CDataLoader loader;
    if (!runLoader(loader, baRoiPath, baLineagePath)) {
        // The message carries the paths in their 8-bit form; decode them the same way.
        showOpenFailure(CStatusMessage::fromLoaderError(QString::fromLocal8Bit(loader.strError.c_str())));
        return;
    }
    showLoaded(loader.dataSet, strBasePath);
}

// A failed open leaves nothing of the earlier data on screen: the window
// ends as Close leaves it, with the failure kept in the status bar. The
// status bar is the only place that tells of it: its verdict must show.
void frmVelmora::showOpenFailure(const CStatusMessage &message)
{
    closeData();
    emit showMessage(pMessageFitter->fitted(message, 0), 0);
}

// Order matters: the view takes its depth from the data when it is reset, and
// the panels need their new range before the first time point is sent.
void frmVelmora::showLoaded(const CDataSet &dataSet, const QString &strBasePath)
{
    *pDataSet = dataSet;
    pViewer3D->pDataSet = pDataSet;
    pViewer3D->resetView();
    const int nTimePoints = pDataSet->timePointCount();
    controlPanel->setMinTimePoint(1);
    controlPanel->setMaxTimePoint(nTimePoints);
    pFloatingControlPanel->setMinTimePoint(1);
    pFloatingControlPanel->setMaxTimePoint(nTimePoints);
    // Sent directly, so that the panels and the view get 1 even when it is current.
    emit timePointChanged(1);
    enableControls();
    actionClose->setEnabled(true);
    const std::string strLabel = QFileInfo(strBasePath).fileName().toLocal8Bit().toStdString();
    controlPanel->setDatasetName(strLabel);
    pFloatingControlPanel->setDatasetName(strLabel);
    emit showMessage(pMessageFitter->fitted(CStatusMessage::loaded(strBasePath), nMessageTimeout), nMessageTimeout);
}

void frmVelmora::slotClose()
{
    closeData();
    emit showMessage(QStringLiteral("Closed."), nMessageTimeout);
}

void frmVelmora::closeData()
{
    // The first reset sends time point 0, so the view lets go of the data
    // first; the resets also stop a running playback in both panels.
    controlPanel->reset();
    pFloatingControlPanel->reset();
    if (pDataSet)
        pDataSet->clear();
    pViewer3D->initialize();
    disableControls();
    actionClose->setEnabled(false);
}

} // namespace vlm
