#pragma once

#include "ui_MainWindow.h"

#include <QMainWindow>
#include <QString>

class wdtControlPanel;

namespace vlm {

class CDataSet;
class CQStatusMessageFitter;
class CQViewer3D;
class CStatusMessage;
class WindowPlacement;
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
    // sibling files, loads them and shows the result. A name without one of
    // the extensions read changes nothing; a failed open leaves the window as
    // Close does, with its message in the status bar. Nothing is returned.
    void openPath(const QString &strPath);

signals:
    // A status bar text; timeout in milliseconds, 0 keeps it until the next one.
    void showMessage(const QString &message, int timeout = 0);
    // The time point to show now (0 = none), for the view and both panels.
    void timePointChanged(int nTimePoint);

public slots:
    // true floats the panel into its tool window, false docks it again.
    void slotActionFloatControlPanel_toggled(bool bOnOff);
    // Switches to the other placement through the float action.
    void slotControlPanel_switched();
    // Asks for a file and opens it; a cancelled dialog changes nothing.
    void slotOpen_from_file();
    // Empties the shown data and returns every control to its state without data.
    void slotClose();
    // Turns on every display kind the data support; nothing without data.
    void slotViewAllObjects();
    // Stores and passes on a changed time point; an unchanged one is ignored.
    void slotTimePointChanged(int nTimePoint);
    // One time point forward or back; nothing at either end or without data.
    void slotTimePointIncrement();
    void slotTimePointDecrement();
    // Shows the modal about box.
    void about();

protected:
    // Watches the tool bar (a drag by its handle, hiding and showing), the
    // docked panel's needs and the view's one size.
    bool eventFilter(QObject *pWatched, QEvent *pEvent) override;

    void dockControlPanel();
    void floatControlPanel();
    void disableControls();
    void enableControls();

    dlgControlPanel *pDlgControlPanel = nullptr;
    wdtControlPanel *pFloatingControlPanel = nullptr;
    CDataSet *pDataSet = nullptr;
    CQViewer3D *pViewer3D = nullptr;
    // Keeps a message that names a path fitted to the status bar, which owns it.
    CQStatusMessageFitter *pMessageFitter = nullptr;
    bool bControlPanelDocked = true;
    int nCurrentTimePoint = 0;
    // The left button is down on the tool bar: the window keeps its size.
    bool bToolBarDragging = false;
    // Where the main window and the tool window go; a child of the window.
    WindowPlacement *pWindowPlacement = nullptr;

private:
    void connectActions();
    void connectViewer();
    void connectControlPanels();
    QSize toolBarRoom() const;
    QSize fittedSize(bool bDocked) const;
    void fitWindowSize();
    void fitControlPanelFrame();
    void restoreViewSize();
    // Re-fits once the tool bar has been dropped where the drag ended.
    void endToolBarDrag();
    void setViewKind(QAction *pAction, void (CQViewer3D::*pSlot)(bool), bool bOn);
    // Enables a display switch exactly when it is to be on, and sets it so.
    void enableViewKind(QAction *pAction, void (CQViewer3D::*pSlot)(bool), bool bOn);
    void showLoaded(const CDataSet &dataSet, const QString &strBasePath);
    void showOpenFailure(const CStatusMessage &message);
    // Returns every part of the window to its state without data.
    void closeData();
};

} // namespace vlm
