#include "CQLabelElider.h"

#include <QEvent>
#include <QLabel>
#include <QTextLayout>
#include <QtMath>

namespace {

// A tool tip that Qt shows as str reads: Qt renders a tool tip as rich text
// when it looks like markup, so str is escaped inside a paragraph that is
// rich text for sure and keeps str's spaces and line breaks.
QString plainToolTip(const QString &str)
{
    return QStringLiteral("<p style=\"white-space:pre\">") + str.toHtmlEscaped() + QStringLiteral("</p>");
}

// str shortened in its middle to fit nRoom pixels. Qt's eliding adds up the
// widths of the parts it keeps, which can round to a pixel more than the
// text it returns measures: the text shown must fit as the label measures it.
QString elided(const QFontMetrics &metrics, const QString &str, int nRoom)
{
    QString strShown = metrics.elidedText(str, Qt::ElideMiddle, nRoom);
    for (int nWidth = nRoom - 1; nWidth > 0 && metrics.horizontalAdvance(strShown) > nRoom; --nWidth)
        strShown = metrics.elidedText(str, Qt::ElideMiddle, nWidth);
    return strShown;
}

// The height of one line of str as the label draws it: its font's line, or
// a taller one where letters come from a fallback font with a taller line,
// as CJK letters often do.
int lineHeight(QLabel *pLabel, const QString &str)
{
    QTextLayout layout(str, pLabel->font(), pLabel);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return qMax(pLabel->fontMetrics().height(), qCeil(line.height()));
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
        ? elided(pLabel->fontMetrics(), strText, pLabel->contentsRect().width())
        : strText;
    pLabel->setText(strShown);
    pLabel->setToolTip(strShown == strText ? QString() : plainToolTip(strText));
    keepLineHeight();
}

// An empty label asks for a line's spacing, one with a text for a line's
// height, which can be a pixel more: the first open would grow the panel.
// A text drawn partly in a taller font asks for that font's line.
void CQLabelElider::keepLineHeight()
{
    const QMargins margins = pLabel->contentsMargins();
    pLabel->setMinimumHeight(lineHeight(pLabel, pLabel->text()) + margins.top() + margins.bottom()
                             + 2 * (pLabel->frameWidth() + pLabel->margin()));
}

bool CQLabelElider::eventFilter(QObject *pWatched, QEvent *pEvent)
{
    if (pWatched == pLabel) {
        switch (pEvent->type()) {
        case QEvent::FontChange:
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
