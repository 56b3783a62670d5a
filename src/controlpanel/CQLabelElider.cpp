#include "CQLabelElider.h"

#include <QEvent>
#include <QLabel>

namespace {

// A tool tip that Qt shows as str reads: Qt renders a tool tip as rich text
// when it looks like markup, so str is escaped inside a paragraph that is
// rich text for sure and keeps str's spaces and line breaks.
QString plainToolTip(const QString &str)
{
    return QStringLiteral("<p style=\"white-space:pre\">") + str.toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace

namespace vlm {

CQLabelElider::CQLabelElider(QLabel *pWatchedLabel)
    : QObject(pWatchedLabel),
      pLabel(pWatchedLabel)
{
    // The label takes the width the rows around it need, whatever its text.
    QSizePolicy policy = pLabel->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    pLabel->setSizePolicy(policy);
    // A file name is shown as it is, never read as markup.
    pLabel->setTextFormat(Qt::PlainText);
    keepLineHeight();
    pLabel->installEventFilter(this);
}

void CQLabelElider::setText(const QString &strNewText)
{
    strText = strNewText;
    refit();
}

// A hidden label may never have been laid out (Qt's default width would cut
// any name); it holds the whole text until it is shown with its real width.
void CQLabelElider::refit()
{
    const QString strShown = pLabel->isVisible()
        ? pLabel->fontMetrics().elidedText(strText, Qt::ElideMiddle, pLabel->contentsRect().width())
        : strText;
    pLabel->setText(strShown);
    pLabel->setToolTip(strShown == strText ? QString() : plainToolTip(strText));
}

// An empty label asks for a line's spacing, one with a text for a line's
// height, which can be a pixel more: the first open would grow the panel.
void CQLabelElider::keepLineHeight()
{
    const QMargins margins = pLabel->contentsMargins();
    pLabel->setMinimumHeight(pLabel->fontMetrics().height() + margins.top() + margins.bottom()
                             + 2 * (pLabel->frameWidth() + pLabel->margin()));
}

bool CQLabelElider::eventFilter(QObject *pWatched, QEvent *pEvent)
{
    if (pWatched == pLabel) {
        switch (pEvent->type()) {
        case QEvent::FontChange:
            keepLineHeight();
            refit();
            break;
        case QEvent::Resize:
        case QEvent::Show:
            refit();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(pWatched, pEvent);
}

} // namespace vlm
