/*
 * Tests for vlm::CDataLoader: each test writes small .roi and .lng files into a QTemporaryDir, or
 * uses a fixture folder, runs loadRoi, loadLineage or load while standard error is captured, and
 * checks the returned flag, strError, the dataset and the captured text. Fixture folders are
 * compared as whole text dumps against their expected.txt, while the table-driven tests pin single
 * rules: line ends, file size, id and time-point parsing, mean depth and matching of lineage rows
 * to roi cells. Failures are expected to read "file:<path> is broken." or "load <path> failed."
 * and to leave the dataset empty.
 */
#include "CDataLoader.h"
#include "TestFiles.h"

#include <QtTest>

#include <climits>

using vlm::CDataLoader;

namespace {

// The macro is joined to "/fixtures" by string-literal concatenation, so it must expand to a
// string literal.
const QString fixturesDir = QStringLiteral(VELMORA_TEST_DATA_DIR "/fixtures");

// The search resumes after the inserted text, so a replacement that contains strFrom is not
// scanned again: replacing "a" with "aa" in "aa" gives "aaa" at n=0, then "aaaa" at n=2, then
// stops at n=4.
std::string replaceAll(std::string strText, const std::string &strFrom, const std::string &strTo)
{
    for (size_t n = strText.find(strFrom); n != std::string::npos; n = strText.find(strFrom, n + strTo.size()))
        strText.replace(n, strFrom.size(), strTo);
    return strText;
}

// Runs the reader a fixture folder asks for: both files through load, or the one there.
std::string runFixture(const QString &dirPath)
{
    // Both paths are built even when the files are absent; only the exists checks below pick the
    // reader.
    const QByteArray roi = QFile::encodeName(dirPath + "/input.roi");
    const QByteArray lng = QFile::encodeName(dirPath + "/input.lng");
    const bool bRoi = QFile::exists(dirPath + "/input.roi");
    const bool bLng = QFile::exists(dirPath + "/input.lng");
    CDataLoader loader;
    CerrCapture cerr;
    bool bResult = false;
    // load takes the lineage path first and the roi path second; a folder with neither file falls
    // through to loadLineage on a missing path and so records the open failure.
    if (bRoi && bLng)
        bResult = loader.load(lng.constData(), roi.constData());
    else if (bRoi)
        bResult = loader.loadRoi(roi.constData());
    else
        bResult = loader.loadLineage(lng.constData());
    // The folder path inside error messages becomes "<dir>", so expected.txt does not depend on
    // where the fixtures sit.
    return replaceAll(testfiles::dump(bResult, loader, cerr.text()), QFile::encodeName(dirPath).toStdString(), "<dir>");
}

// Whole lines are appended until the size is at least nBytes, so it may overshoot: a 14-byte line
// and nBytes 1009 give 73 lines, 1022 bytes; nBytes of zero or less gives an empty array.
QByteArray repeatToSize(const QByteArray &line, int nBytes)
{
    QByteArray text;
    while (text.size() < nBytes)
        text += line;
    return text;
}

} // namespace

// QtTest runs each private slot as a test; a slot ending in _data fills the rows that the slot of
// the same name then fetches.
class TestCDataLoader : public QObject
{
    Q_OBJECT

private slots:
    void fixtures_data();
    void fixtures();
    void sameVerdictAtEveryFileSize_data();
    void sameVerdictAtEveryFileSize();
    void lineEndsGiveTheSameDataset_data();
    void lineEndsGiveTheSameDataset();
    void meanDepth_data();
    void meanDepth();
    void unopenablePaths_data();
    void unopenablePaths();
    void idWordConversion_data();
    void idWordConversion();
    void largestTimePointLoads();
    void timePointBounds_data();
    void timePointBounds();
    void knownIdMustRepeatFirstRecord_data();
    void knownIdMustRepeatFirstRecord();
    void pathBeyondLatin1Opens();
    void loadStopsAfterFailedRoi();
    void loadWithUnopenableLineageEmptiesRoiCells();
    void failureClearsEarlierRead();
};

// Each folder under fixtures/ holds input.roi and/or input.lng and the dump
// that the read must give (expected.txt). VELMORA_REGEN=1 rewrites them.
void TestCDataLoader::fixtures_data()
{
    QTest::addColumn<QString>("dirPath");
    const QDir dir(fixturesDir);
    // One row per subfolder, in name order; the row is named after the folder.
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        QTest::newRow(qPrintable(name)) << dir.filePath(name);
}

