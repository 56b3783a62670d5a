#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QFontMetricsF;
class QLabel;
class QScreen;

namespace vlm {

// str in lines that each measure at most fRoom in metrics' font, every
// character kept, in order: a line ends after a space, "_", "-" or "."
// that falls in its last quarter, otherwise before the grapheme that would
// not fit, so no accent, emoji or syllable is split; a grapheme wider than
// fRoom stands on a line of its own. A str that fits is one line; an empty
// str gives no line. Cannot fail.
QStringList wrappedLines(const QString &str, const QFontMetricsF &metrics, qreal fRoom);

// Shows a text in a label whose width its neighbours set: a text wider than
// the label is shortened in its middle with "…", its start and end kept, and
// the whole text becomes the label's tool tip, wrapped into lines where it
// is wider than the free area of the screen it shows on. It follows the
// label's width and font, so the text never asks the label's layout for
// room, and the label is one line high whether it holds a text or none: the
// line of the fonts that draw the text shown.
class CQLabelElider : public QObject
{
    Q_OBJECT

public:
    // Watches pLabel, which owns the elider (Qt child), and leaves the
    // label's width to its layout. Cannot fail.
    explicit CQLabelElider(QLabel *pWatchedLabel);

    // Shows strText whole, or shortened when the label is too narrow; the
    // elider keeps a copy. Cannot fail.
    void setText(const QString &strText);

protected:
    // Fits the text again once the label's width or font changed or the
    // label was shown, and wraps the tool tip for the screen it is about to
    // show on; lets every event through.
    bool eventFilter(QObject *pWatched, QEvent *pEvent) override;

private:
    void refit();
    void wrapToolTip(const QScreen *pScreen);
    void keepLineHeight();

    QLabel *pLabel;   // the watched label, which owns this elider
    QString strText;  // the whole text
};

} // namespace vlm
