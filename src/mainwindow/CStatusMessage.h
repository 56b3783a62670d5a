#pragma once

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

// The width in pixels of the area in which statusBar draws its message, as
// the bar stands now (negative for a bar too narrow to draw any).
int messageAreaWidth(const QStatusBar &statusBar);

} // namespace vlm
