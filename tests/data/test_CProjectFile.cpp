/*
 * Checks readProjectFile against project files written to temporary folders. It covers which file
 * entries it picks, how it trims them and drops their folders, when it fails, and that an entity
 * bomb fails without large memory growth. Each *_data slot fills a table, and QtTest runs the slot
 * of the same name once per row. Every test writes its input through testfiles::write and compares
 * the two output paths, each of which joins the project file's folder with the picked name. The
 * bomb test also parses the file a second time, with Qt's deprecated SAX reader and a counting
 * handler, to see how many characters reached the handler.
 */
#include "CProjectFile.h"
#include "TestFiles.h"
#include "xmlparser.h"

#include <QtTest>

#include <sys/resource.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <QXmlInputSource>
#include <QXmlSimpleReader>
#pragma GCC diagnostic pop

using vlm::readProjectFile;

namespace {

// Peak resident size of this process so far, in KiB.
long peakRssKiB()
{
    // Zero-initialised, so if getrusage fails (its result is not checked) the value reads as 0.
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The classic nested-entity bomb: ten levels of ten references each, 10^9
// characters once expanded.
QByteArray billionLaughs()
{
    // Each lolN entity holds ten references to lol(N-1), so lol9, placed in the roi entry, stands
    // for 10^9 copies of lol0.
    QByteArray xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol0 \"lol\">\n";
    for (int n = 1; n <= 9; ++n) {
        xml += " <!ENTITY lol" + QByteArray::number(n) + " \"";
        for (int i = 0; i < 10; ++i)
            xml += "&lol" + QByteArray::number(n - 1) + ";";
        xml += "\">\n";
    }
    xml += "]>\n<project><file type=\"roi\">&lol9;</file></project>\n";
    return xml;
}

// The text as UTF-16 little endian behind a byte order mark.
QByteArray utf16WithBom(const QString &strText)
{
    // Two bytes per UTF-16 code unit, as QString::size counts them.
    return QByteArray("\xff\xfe") + QByteArray(reinterpret_cast<const char *>(strText.utf16()), strText.size() * 2);
}

// Counts every character the reader hands out, to show how much it expanded.
class CountingParser : public xmlparser
{
public:
    // Forwards to the base so the parser still collects the text; the test reads strRoiFile
    // afterwards.
    bool characters(const QString &strChars) override
    {
        nChars += strChars.size();
        return xmlparser::characters(strChars);
    }
    qint64 nChars = 0;
};

} // namespace

class TestCProjectFile : public QObject
{
    Q_OBJECT

private slots:
    void entries_data();
    void entries();
    void unparsableFiles_data();
    void unparsableFiles();
    void outputsUntouchedOnFailure();
    void relativeProjectPath();
    void entityBombFailsWithBoundedMemory();
};

// Each row: the whole project file, then the file names expected beside it
// (empty = that type had no usable entry, so the path is the folder + "/").
void TestCProjectFile::entries_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("roiName");
    QTest::addColumn<QString>("lineageName");

