#include "frmVelmora.h"

#include "CDataLoader.h"
#include "CDataSet.h"
#include "CProjectFile.h"
#include "CQViewer3D.h"
#include "dlgControlPanel.h"
#include "wdtControlPanel.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <algorithm>

// The icons live in a static library, so their resource list must be
// registered by hand; Q_INIT_RESOURCE has to be used outside any namespace.
static void initMainWindowResources()
{
    Q_INIT_RESOURCE(mainwindow);
}

namespace {

const int nDockedWidth = 602;
const int nDockedHeight = 772;
const int nFloatingHeight = 676;
// Heights of menu bar, tool bar and status bar that the two sizes above assume.
const int nFormBarsHeight = 18 + 34 + 18;
const int nMessageTimeout = 10000;

// The 8-bit path of base + "." + ext when that file can be read, else empty.
QByteArray readableSibling(const QString &strBasePath, const char *pExtension)
{
    const QFileInfo fileInfo(strBasePath + QLatin1Char('.') + QLatin1String(pExtension));
    return fileInfo.isReadable() ? QFile::encodeName(fileInfo.filePath()) : QByteArray();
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
    setupUi(this);
    connectActions();

    pViewer3D = new CQViewer3D(this);
    vlViewer3D->addWidget(pViewer3D);
    vlViewer3D->setSizeConstraint(QLayout::SetFixedSize);
    connectViewer();

    pDlgControlPanel = new dlgControlPanel(this);
    pFloatingControlPanel = pDlgControlPanel->pControlPanel;
    connectControlPanels();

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

// Where the style draws the bars taller than the form assumes, the window
// grows by the difference, so the bars do not cover the bottom of the panel.
void frmVelmora::fixWindowSize(int nWidth, int nHeight)
{
    const int nBarsHeight = menubar->sizeHint().height() + statusbar->sizeHint().height()
                          + (toolBar->isHidden() ? 0 : toolBar->sizeHint().height());
    nHeight += std::max(0, nBarsHeight - nFormBarsHeight);
    setMinimumSize(nWidth, nHeight);
    setMaximumSize(nWidth, nHeight);
    resize(nWidth, nHeight);
}

void frmVelmora::dockControlPanel()
{
    fixWindowSize(nDockedWidth, nDockedHeight);
    frameControlPanel->show();
    pDlgControlPanel->hide();
}

void frmVelmora::floatControlPanel()
{
    frameControlPanel->hide();
    fixWindowSize(nDockedWidth, nFloatingHeight);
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
    openPath(QFileDialog::getOpenFileName(this, QStringLiteral("Open file"), QString(),
                                          QStringLiteral("roi or lng or vlm file (*.roi *.lng *.vlm)")));
}

void frmVelmora::openPath(const QString &strPath)
{
    const int nDot = strPath.lastIndexOf(QLatin1Char('.'));
    if (nDot < 0 || nDot == strPath.size() - 1)
        return;
    const QString strBasePath = strPath.left(nDot);
    const QString strExtension = strPath.mid(nDot + 1);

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
    } else if (strExtension == QLatin1String("lng") || strExtension == QLatin1String("nlng")) {
        baRoiPath = readableSibling(strBasePath, "roi");
        baLineagePath = QFile::encodeName(strPath);
    } else if (strExtension == QLatin1String("vlm")) {
        QString strRoiPath;
        QString strLineagePath;
        if (!readProjectFile(strPath, strRoiPath, strLineagePath)) {
            emit showMessage(QStringLiteral("load ") + strPath + QStringLiteral(" failed."), 0);
            return;
        }
        baRoiPath = QFile::encodeName(strRoiPath);
        baLineagePath = QFile::encodeName(strLineagePath);
    }
    if (baRoiPath.isEmpty() && baLineagePath.isEmpty())
        return;

    CDataLoader loader;
    if (!runLoader(loader, baRoiPath, baLineagePath)) {
        // The message carries the paths in their 8-bit form; decode them the same way.
        emit showMessage(QString::fromLocal8Bit(loader.strError.c_str()), 0);
        return;
    }
    showLoaded(loader.dataSet, strBasePath);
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
    emit showMessage(strBasePath + QStringLiteral(" is Loaded."), nMessageTimeout);
}

void frmVelmora::slotClose()
{
    // The first reset sends time point 0, so the view lets go of the data first.
    controlPanel->reset();
    pFloatingControlPanel->reset();
    if (pDataSet)
        pDataSet->clear();
    pViewer3D->initialize();
    disableControls();
    actionClose->setEnabled(false);
    emit showMessage(QStringLiteral("Closed."), nMessageTimeout);
}

} // namespace vlm
