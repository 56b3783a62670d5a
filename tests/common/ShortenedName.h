#pragma once

// Dataset names near the longest a file system allows, and the checks that a
// label shows one shortened in its middle and its tool tip whole. The checks return early on a
// failure; the caller checks QTest::currentTestFailed().

#include <QApplication>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QHelpEvent>
#include <QLabel>
#include <QRawFont>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>
#include <QWindow>
#include <QtMath>

#include <algorithm>

namespace shortenedname {

// 236 ASCII letters: with ".nlng", near the 255 bytes a file name may have.
inline QString asciiName()
{
    QString strName;
    for (int n = 0; n < 236; ++n)
        strName += QChar('a' + n % 26);
    return strName;
}

// 80 CJK letters, three bytes each in UTF-8: 245 bytes with ".nlng".
inline QString cjkName()
{
    return QString::fromUtf8("\xe8\x83\x9a\xe7\xbb\x86\xe8\x83\x9e\xe5\x88\x86\xe8\xa3\x82").repeated(16);
}

// Whether the machine's fonts draw CJK letters: they do unless CTest runs the
// test under a font set that leaves CJK fonts out (VELMORA_CJK_FONTS=none).
inline bool cjkFontsExpected()
{
    return qgetenv("VELMORA_CJK_FONTS") != "none";
}

// str laid out in one line in font, as a label on device lays it out.
inline QList<QGlyphRun> glyphRuns(const QFont &font, QPaintDevice *pDevice, const QString &str)
{
    QTextLayout layout(str, font, pDevice);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

// Whether every letter of str is drawn by a font that has it, not as a
// missing-glyph box.
inline bool drawnByFontsWithTheLetters(const QFont &font, QPaintDevice *pDevice, const QString &str)
{
    const QList<QGlyphRun> runs = glyphRuns(font, pDevice, str);
    for (const QGlyphRun &run : runs) {
        for (const quint32 nGlyph : run.glyphIndexes()) {
            if (nGlyph == 0)
                return false;
        }
    }
    for (const QChar letter : str) {
        const auto drawsIt = [letter](const QGlyphRun &run) { return run.rawFont().supportsCharacter(letter); };
        if (std::none_of(runs.begin(), runs.end(), drawsIt))
            return false;
    }
    return !runs.isEmpty();
}

// The height of a line of str in font, from the fonts that draw its letters
// and font's own: the highest ascent over the highest descent.
inline int drawnLineHeight(const QFont &font, QPaintDevice *pDevice, const QString &str)
{
    const QRawFont own = QRawFont::fromFont(QFont(font, pDevice));
    qreal fAscent = own.ascent();
    qreal fDescent = own.descent();
    for (const QGlyphRun &run : glyphRuns(font, pDevice, str)) {
        fAscent = qMax(fAscent, run.rawFont().ascent());
        fDescent = qMax(fDescent, run.rawFont().descent());
    }
    return qMax(QFontMetrics(font, pDevice).height(), qCeil(fAscent + fDescent));
}

// A CJK name in label's font is drawn as letters exactly when the run has
// CJK fonts. Returns early on a failure.
inline void checkCjkLetters(QLabel &label)
{
    const bool bDrawn = drawnByFontsWithTheLetters(label.font(), &label, cjkName());
    QVERIFY2(bDrawn || !cjkFontsExpected(),
             "no font on this machine draws the CJK letters: scripts/common.sh installs CJK fonts");
    QVERIFY2(!bDrawn || cjkFontsExpected(), "a font draws the CJK letters in a run without CJK fonts");
}

// The families on this machine that have CJK letters.
inline QStringList cjkFamilies()
{
    return QFontDatabase().families(QFontDatabase::SimplifiedChinese);
}

// A name that looks like markup: tags, an entity and runs of spaces, long
// enough to be shortened in any label.
inline QString markupName()
{
    return QStringLiteral("a<b>bold &amp; <i>x <font color=red>  two  spaces ") + QString(200, QChar('y'));
}

// A tool tip as the user reads it: the lines of its text as the shown tip
// lays them out (as rich text when Qt takes it for markup), each line's
// width, and where the tip window stood, on which screen.
struct ShownToolTip
{
    QStringList lines;
    QList<qreal> lineWidths;
    QRect geometry;   // the tip window, in global coordinates
    QRect textRoom;   // the room its text has inside it
    // The window system draws a frame around it: Qt's offscreen platform
    // pretends one, and places the tip's inside as if it were there.
    bool bFramed = false;
    const QScreen *pScreen = nullptr;

    QString text() const { return lines.join(QString()); }
};

// The shown tip window's text laid out in the tip's font, line by line.
inline void readTipLayout(const QLabel &tip, ShownToolTip &shown)
{
    QTextDocument document;
    document.setDefaultFont(tip.font());
    if (Qt::mightBeRichText(tip.text()))
        document.setHtml(tip.text());
    else
        document.setPlainText(tip.text());
    document.setDocumentMargin(0);
    document.setTextWidth(tip.contentsRect().width());
    document.size(); // lays the document out
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout &layout = *block.layout();
        for (int n = 0; n < layout.lineCount(); ++n) {
            const QTextLine line = layout.lineAt(n);
            shown.lines << block.text().mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator);
            shown.lineWidths << line.naturalTextWidth();
        }
    }
}