    QTest::newRow("plain")
        << QByteArray("<vlm><file type=\"roi\">a.roi</file><file type=\"lineage\">a.nlng</file></vlm>")
        << "a.roi" << "a.nlng";
    QTest::newRow("any root, nested at any depth")
        << QByteArray("<?xml version=\"1.0\"?><Data><x><y><file type=\"lineage\">b.lng</file></y></x>"
                      "<z><file type=\"roi\">b.roi</file></z></Data>")
        << "b.roi" << "b.lng";
    QTest::newRow("type letter case matters")
        << QByteArray("<p><file type=\"ROI\">a.roi</file><file type=\"Lineage\">a.lng</file></p>")
        << "" << "";
    QTest::newRow("element name letter case matters")
        << QByteArray("<p><File type=\"roi\">a.roi</File><FILE type=\"lineage\">a.lng</FILE></p>")
        << "" << "";
    QTest::newRow("file without type ignored")
        << QByteArray("<p><file>a.roi</file><file kind=\"roi\">b.roi</file></p>") << "" << "";
    QTest::newRow("namespace prefix not read")
        << QByteArray("<p xmlns:q=\"urn:q\"><q:file type=\"roi\">a.roi</q:file>"
                      "<file q:type=\"lineage\">a.lng</file></p>")
        << "" << "";
    // White space is trimmed at both ends, tab and CR LF included, while the space inside the name
    // stays.
    QTest::newRow("trimmed, inner spaces kept")
        << QByteArray("<p><file type=\"roi\">\n\t  my cells.roi \t\r\n</file><file type=\"lineage\">  l.lng\n</file></p>")
        << "my cells.roi" << "l.lng";
    QTest::newRow("folders in entries dropped")
        << QByteArray("<p><file type=\"roi\">C:/elsewhere/a.roi</file><file type=\"lineage\">sub/b.lng</file></p>")
        << "a.roi" << "b.lng";
    QTest::newRow("parent folder in entry dropped")
        << QByteArray("<p><file type=\"roi\">../../etc/a.roi</file><file type=\"lineage\">/tmp/b.lng</file></p>")
        << "a.roi" << "b.lng";
    QTest::newRow("windows drive and folders dropped")
        << QByteArray("<p><file type=\"roi\">C:\\data\\a.roi</file><file type=\"lineage\">C:\\data\\a.lng</file></p>")
        << "a.roi" << "a.lng";
    QTest::newRow("windows relative folders dropped")
        << QByteArray("<p><file type=\"roi\">sub\\a.roi</file><file type=\"lineage\">..\\up\\b.lng</file></p>")
        << "a.roi" << "b.lng";
    // Only the part after the last slash or backslash is kept, whichever of the two it is, so both
    // of these rows give c.roi.
    QTest::newRow("mixed separators, backslash first")
        << QByteArray("<p><file type=\"roi\">x\\y/c.roi</file></p>") << "c.roi" << "";
    QTest::newRow("mixed separators, slash first")
        << QByteArray("<p><file type=\"roi\">x/y\\c.roi</file></p>") << "c.roi" << "";
    QTest::newRow("entry ending in a separator names no file")
        << QByteArray("<p><file type=\"roi\">sub\\</file><file type=\"lineage\">sub/</file></p>") << "" << "";
    QTest::newRow("later element wins")
        << QByteArray("<p><file type=\"roi\">first.roi</file><file type=\"roi\">second.roi</file></p>")
        << "second.roi" << "";
    // An element takes the text run seen last. Here that run is the newline and two spaces between
    // the elements, which trims to empty, so the roi path ends in "/". In the next row nothing
    // stands between the elements, so the empty lineage element takes a.roi.
    QTest::newRow("empty element after white space is empty")
        << QByteArray("<p><file type=\"roi\">a.roi</file>\n  <file type=\"roi\"></file></p>") << "" << "";
    QTest::newRow("empty element takes the previous run")
        << QByteArray("<p><file type=\"roi\">a.roi</file><file type=\"lineage\"/></p>") << "a.roi" << "a.roi";
    // The comment splits the text into two runs, x.roi and y.roi, and only the second is kept.
    QTest::newRow("only the last run counts")
        << QByteArray("<p><file type=\"roi\">x.roi<!-- note -->y.roi</file></p>") << "y.roi" << "";
    QTest::newRow("last run of white space")
        << QByteArray("<p><file type=\"roi\">x.roi<!-- note -->  </file></p>") << "" << "";
    QTest::newRow("no entries")
        << QByteArray("<project/>") << "" << "";
    QTest::newRow("other format names kept")
        << QByteArray("<p><file type=\"roi\">a.lng</file><file type=\"lineage\">a.roi</file></p>")
        << "a.lng" << "a.roi";
    QTest::newRow("internal entity expanded")
        << QByteArray("<!DOCTYPE p [<!ENTITY n \"e.roi\">]><p><file type=\"roi\">&n;</file></p>")
        << "e.roi" << "";
    // entries() writes secret.txt beside the project holding leaked.roi, so a fetched entity would
    // make the roi name leaked.roi instead of empty.
    QTest::newRow("external entity not fetched")
        << QByteArray("<!DOCTYPE p [<!ENTITY s SYSTEM \"secret.txt\">]><p><file type=\"roi\">&s;</file></p>")
        << "" << "";
    QTest::newRow("utf-16 document")
        << utf16WithBom("<p><file type=\"roi\">u.roi</file></p>") << "u.roi" << "";
    // The byte in the name is read by the declared encoding and compared with the same character
    // given as UTF-8.
    QTest::newRow("declared latin-1 document")
        << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><p><file type=\"roi\">\xe9.roi</file></p>")
        << QString::fromUtf8("\xc3\xa9.roi") << "";
}