void TestCDataLoader::fixtures()
{
    QFETCH(QString, dirPath);
    const std::string strActual = runFixture(dirPath);
    QFile expected(dirPath + "/expected.txt");
    // With VELMORA_REGEN set, the dump is written as the new expectation and the test passes
    // without comparing anything.
    if (qEnvironmentVariableIsSet("VELMORA_REGEN")) {
        QVERIFY(expected.open(QIODevice::WriteOnly));
        expected.write(strActual.c_str());
        return;
    }
    QVERIFY2(expected.open(QIODevice::ReadOnly), "expected.txt missing");
    QCOMPARE(QString::fromStdString(strActual), QString::fromLatin1(expected.readAll()));
}

// Whether a file loads must not depend on where the reader stopped relative
// to the end of the file: the same content decides at 1 KiB and at 40 KiB.
void TestCDataLoader::sameVerdictAtEveryFileSize_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("tailLine");
    QTest::addColumn<bool>("bLoads");
    QTest::addColumn<int>("nCells");
    // A blank line followed by further cell or outline rows, or a header line, makes the file
    // broken; notes or blank lines after the cells still load.
    QTest::newRow("blank line, then cells") << QByteArray("G 1 0 1 1 1 1\n\n") << QByteArray("G 1 0 2 1 1 1\n") << false << 0;
    QTest::newRow("blank line, then outlines") << QByteArray("G 1 0 1 1 1 1\n\n") << QByteArray("R 1 1 1 0 01\n") << false << 0;
    QTest::newRow("header, then cells") << QByteArray("id x y z\n") << QByteArray("G 1 0 2 1 1 1\n") << false << 0;
    QTest::newRow("blank line, then notes") << QByteArray("G 1 0 1 1 1 1\n\n") << QByteArray("some note\n") << true << 1;
    QTest::newRow("trailing blank lines") << QByteArray("G 1 0 1 1 1 1\n") << QByteArray("\n") << true << 1;
    QTest::newRow("CR line ends: blank line, then cells") << QByteArray("G 1 0 1 1 1 1\r\r") << QByteArray("G 1 0 2 1 1 1\r") << false << 0;
    QTest::newRow("CR line ends: blank line, then notes") << QByteArray("G 1 0 1 1 1 1\r\r") << QByteArray("some note\r") << true << 1;
}

void TestCDataLoader::sameVerdictAtEveryFileSize()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, tailLine);
    QFETCH(bool, bLoads);
    QFETCH(int, nCells);
    QTemporaryDir dir;
    for (int nBytes : {1024, 40 * 1024}) {
        // The head is written once and the tail line repeated to reach the size, e.g. 15 head
        // bytes plus 73 lines of 14 bytes, 1037 bytes in all, for the 1 KiB case.
        const QByteArray path = testfiles::write(dir, QString("f%1.roi").arg(nBytes), head + repeatToSize(tailLine, nBytes - head.size()));
        CDataLoader loader;
        CerrCapture cerr;
        QCOMPARE(loader.loadRoi(path.constData()), bLoads);
        // A failed read must leave no cells, which is why every failing row expects 0.
        QCOMPARE(int(loader.dataSet.lstCell.size()), nCells);
        // The broken message carries the exact 8-bit path passed to loadRoi, and a successful read
        // must leave strError empty.
        QCOMPARE(loader.strError, bLoads ? std::string() : "file:" + path.toStdString() + " is broken.");
    }
}

// One small file per reader, its lines ended by LF, CR LF, CR CR LF or a CR
// alone, with or without a last line end: the same dataset every time.
void TestCDataLoader::lineEndsGiveTheSameDataset_data()
{
    QTest::addColumn<QByteArray>("reader");
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::addColumn<bool>("bLastLineEnd");
    const std::pair<const char *, const char *> lineEnds[] = {
        {"LF", "\n"}, {"CR LF", "\r\n"}, {"CR CR LF", "\r\r\n"}, {"CR", "\r"}};
    // Two readers times four line ends times two last-line options give 16 rows.
    for (const char *pReader : {"roi", "lineage"}) {
        for (const auto &[pName, pLineEnd] : lineEnds) {
            for (const bool bLast : {true, false}) {
                const QByteArray name = QByteArray(pReader) + " " + pName + (bLast ? "" : ", no last line end");
                QTest::newRow(name.constData()) << QByteArray(pReader) << QByteArray(pLineEnd) << bLast;
            }
        }
    }
}

