#include "CStatusMessage.h"

#include "GraphemeBoundaries.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QSizeGrip>
#include <QStatusBar>
#include <QVector>

namespace {

const QChar chEllipsis(0x2026);

// The width of str as QStatusBar lays out its message: the layout rounds
// its width up, where QFontMetrics::horizontalAdvance rounds to the nearest.
int drawnWidth(const QFontMetrics &metrics, const QString &str)
{
    const QRect room(0, 0, QWIDGETSIZE_MAX, metrics.height());
    return metrics.boundingRect(room, Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine, str).width();
}

// QStatusBar lays its widgets out in one row, the permanent ones after the
// row's stretch; the first of them that shows bounds the message.
const QWidget *firstShownPermanentWidget(const QLayout *pLayout)
{
    if (!pLayout)
        return nullptr;
    bool bPastStretch = false;
    for (int n = 0; n < pLayout->count(); ++n) {
        QLayoutItem *pItem = pLayout->itemAt(n);
        if (const QWidget *pFound = firstShownPermanentWidget(pItem->layout()))
            return pFound;
        if (const QSpacerItem *pSpacer = pItem->spacerItem())
            bPastStretch = bPastStretch || (pSpacer->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag);
        const QWidget *pWidget = pItem->widget();
        if (bPastStretch && pWidget && pWidget->isVisible())
            return pWidget;
    }
    return nullptr;
}

} // namespace

namespace vlm {

CStatusMessage::CStatusMessage(const QString &strPrefixText, const QString &strPathText,
                               const QString &strVerdictText)
    : strPrefix(strPrefixText), strPath(strPathText), strVerdict(strVerdictText)
{
}

CStatusMessage CStatusMessage::loadFailed(const QString &strPath)
{
    return CStatusMessage(QStringLiteral("load "), strPath, QStringLiteral(" failed."));
}

CStatusMessage CStatusMessage::loaded(const QString &strBasePath)
{
    return CStatusMessage(QString(), strBasePath, QStringLiteral(" is Loaded."));
}

CStatusMessage CStatusMessage::fromLoaderError(const QString &strError)
{
    const CStatusMessage forms[] = {loadFailed(QString()),
                                    CStatusMessage(QStringLiteral("file:"), QString(), QStringLiteral(" is broken."))};
    for (const CStatusMessage &form : forms) {
        const int nPathLength = strError.size() - form.strPrefix.size() - form.strVerdict.size();
        if (nPathLength >= 0 && strError.startsWith(form.strPrefix) && strError.endsWith(form.strVerdict))
            return CStatusMessage(form.strPrefix, strError.mid(form.strPrefix.size(), nPathLength), form.strVerdict);
    }
    return CStatusMessage(QString(), QString(), strError);
}

QString CStatusMessage::text() const
{
    return strPrefix + strPath + strVerdict;
}

QString CStatusMessage::fitted(const QFontMetrics &metrics, int nWidth) const
{
    const QString strWhole = text();
    if (strPath.isEmpty() || drawnWidth(metrics, strWhole) <= nWidth)
        return strWhole;
    // A cut never splits a surrogate pair or drops an accent.
    const QVector<int> vecBoundary = graphemeBoundaries(strPath);
    const int nCharacters = vecBoundary.size() - 1;
    // The path's first and last characters, nKept of them in all, around "…".
    const auto shortened = [&](int nKept) {
        const int nHead = (nKept + 1) / 2;
        return strPrefix + strPath.left(vecBoundary[nHead]) + chEllipsis
               + strPath.mid(vecBoundary[nCharacters - (nKept - nHead)]) + strVerdict;
    };
    // Kerning keeps the widths of the parts from adding up: every candidate
    // is measured whole, and only one that was measured to fit is taken.
    int nFits = 0;
    int nLow = 1;
    int nHigh = nCharacters - 1;
    while (nLow <= nHigh) {
        const int nMid = (nLow + nHigh) / 2;
        if (drawnWidth(metrics, shortened(nMid)) <= nWidth) {
            nFits = nMid;
            nLow = nMid + 1;
        } else {
            nHigh = nMid - 1;
        }
    }
    return shortened(nFits);
}

QString CStatusMessage::fittedTo(const QStatusBar &statusBar) const
{
    return fitted(statusBar.fontMetrics(), messageAreaWidth(statusBar));
}

CQStatusMessageFitter::CQStatusMessageFitter(QStatusBar *pWatchedBar)
    : QObject(pWatchedBar), pBar(pWatchedBar), message(QString(), QString(), QString())
{
    // The bar tells of every new text, also of the empty one when a message
    // times out or is cleared.
    connect(pBar, &QStatusBar::messageChanged, this, &CQStatusMessageFitter::forgetUnlessShown);
    pBar->installEventFilter(this);
}

QString CQStatusMessageFitter::fitted(const CStatusMessage &newMessage, int nTimeout)
{
    message = newMessage;
    strShown = message.fittedTo(*pBar);
    deadline = nTimeout > 0 ? QDeadlineTimer(nTimeout) : QDeadlineTimer(QDeadlineTimer::Forever);
    return strShown;
}

void CQStatusMessageFitter::forgetUnlessShown(const QString &strShownNow)
{
    if (strShownNow != strShown)
        strShown.clear();
}

// Shown again for the time it has left, so a refit never lengthens it.
void CQStatusMessageFitter::refit()
{
    if (strShown.isEmpty() || deadline.hasExpired())
        return;
    const QString strRefitted = message.fittedTo(*pBar);
    if (strRefitted == strShown)
        return;
    strShown = strRefitted;
    pBar->showMessage(strShown, deadline.isForever() ? 0 : qMax<qint64>(1, deadline.remainingTime()));
}

bool CQStatusMessageFitter::eventFilter(QObject *pWatched, QEvent *pEvent)
{
    if (pWatched == pBar && (pEvent->type() == QEvent::Resize || pEvent->type() == QEvent::FontChange))
        refit();
    return QObject::eventFilter(pWatched, pEvent);
}

// As QStatusBar places its message: 6 pixels in from the leading edge and 12
// from the trailing one, clear of a size grip and of the permanent widgets.
int messageAreaWidth(const QStatusBar &statusBar)
{
    const bool bRightToLeft = statusBar.layoutDirection() == Qt::RightToLeft;
    int nLeft = 6;
    int nRight = statusBar.width() - 12;
    const auto *pGrip = statusBar.findChild<const QSizeGrip *>(QString(), Qt::FindDirectChildrenOnly);
    if (pGrip && pGrip->isVisible()) {
        if (bRightToLeft)
            nLeft = pGrip->x() + pGrip->width();
        else
            nRight = pGrip->x();
    }
    if (const QWidget *pPermanent = firstShownPermanentWidget(statusBar.layout())) {
        if (bRightToLeft)
            nLeft = qMax(nLeft, pPermanent->x() + pPermanent->width() + 2);
        else
            nRight = qMin(nRight, pPermanent->x() - 2);
    }
    return nRight - nLeft;
}

} // namespace vlm
