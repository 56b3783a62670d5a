#pragma once

#include "ui_MainWindow.h"

#include <QMainWindow>
#include <QString>

class wdtControlPanel;

namespace vlm {

class CDataSet;
class CQViewer3D;
class dlgControlPanel;

// The main window: the form, the 3-D view, the floating control panel and
// the shown dataset, all tied together by the connections made in the
// constructor. Owns the dataset and the floating dialog; the view and the
// embedded panel are child widgets.
class frmVelmora : public QMainWindow, public Ui::MainWindow
{
    Q_OBJECT

public:
    // Builds the whole window with the panel docked. parent is handed to
    // QMainWindow unchanged.
    explicit frmVelmora(QWidget *parent = nullptr);
    // Deletes the floating dialog, then the dataset; Qt deletes the children.
    ~frmVelmora() override;

    // Opens strPath as the file dialog would have returned it: picks the
    // sibling files, loads them and shows the result. Failures leave their
    // message in the status bar; nothing is returned.
    void openPath(const QString &strPath);

signals:
    void showMessage(const QString &message, int timeout = 0);
    void timePointChanged(int nTimePoint);

public slots:
    void slotActionFloatControlPanel_toggled(bool bOnOff);
    void slotControlPanel_switched();
    void slotOpen_from_file();
    void slotClose();
    void slotViewAllObjects();
    void slotTimePointChanged(int nTimePoint);
    void slotTimePointIncrement();
    void slotTimePointDecrement();
    void about();

protected:
    void dockControlPanel();
    void floatControlPanel();
    void disableControls();
    void enableControls();

    dlgControlPanel *pDlgControlPanel = nullptr;
    wdtControlPanel *pFloatingControlPanel = nullptr;
    CDataSet *pDataSet = nullptr;
    CQViewer3D *pViewer3D = nullptr;
    bool bControlPanelDocked = true;
    int nCurrentTimePoint = 0;

private:
    void connectActions();
    void connectViewer();
    void connectControlPanels();
    void fixWindowSize(int nWidth, int nHeight);
    void setViewKind(QAction *pAction, void (CQViewer3D::*pSlot)(bool), bool bOn);
    void showLoaded(const CDataSet &dataSet, const QString &strBasePath);
};

} // namespace vlm