void TestCProjectFile::entries()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, roiName);
    QFETCH(QString, lineageName);
    QTemporaryDir dir;
    // Written for every row, so the external entity row has a file it could reach.
    testfiles::write(dir, "secret.txt", "leaked.roi");
    const QString project = QFile::decodeName(testfiles::write(dir, "p.vlm", xml));
    QString roi, lineage;
    QVERIFY(readProjectFile(project, roi, lineage));
    // An empty expected name leaves the folder followed by "/".
    QCOMPARE(roi, dir.path() + "/" + roiName);
    QCOMPARE(lineage, dir.path() + "/" + lineageName);
}

void TestCProjectFile::unparsableFiles_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("white space only") << QByteArray(" \n\t\n");
    QTest::newRow("unclosed element") << QByteArray("<p><file type=\"roi\">a.roi</file>");
    QTest::newRow("mismatched tags") << QByteArray("<p><file type=\"roi\">a.roi</p></file>");
    QTest::newRow("two roots") << QByteArray("<p/><q/>");
    QTest::newRow("plain text") << QByteArray("a.roi\na.lng\n");
    QTest::newRow("a data file") << QByteArray("G 1 0 1 1 2 3\n");
}

void TestCProjectFile::unparsableFiles()
{
    QFETCH(QByteArray, xml);
    QTemporaryDir dir;
    const QString project = QFile::decodeName(testfiles::write(dir, "p.vlm", xml));
    QString roi, lineage;
    // Each row must make the read report failure; the outputs are not looked at here.
    QVERIFY(!readProjectFile(project, roi, lineage));
}

// Unopenable paths fail like broken files, and a failure writes no output.
void TestCProjectFile::outputsUntouchedOnFailure()
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("folder.vlm");
    for (const QString &name : {QString("missing.vlm"), QString("folder.vlm"), QString()}) {
        // Preset so that any write made on a failing read would show.
        QString roi = "keep", lineage = "keep";
        // An empty name is passed as it is rather than joined to the folder, giving an empty path;
        // the other two are a file that does not exist and a folder that cannot be read as a file.
        QVERIFY2(!readProjectFile(name.isEmpty() ? name : dir.filePath(name), roi, lineage), qPrintable(name));
        QCOMPARE(roi, QString("keep"));
        QCOMPARE(lineage, QString("keep"));
    }
}

void TestCProjectFile::relativeProjectPath()
{
    QTemporaryDir dir;
    testfiles::write(dir, "p.vlm", "<p><file type=\"roi\">a.roi</file></p>");
    const QString oldCwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    QString roi, lineage;
    const bool bParsed = readProjectFile("p.vlm", roi, lineage);
    // The working folder is restored before QVERIFY, because QVERIFY returns from the slot on
    // failure and would otherwise leave it changed.
    QDir::setCurrent(oldCwd);
    QVERIFY(bParsed);
    // The project's folder is taken as given, ".", so the roi path is "./a.roi" and the missing
    // lineage entry leaves "./".
    QCOMPARE(roi, QString("./a.roi"));
    QCOMPARE(lineage, QString("./"));
}

// Qt's reader refuses to expand the bomb: the parse fails after handing out
// only a few characters and without the gigabytes a full expansion takes.
void TestCProjectFile::entityBombFailsWithBoundedMemory()
{
    QTemporaryDir dir;
    const QString project = QFile::decodeName(testfiles::write(dir, "bomb.vlm", billionLaughs()));
    // ru_maxrss is a peak, so the difference taken afterwards is how far this test raised it.
    const long nRssBefore = peakRssKiB();

    QString roi, lineage;
    QVERIFY(!readProjectFile(project, roi, lineage));

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // readProjectFile only reports failure, so the file is parsed again with the same handler
    // class to count the characters it received.
    CountingParser handler;
    QFile file(project);
    QXmlInputSource source(&file);
    QXmlSimpleReader reader;
    reader.setContentHandler(&handler);
    reader.setErrorHandler(&handler);
    QVERIFY(!reader.parse(&source));
#pragma GCC diagnostic pop
    // Fewer than 1 MiB characters, against the 10^9 copies of lol0 a full expansion would hand
    // out.
    QVERIFY2(handler.nChars < 1024 * 1024, qPrintable(QString::number(handler.nChars)));
    // Shows that no roi text reached the handler.
    QVERIFY(handler.strRoiFile.isNull());

    const long nGrowthKiB = peakRssKiB() - nRssBefore;
    // Peak resident size must grow by less than 64 MiB.
    QVERIFY2(nGrowthKiB < 64 * 1024, qPrintable(QString("peak grew by %1 KiB").arg(nGrowthKiB)));
}

QTEST_GUILESS_MAIN(TestCProjectFile)
#include "test_CProjectFile.moc"
