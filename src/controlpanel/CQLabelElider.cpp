#include "CQLabelElider.h"

#include "GraphemeBoundaries.h"

#include <QApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTextLayout>
#include <QToolTip>
#include <QVector>
#include <QtMath>

namespace {

// A tool tip that Qt shows as lines read: Qt renders a tool tip as rich text
// when it looks like markup, so each line is escaped inside a paragraph that
// is rich text for sure, keeps the lines' spaces and wraps nowhere else.
QString plainToolTip(const QStringList &lines)
{
    QStringList escaped;
    for (const QString &strLine : lines)
        escaped << strLine.toHtmlEscaped();
    return QStringLiteral("<p style=\"white-space:pre\">") + escaped.join(QStringLiteral("<br>"))
        + QStringLiteral("</p>");
}

// The width that a tool tip's text may take on screen: the screen's free
// area less what Qt's tool tip adds around its text, a margin of the
// style's tool tip frame and a pixel on each side, its one pixel of indent
// and the pixel it adds to its size, and two pixels more: the tip rounds
// up its text's width as its rich text measures it, which can come out
// above the width that the font's metrics give.
qreal toolTipRoom(const QScreen &screen)
{
    const int nMargin = 1 + QApplication::style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth);
    return screen.availableGeometry().width() - 2 * nMargin - 4;
}

// The text of a line of str from one grapheme boundary to a later one.
struct LineOf
{
    const QString &str;
    const QVector<int> &stops;
    const QFontMetricsF &metrics;
    int nFirst;

    QString text(int nEnd) const { return str.mid(stops[nFirst], stops[nEnd] - stops[nFirst]); }
    qreal width(int nEnd) const { return metrics.horizontalAdvance(text(nEnd)); }
};

// The last boundary up to which the line still fits fRoom, at least one
// grapheme on. Found by doubling, then halving, so that a line is measured
// a few times over its own length, however long the rest of str.
int lastFitting(const LineOf &line, qreal fRoom)
{
    const int nLast = line.stops.size() - 1;
    int nFit = line.nFirst + 1;
    int nOver = nLast + 1;
    for (int nStep = 1; nFit < nLast; nStep *= 2) {
        const int nTry = qMin(nFit + nStep, nLast);
        if (line.width(nTry) > fRoom) {
            nOver = nTry;
            break;
        }
        nFit = nTry;
    }
    while (nOver - nFit > 1) {
        const int nMiddle = (nFit + nOver) / 2;
        if (line.width(nMiddle) <= fRoom)
            nFit = nMiddle;
        else
            nOver = nMiddle;
    }
    return nFit;
}

bool readsWellBrokenAfter(QChar letter)
{
    return letter == QLatin1Char(' ') || letter == QLatin1Char('_') || letter == QLatin1Char('-')
        || letter == QLatin1Char('.');
}

// Where the line ends: after the last space, "_", "-" or "." that fits,
// where that leaves the line at least three quarters full; otherwise where
// the next grapheme would not fit.
int lineEnd(const LineOf &line, qreal fRoom)
{
    const int nFit = lastFitting(line, fRoom);
    if (nFit == line.stops.size() - 1)
        return nFit;
    int nBreak = nFit;
    while (nBreak > line.nFirst && !readsWellBrokenAfter(line.str.at(line.stops[nBreak] - 1)))
        --nBreak;
    return nBreak > line.nFirst && line.width(nBreak) >= 0.75 * fRoom ? nBreak : nFit;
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

QStringList wrappedLines(const QString &str, const QFontMetricsF &metrics, qreal fRoom)
{
    const QVector<int> stops = graphemeBoundaries(str);
    QStringList lines;
    for (int nFirst = 0; nFirst < stops.size() - 1;) {
        const LineOf line{str, stops, metrics, nFirst};
        nFirst = lineEnd(line, fRoom);
        lines << line.text(nFirst);
    }
    return lines;
}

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
    wrapToolTip(pLabel->screen());
    keepLineHeight();
}

// A shortened text has the whole text as its tool tip, in lines as wide as
// the screen's free area at most: Qt shows a tool tip in one line however
// wide, and cuts it at the screen's edge.
void CQLabelElider::wrapToolTip(const QScreen *pScreen)
{
    if (pLabel->text() == strText) {
        pLabel->setToolTip(QString());
        return;
    }
    const QFontMetricsF metrics(QToolTip::font(), pLabel);
    pLabel->setToolTip(plainToolTip(pScreen ? wrappedLines(strText, metrics, toolTipRoom(*pScreen))
                                            : QStringList(strText)));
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
        // The label's window may have moved to another screen since.
        case QEvent::ToolTip: {
            const QScreen *pScreen = QGuiApplication::screenAt(static_cast<QHelpEvent *>(pEvent)->globalPos());
            wrapToolTip(pScreen ? pScreen : pLabel->screen());
            break;
        }
        default:
            break;
        }
    }
    return QObject::eventFilter(pWatched, pEvent);
}

} // namespace vlm
