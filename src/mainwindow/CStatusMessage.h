#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QString>

class QFontMetrics;
class QStatusBar;

namespace vlm {

// A status bar message that names a path: a fixed prefix, the path, and the
// verdict after it. The status bar draws a message from its leading edge and
// cuts it at the other, so a long path would hide the verdict; fitted, the
// path gives way in its middle instead and the verdict stays whole.
class CStatusMessage
{
public:
    // Keeps copies of the three parts; only the path is ever shortened.
    CStatusMessage(const QString &strPrefixText, const QString &strPathText, const QString &strVerdictText);

    // "load <path> failed.": a file that cannot be opened or parsed.
    static CStatusMessage loadFailed(const QString &strPath);
    // "<path> is Loaded.": the data shown now, the path without its extension.
    static CStatusMessage loaded(const QString &strBasePath);
    // Splits a reader's message, "load <path> failed." or "file:<path> is
    // broken.", into its parts; a text of any other form is kept whole as
    // the verdict, with no path to shorten.
    static CStatusMessage fromLoaderError(const QString &strError);

    // The message as the program words it.
    QString text() const;
    // The message at most nWidth pixels wide as a status bar lays it out in
    // metrics: the whole text when it fits, else with the middle of the path
    // replaced by "…", keeping as much of the path as fits. Prefix and
    // verdict are never cut, so when not one character of the path fits,
    // the result is prefix + "…" + verdict, wider than nWidth.
    QString fitted(const QFontMetrics &metrics, int nWidth) const;
    // fitted() to the area in which statusBar draws its message, in its font.
    QString fittedTo(const QStatusBar &statusBar) const;

private:
    QString strPrefix;
    QString strPath;
    QString strVerdict;
};

// Keeps the message last shown through it fitted to its status bar: when the
// bar's message area changes width or font (the window re-fits around a
// moved or hidden tool bar, the font changes) the message is fitted again,
// for the rest of its time. A message that was replaced, by anyone, or that
// timed out is forgotten and never comes back.
class CQStatusMessageFitter : public QObject
{
    Q_OBJECT

public:
    // Watches pBar, which owns the fitter (Qt child). Cannot fail.
    explicit CQStatusMessageFitter(QStatusBar *pWatchedBar);

    // The text of message fitted to the bar now, remembered as the text the
    // bar is about to show for nTimeout milliseconds (0: until the next
    // message). The caller shows it in the bar.
    QString fitted(const CStatusMessage &message, int nTimeout);

protected:
    // Fits the message again once the bar's width or font changed; lets
    // every event through.
    bool eventFilter(QObject *pWatched, QEvent *pEvent) override;

private:
    void refit();
    void forgetUnlessShown(const QString &strShownNow);

    QStatusBar *pBar;         // the watched bar, which owns this fitter
    CStatusMessage message;   // the message last shown through the fitter
    QString strShown;         // its text as the bar shows it; empty: none kept
    QDeadlineTimer deadline;  // when the bar takes it away
};

// The width in pixels of the area in which statusBar draws its message, as
// the bar stands now (negative for a bar too narrow to draw any).
int messageAreaWidth(const QStatusBar &statusBar);

} // namespace vlm