void TestCDataLoader::lineEndsGiveTheSameDataset()
{
    QFETCH(QByteArray, reader);
    QFETCH(QByteArray, lineEnd);
    QFETCH(bool, bLastLineEnd);
    // The lineage rows hold a blank row and a row without a name.
    const QByteArray text = reader == "roi"
        ? QByteArray("G 1 0 1 1.5 2 3\nR 10 20 1 0 0123\nR 10 21 1 0 0\nG 2 1 2 4 5 6\nR 11 21 2 0 3210\nG 2 0 3 7 8 9\n")
        : QByteArray("1 0 1 1.5 2 3 ABa\n\n1 0 2 4 5 6 ABp\n2 1 3 7 8 9\n");
    // Every LF becomes the chosen ending, so the lineage blank row "\n\n" turns into, for example,
    // "\r\r\n\r\r\n" under CR CR LF.
    QByteArray variant = QByteArray(text).replace("\n", lineEnd);
    // Only the final line ending is removed; the blank row inside the text stays.
    if (!bLastLineEnd)
        variant.chop(lineEnd.size());
    QTemporaryDir dir;
    const auto read = [&](const QByteArray &content) {
        const QByteArray path = testfiles::write(dir, "f." + reader, content);
        CDataLoader loader;
        CerrCapture cerr;
        const bool bResult = reader == "roi" ? loader.loadRoi(path.constData()) : loader.loadLineage(path.constData());
        return testfiles::dump(bResult, loader, cerr.text());
    };
    // The LF text with a last line end is the reference that every variant must reproduce,
    // captured standard error included.
    const std::string strExpected = read(text);
    // The expected stderr lines match the first fields of the three cell rows in order (1, 2, 2
    // for roi; 1, 1, 2 for lineage), so the reference itself is known to hold all three cells.
    QVERIFY(strExpected.find(reader == "roi" ? "stderr 1 2 2\n" : "stderr 1 1 2\n") != std::string::npos); // all three cells
    QCOMPARE(QString::fromStdString(read(variant)), QString::fromStdString(strExpected));
}

// The mean depth is summed in double precision and stored as float: small
// depths do not vanish next to a large one, and depths near the float limit
// give a finite mean. Both readers, alone, on the same depths.
void TestCDataLoader::meanDepth_data()
{
    QTest::addColumn<QList<float>>("depths");
    QTest::addColumn<float>("fMeanZ");
    QTest::newRow("three depths") << QList<float>{1.5f, 2.5f, 3.5f} << 2.5f;
    QList<float> largeThenSmall{1e8f};
    for (int i = 0; i < 1000; ++i)
        largeThenSmall << 1.0f;
    // Summed in float, 1e8 + 1.0 stays 1e8 because the float spacing there is 8, which would give
    // 1e8/1001, about 99900.1; the double sum gives about 99901.1.
    QTest::newRow("large then small") << largeThenSmall << float((1e8 + 1000.0) / 1001.0);
    // 3e38 + 3e38 = 6e38 is beyond the float maximum of about 3.4e38, so only a double sum divided
    // by 2 gives back 3e38.
    QTest::newRow("sum beyond the float range") << QList<float>{3e38f, 3e38f} << 3e38f;
}