// The tool tip window that Qt shows now: its lines and place; no line
// without one. It is hidden again.
inline ShownToolTip takeShownToolTip()
{
    ShownToolTip shown;
    for (QWidget *pWidget : QApplication::topLevelWidgets()) {
        const auto *pTip = qobject_cast<const QLabel *>(pWidget);
        if (!pTip || pTip->objectName() != QLatin1String("qtooltip_label") || !pTip->isVisible())
            continue;
        readTipLayout(*pTip, shown);
        shown.geometry = QRect(pTip->mapToGlobal(QPoint(0, 0)), pTip->size());
        const int nMargin = pTip->margin();
        shown.textRoom = pTip->contentsRect().adjusted(nMargin, nMargin, -nMargin, -nMargin);
        shown.pScreen = QGuiApplication::screenAt(shown.geometry.center());
        shown.bFramed = !pTip->windowHandle()->frameMargins().isNull();
    }
    QToolTip::hideText();
    return shown;
}

// The label's tool tip, shown over the label's middle.
inline ShownToolTip shownToolTip(QLabel &label)
{
    QToolTip::showText(label.mapToGlobal(label.rect().center()), label.toolTip(), &label);
    return takeShownToolTip();
}

// The tool tip that a pointer resting on the label's middle brings up: the
// help event that Qt sends the label then.
inline ShownToolTip hoveredToolTip(QLabel &label)
{
    const QPoint middle = label.rect().center();
    QHelpEvent event(QEvent::ToolTip, middle, label.mapToGlobal(middle));
    QApplication::sendEvent(&label, &event);
    return takeShownToolTip();
}

// The shown tool tip holds every letter of strName in order, each of its
// lines no wider than the tip, and lies inside the free area of the screen
// it shows on; with a frame around it, it is at least no wider than that
// area. Returns early on a failure.
inline void checkToolTip(const ShownToolTip &shown, const QString &strName)
{
    QCOMPARE(shown.text(), strName);
    QVERIFY(shown.pScreen);
    const QRect area = shown.pScreen->availableGeometry();
    const QRect &tip = shown.geometry;
    const QString strWhere = QStringLiteral("a tool tip at %1,%2 %3x%4 on a free area at %5,%6 %7x%8")
        .arg(tip.x()).arg(tip.y()).arg(tip.width()).arg(tip.height())
        .arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height());
    QVERIFY2(shown.bFramed ? tip.width() <= area.width() : area.contains(tip), qPrintable(strWhere));
    for (const qreal fWidth : shown.lineWidths)
        QVERIFY2(fWidth <= shown.textRoom.width(),
                 qPrintable(QStringLiteral("a line of %1 px in %2").arg(fWidth).arg(strWhere)));
}

// The label shows strName's start, "…" and its end, no wider than its
// contents and close to filling them; its tool tip is the whole name.
inline void checkShortened(QLabel &label, const QString &strName)
{
    const QString strShown = label.text();
    const QStringList parts = strShown.split(QChar(0x2026));
    QVERIFY2(parts.size() == 2, qPrintable("not shortened once in the middle: " + strShown));
    QVERIFY2(!parts[0].isEmpty() && !parts[1].isEmpty(), qPrintable("start or end lost: " + strShown));
    QVERIFY2(strName.startsWith(parts[0]) && strName.endsWith(parts[1]), qPrintable(strShown));
    QVERIFY(parts[0].size() + parts[1].size() < strName.size());
    const QFontMetrics metrics = label.fontMetrics();
    const int nRoom = label.contentsRect().width();
    const int nWidth = metrics.horizontalAdvance(strShown);
    QVERIFY2(nWidth <= nRoom, qPrintable(QStringLiteral("%1 px in %2 px").arg(nWidth).arg(nRoom)));
    // Letters leave the text from both sides, one at a time, until it fits.
    int nWidestLetter = 0;
    for (const QChar letter : strName)
        nWidestLetter = qMax(nWidestLetter, metrics.horizontalAdvance(letter));
    QVERIFY2(nRoom - nWidth <= 2 * nWidestLetter,
             qPrintable(QStringLiteral("%1 px left empty in %2 px").arg(nRoom - nWidth).arg(nRoom)));
    checkToolTip(shownToolTip(label), strName);
}

} // namespace shortenedname
