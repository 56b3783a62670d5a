#include "dlgControlPanel.h"

#include "wdtControlPanel.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace vlm {

dlgControlPanel::dlgControlPanel(QWidget *pParent)
    : QDialog(pParent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint)
{
    pControlPanel = new wdtControlPanel(this);
    pControlPanel->pbtnFloatControlPanel->hide();
    pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    pLayout->addWidget(pControlPanel);
    resize(440, 105);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    pControlPanel->installEventFilter(this);
}

void dlgControlPanel::fitToPanel()
{
    setFixedSize(pControlPanel->neededSize().grownBy(pLayout->contentsMargins()));
}

void dlgControlPanel::closeEvent(QCloseEvent *pEvent)
{
    hide();
    pEvent->ignore();
    emit hided();
}

void dlgControlPanel::reject()
{
    close();
}

// Before the window is mapped, so that the window manager sees its one size.
void dlgControlPanel::showEvent(QShowEvent *pEvent)
{
    fitToPanel();
    QDialog::showEvent(pEvent);
}

// The panel's layout has already taken the change in when its filters see it.
bool dlgControlPanel::eventFilter(QObject *pWatched, QEvent *pEvent)
{
    if (pWatched == pControlPanel && pEvent->type() == QEvent::LayoutRequest)
        fitToPanel();
    return QDialog::eventFilter(pWatched, pEvent);
}

} // namespace vlm
