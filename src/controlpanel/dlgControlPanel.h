#pragma once

#include <QDialog>

class QCloseEvent;
class QVBoxLayout;
class wdtControlPanel;

namespace vlm {

// The small tool window that holds the floating twin of the control panel.
// It lives as long as its parent (the main window); closing it only hides it.
class dlgControlPanel : public QDialog
{
    Q_OBJECT

public:
    // Creates the hidden tool window with its own reset control panel (float
    // button hidden). The dialog belongs to pParent; the layout and the panel
    // belong to the dialog. Cannot fail.
    explicit dlgControlPanel(QWidget *pParent = nullptr);

    // A window of one size, as large as its panel needs: equal minimum and
    // maximum, so that no window manager offers to resize or maximise it.
    // Cannot fail.
    void fitToPanel();

    QVBoxLayout *pLayout;            // owned by the dialog
    wdtControlPanel *pControlPanel;  // owned by the dialog; the floating panel

signals:
    // The user closed the tool window; it is hidden, not destroyed.
    void hided();

protected:
    // Hides the window, refuses the close and emits hided().
    void closeEvent(QCloseEvent *pEvent) override;
    // Escape closes the window as its close box does, so the panel docks
    // again instead of vanishing from every screen.
    void reject() override;
    void showEvent(QShowEvent *pEvent) override;
    // Follows the panel's needs when its contents change (a new label or
    // range).
    bool eventFilter(QObject *pWatched, QEvent *pEvent) override;
};

} // namespace vlm