void TestCDataLoader::meanDepth()
{
    QFETCH(QList<float>, depths);
    QFETCH(float, fMeanZ);
    QByteArray roi, lng;
    for (int i = 0; i < depths.size(); ++i) {
        // Fields are time point 1, parent 0, a distinct id, x 0, y 0 and the depth; 'g' with 9
        // digits prints each float so that it reads back to the same value.
        const QByteArray row = "1 0 " + QByteArray::number(i + 1) + " 0 0 " + QByteArray::number(depths[i], 'g', 9);
        roi += "G " + row + "\n";
        lng += row + " N\n";
    }
    QTemporaryDir dir;
    const QByteArray roiPath = testfiles::write(dir, "a.roi", roi);
    const QByteArray lngPath = testfiles::write(dir, "a.lng", lng);
    CerrCapture cerr;
    CDataLoader roiLoader, lngLoader;
    QVERIFY(roiLoader.loadRoi(roiPath.constData()));
    QVERIFY(lngLoader.loadLineage(lngPath.constData()));
    // Exact: QCOMPARE on floats would allow a relative error of 1e-5.
    QCOMPARE(double(roiLoader.dataSet.fMeanZ), double(fMeanZ));
    QCOMPARE(double(lngLoader.dataSet.fMeanZ), double(fMeanZ));
}

void TestCDataLoader::unopenablePaths_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << "missing.roi";
    QTest::newRow("folder") << "folder.roi";
}

void TestCDataLoader::unopenablePaths()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    // A folder named like a roi file checks that a path that exists but is not a regular file
    // fails like a missing one.
    QDir(dir.path()).mkdir("folder.roi");
    const QByteArray path = QFile::encodeName(dir.filePath(name));
    for (int nReader = 0; nReader < 2; ++nReader) {
        CDataLoader loader;
        // The flag is set beforehand so the test can see that a failed open resets the dataset
        // flags.
        loader.dataSet.bName = true;
        const bool bResult = nReader == 0 ? loader.loadRoi(path.constData()) : loader.loadLineage(path.constData());
        QVERIFY(!bResult);
        QCOMPARE(loader.strError, "load " + path.toStdString() + " failed.");
        QVERIFY(!loader.dataSet.bName);
    }
    CDataLoader loader;
    // The path is placed between "load " and " failed.", so an empty path leaves two spaces.
    QVERIFY(!loader.loadRoi(""));
    QCOMPARE(loader.strError, std::string("load  failed."));
}

void TestCDataLoader::idWordConversion_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("nId");
    // Ids follow a leading-integer reading: an optional sign, digits up to the first non-digit, 0
    // when there are no digits, and clamping to INT_MIN..INT_MAX on overflow.
    QTest::newRow("digits") << "42" << 42;
    QTest::newRow("leading zeros") << "0042" << 42;
    QTest::newRow("digits then letters") << "12abc" << 12;
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("signs") << "-17" << -17;
    QTest::newRow("plus") << "+17" << 17;
    QTest::newRow("int max") << "2147483647" << INT_MAX;
    QTest::newRow("int min") << "-2147483648" << INT_MIN;
    QTest::newRow("above int max saturates") << "2147483648" << INT_MAX;
    QTest::newRow("far above saturates") << "99999999999999999999999" << INT_MAX;
    QTest::newRow("below int min saturates") << "-2147483649" << INT_MIN;
    QTest::newRow("sign alone") << "-" << 0;
}

void TestCDataLoader::idWordConversion()
{
    QFETCH(QString, word);
    QFETCH(int, nId);
    QTemporaryDir dir;
    // The word fills the id field, the third number after "G" in a roi row and the third field of
    // a lineage row.
    const QByteArray roi = testfiles::write(dir, "a.roi", "G 1 0 " + word.toLatin1() + " 1 2 3\n");
    const QByteArray lng = testfiles::write(dir, "a.lng", "1 0 " + word.toLatin1() + " 1 2 3 N\n");
    CerrCapture cerr;
    CDataLoader roiLoader, lngLoader;
    QVERIFY(roiLoader.loadRoi(roi.constData()));
    QVERIFY(lngLoader.loadLineage(lng.constData()));
    QCOMPARE(roiLoader.dataSet.lstCell.front().nId, nId);
    QCOMPARE(lngLoader.dataSet.lstCell.front().nId, nId);
}

void TestCDataLoader::largestTimePointLoads()
{
    QTemporaryDir dir;
    const QByteArray roi = testfiles::write(dir, "a.roi", "G 100000 0 1 1 2 3\n");
    CerrCapture cerr;
    CDataLoader loader;
    QVERIFY(loader.loadRoi(roi.constData()));
    // The dataset's time-point count follows the largest time point read, so a single row at
    // 100000 makes it nMaxTimePoint.
    QCOMPARE(loader.dataSet.timePointCount(), CDataLoader::nMaxTimePoint);
    QCOMPARE(loader.dataSet.cellsAt(100000).size(), size_t(1));
}

