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

} // namespace vlm
