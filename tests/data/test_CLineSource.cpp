#include "CLineSource.h"

#include <QBuffer>
#include <QtTest>

using vlm::CLineSource;

namespace {

// Every line the source hands out for the bytes, each behind a '|'.
QByteArray linesOf(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CLineSource lines(buffer);
    QByteArray joined;
    std::string_view line;
    while (lines.next(line))
        joined += '|' + QByteArray(line.data(), int(line.size()));
    if (!line.empty())
        joined += " (last line not emptied)";
    return joined;
}

} // namespace

class TestCLineSource : public QObject
{
    Q_OBJECT

private slots:
    void lineEnds_data();
    void lineEnds();
    void lineEndsAcrossChunks_data();
    void lineEndsAcrossChunks();
    void decodedAsTheTextStreamDecodes();
};

void TestCLineSource::lineEnds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("lines");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("LF") << QByteArray("a\nb\n") << QByteArray("|a|b");
    QTest::newRow("no last line end") << QByteArray("a\nb") << QByteArray("|a|b");
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QByteArray("|a|b");
    QTest::newRow("CR CR LF is one line end") << QByteArray("a\r\r\nb\r\r\r\n") << QByteArray("|a|b");
    QTest::newRow("CR alone") << QByteArray("a\rb\r") << QByteArray("|a|b");
    QTest::newRow("CR alone, no last line end") << QByteArray("a\rb") << QByteArray("|a|b");
    QTest::newRow("two CRs make a blank line") << QByteArray("a\r\rb\r") << QByteArray("|a||b");
    QTest::newRow("CRs at the end") << QByteArray("a\r\r\r") << QByteArray("|a||");
    QTest::newRow("CR LF CR LF makes a blank line") << QByteArray("a\r\n\r\nb") << QByteArray("|a||b");
    QTest::newRow("LF then CR") << QByteArray("a\n\rb") << QByteArray("|a||b");
    QTest::newRow("LF CR LF") << QByteArray("a\n\r\nb") << QByteArray("|a||b");
    QTest::newRow("blank lines") << QByteArray("\n\n") << QByteArray("||");
    QTest::newRow("a lone CR") << QByteArray("\r") << QByteArray("|");
    QTest::newRow("NUL stays") << QByteArray("a\0b\n", 4) << QByteArray("|a\0b", 4);
}

void TestCLineSource::lineEnds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, lines);
    QCOMPARE(linesOf(bytes), lines);
}

// The source takes the text in chunks of CLineSource::nChunkChars characters;
// a line end that straddles two chunks (CR in one, LF in the next; a run of
// CRs across the cut) still ends one line.
void TestCLineSource::lineEndsAcrossChunks_data()
{
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::addColumn<QByteArray>("between"); // the lines between two text lines
    QTest::newRow("LF") << QByteArray("\n") << QByteArray("|");
    QTest::newRow("CR LF") << QByteArray("\r\n") << QByteArray("|");
    QTest::newRow("CR CR CR LF") << QByteArray("\r\r\r\n") << QByteArray("|");
    QTest::newRow("CR") << QByteArray("\r") << QByteArray("|");
    QTest::newRow("CR CR CR") << QByteArray("\r\r\r") << QByteArray("|||");
}

void TestCLineSource::lineEndsAcrossChunks()
{
    QFETCH(QByteArray, lineEnd);
    QFETCH(QByteArray, between);
    const int nChunk = int(CLineSource::nChunkChars);
    for (int nCut = nChunk - 4; nCut <= nChunk + 1; ++nCut) {
        const QByteArray head(nCut, 'x');
        const QByteArray text = head + lineEnd + "tail";
        QCOMPARE(linesOf(text), '|' + head + between + "tail");
    }
    // A run of CRs over more than two chunks, then LF: one line end.
    QCOMPARE(linesOf("a" + QByteArray(2 * nChunk + nChunk / 2, '\r') + "\nb"), QByteArray("|a|b"));
}

// The bytes are decoded by QTextStream with its default settings (the
// locale's codec, or the one a byte order mark names) and the text taken as
// Latin-1, characters beyond it as '?': what QTextStream::readLine and
// QString::toLatin1 gave the readers. A CR is a CR in every encoding.
void TestCLineSource::decodedAsTheTextStreamDecodes()
{
    const QString text = QString::fromUtf8("caf\xc3\xa9 \xe8\x83\x9a\r\nx\ry");
    QByteArray utf16("\xff\xfe");
    utf16.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    QCOMPARE(linesOf(utf16), QByteArray("|caf\xe9 ?|x|y"));
    QCOMPARE(linesOf("\xef\xbb\xbf" + text.toUtf8()), QByteArray("|caf\xe9 ?|x|y"));
}

QTEST_APPLESS_MAIN(TestCLineSource)
#include "test_CLineSource.moc"