// The same time point through both readers: only 1..nMaxTimePoint loads; an
// unreadable first time point keeps its start value 0 and so is out of range.
void TestCDataLoader::timePointBounds_data()
{
    QTest::addColumn<QByteArray>("timePoint");
    QTest::addColumn<bool>("bLoads");
    QTest::newRow("one") << QByteArray("1") << true;
    QTest::newRow("largest") << QByteArray("100000") << true;
    QTest::newRow("zero") << QByteArray("0") << false;
    QTest::newRow("negative") << QByteArray("-1") << false;
    QTest::newRow("above largest") << QByteArray("100001") << false;
    QTest::newRow("int min") << QByteArray("-2147483648") << false;
    // The overflowing field saturates to INT_MAX, as ids do, which is above 100000 and so is out
    // of range.
    QTest::newRow("overflowing first field") << QByteArray("99999999999") << false;
    QTest::newRow("unreadable first field") << QByteArray("t") << false;
}

void TestCDataLoader::timePointBounds()
{
    QFETCH(QByteArray, timePoint);
    QFETCH(bool, bLoads);
    QTemporaryDir dir;
    const QByteArray roi = testfiles::write(dir, "a.roi", "G " + timePoint + " 0 1 1 2 3\n");
    const QByteArray lng = testfiles::write(dir, "a.lng", timePoint + " 0 1 1 2 3 N\n");
    CerrCapture cerr;
    for (const QByteArray &path : {roi, lng}) {
        CDataLoader loader;
        const bool bResult = path == roi ? loader.loadRoi(path.constData()) : loader.loadLineage(path.constData());
        QCOMPARE(bResult, bLoads);
        QCOMPARE(loader.strError, bLoads ? std::string() : "file:" + path.toStdString() + " is broken.");
        // On success the count equals the time point read, e.g. 100000 for the "largest" row; on
        // failure it is 0.
        QCOMPARE(loader.dataSet.timePointCount(), bLoads ? timePoint.toInt() : 0);
    }
    // One capture spans both reads, so stderr is non-empty exactly when the rows loaded and empty
    // when both readers refused them.
    QVERIFY(cerr.text().empty() != bLoads);
}

// A lineage row with a known id must repeat x, y, z and the time point of the
// first record with that id (exact compare); the parent id may differ. The
// ".roi" file holds id 7 twice, so a row matching only the second is broken.
void TestCDataLoader::knownIdMustRepeatFirstRecord_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<bool>("bLoads");
    QTest::newRow("repeats the first") << QByteArray("1 0 7 1 2 3 N") << true;
    // "1.0" parses to the same float as "1", so the exact compare passes, and the different parent
    // id is allowed.
    QTest::newRow("other parent") << QByteArray("1 5 7 1.0 2.0 3.0 N") << true;
    QTest::newRow("other x") << QByteArray("1 0 7 1.5 2 3 N") << false;
    QTest::newRow("other y") << QByteArray("1 0 7 1 -2 3 N") << false;
    QTest::newRow("z off by one float step") << QByteArray("1 0 7 1 2 3.0000003 N") << false;
    QTest::newRow("other time point") << QByteArray("2 0 7 1 2 3 N") << false;
    // Only the first record with id 7 counts; matching the record at time point 2 is still broken.
    QTest::newRow("repeats only the second") << QByteArray("2 0 7 4 5 6 N") << false;
}

void TestCDataLoader::knownIdMustRepeatFirstRecord()
{
    QFETCH(QByteArray, row);
    QFETCH(bool, bLoads);
    QTemporaryDir dir;
    // Two roi cells share id 7, at time points 1 and 2 with different positions.
    const QByteArray roi = testfiles::write(dir, "a.roi", "G 1 0 7 1 2 3\nG 2 0 7 4 5 6\n");
    const QByteArray lng = testfiles::write(dir, "a.lng", row + "\n");
    CerrCapture cerr;
    CDataLoader loader;
    QCOMPARE(loader.load(lng.constData(), roi.constData()), bLoads);
    // Every line comes from the roi read; whether the lineage row matches or not, nothing is
    // added.
    QCOMPARE(cerr.text(), std::string("1\n2\n")); // the lineage reader adds no cell
    if (!bLoads) {
        QCOMPARE(loader.strError, "file:" + lng.toStdString() + " is broken.");
        // A broken lineage file in load also removes the cells that the roi read had added.
        QVERIFY(loader.dataSet.lstCell.empty());
        return;
    }
    QCOMPARE(loader.dataSet.lstCell.size(), size_t(2));
    // The matching row gives its name to the first cell, while the parent id from the roi record
    // is kept even when the row names parent 5.
    QCOMPARE(loader.dataSet.lstCell.front().strName, std::string("N"));
    QCOMPARE(loader.dataSet.lstCell.front().nParentId, 0);
    QVERIFY(loader.dataSet.lstCell.back().strName.empty());
}

