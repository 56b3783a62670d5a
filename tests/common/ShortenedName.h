#pragma once

// Dataset names near the longest a file system allows, and the check that a
// label shows one shortened in its middle. The check returns early on a
// failure; the caller checks QTest::currentTestFailed().

#include <QApplication>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QLabel>
#include <QRawFont>
#include <QTextLayout>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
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

// The label's tool tip as the user reads it: shown as Qt shows a tool tip,
// and its text laid out as the tool tip's label lays it out (as rich text
// when Qt takes it for markup); empty without a tool tip.
inline QString renderedToolTip(QLabel &label)
{
    QToolTip::showText(label.mapToGlobal(label.rect().center()), label.toolTip(), &label);
    QString strShown;
    for (QWidget *pWidget : QApplication::topLevelWidgets()) {
        const auto *pTip = qobject_cast<const QLabel *>(pWidget);
        if (pTip && pTip->objectName() == QLatin1String("qtooltip_label") && pTip->isVisible())
            strShown = pTip->text();
    }
    QToolTip::hideText();
    QTextDocument document;
    if (Qt::mightBeRichText(strShown))
        document.setHtml(strShown);
    else
        document.setPlainText(strShown);
    return document.toPlainText();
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
    QCOMPARE(renderedToolTip(label), strName);
}

} // namespace shortenedname