void TestCDataLoader::pathBeyondLatin1Opens()
{
    QTemporaryDir dir;
    // The name holds characters outside Latin-1; encodeName turns it into the local 8-bit form
    // that the reader opens.
    const QByteArray roi = testfiles::write(dir, QString::fromUtf8("\xe8\x83\x9a-\xc3\xa9.roi"), "G 1 0 1 1 2 3\n");
    CerrCapture cerr;
    CDataLoader loader;
    // On failure the reader's own message is shown.
    QVERIFY2(loader.loadRoi(roi.constData()), loader.strError.c_str());
    QCOMPARE(loader.dataSet.lstCell.size(), size_t(1));
}

void TestCDataLoader::loadStopsAfterFailedRoi()
{
    QTemporaryDir dir;
    const QByteArray roi = QFile::encodeName(dir.filePath("missing.roi"));
    const QByteArray lng = testfiles::write(dir, "a.lng", "1 0 1 1 2 3 N\n");
    CerrCapture cerr;
    CDataLoader loader;
    // The roi file is missing, so the lineage file is never read: bLineage stays false and nothing
    // reaches stderr.
    QVERIFY(!loader.load(lng.constData(), roi.constData()));
    QCOMPARE(loader.strError, "load " + roi.toStdString() + " failed.");
    QVERIFY(!loader.dataSet.bLineage);
    QVERIFY(cerr.text().empty());
}

void TestCDataLoader::loadWithUnopenableLineageEmptiesRoiCells()
{
    QTemporaryDir dir;
    const QByteArray roi = testfiles::write(dir, "a.roi", "G 1 0 1 1 2 3\n");
    const QByteArray lng = QFile::encodeName(dir.filePath("missing.lng"));
    CerrCapture cerr;
    CDataLoader loader;
    // The roi read succeeds and prints its one line, then the missing lineage file fails the whole
    // load.
    QVERIFY(!loader.load(lng.constData(), roi.constData()));
    QCOMPARE(loader.strError, "load " + lng.toStdString() + " failed.");
    // The failed lineage open empties the roi cells and clears the outline flag as well.
    QVERIFY(loader.dataSet.lstCell.empty());
    QVERIFY(!loader.dataSet.bOutline);
    QCOMPARE(cerr.text(), std::string("1\n"));
}

void TestCDataLoader::failureClearsEarlierRead()
{
    QTemporaryDir dir;
    const QByteArray good = testfiles::write(dir, "good.roi", "G 2 0 1 1 2 3\n");
    // A cell row after a blank line makes this file broken.
    const QByteArray bad = testfiles::write(dir, "bad.roi", "G 1 0 1 1 2 3\n\nG 1 0 2 1 2 3\n");
    CerrCapture cerr;
    CDataLoader loader;
    QVERIFY(loader.loadRoi(good.constData()));
    // The failed second read discards the cells, time points and mean depth left by the first.
    QVERIFY(!loader.loadRoi(bad.constData()));
    QVERIFY(loader.dataSet.lstCell.empty());
    QCOMPARE(loader.dataSet.timePointCount(), 0);
    QCOMPARE(loader.dataSet.fMeanZ, 0.0f);
    // A later good read succeeds again and leaves strError empty.
    QVERIFY(loader.loadRoi(good.constData()));
    QVERIFY(loader.strError.empty());
}

// An application object, as the program has: it sets the C library to the
// user's locale, so the readers run under it here too.
QTEST_GUILESS_MAIN(TestCDataLoader)
#include "test_CDataLoader.moc"
