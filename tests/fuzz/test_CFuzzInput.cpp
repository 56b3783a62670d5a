#include "CFuzzInput.h"

#include <QtTest>

// Replays every stored corpus file through the reader it was made for, as the
// fuzz harnesses do, so an input that once crashed or broke an invariant
// keeps being tried; each line of a data file also has its fields checked
// against std::istringstream. The corpus: the reader fixtures, the hand-made project
// files, and tests/data/fuzz/<reader>/ (seeds and every input the fuzzer
// found, kept there).
namespace {

const QString dataDir = QStringLiteral(VELMORA_TEST_DATA_DIR);

QByteArray readAll(const QString &strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(strPath));
    return file.readAll();
}

void addRow(const char *pReader, const QString &strPath, const QByteArray &data)
{
    const QString strName = QString("%1 %2").arg(pReader, QDir(dataDir).relativeFilePath(strPath));
    QTest::newRow(qPrintable(strName)) << QByteArray(pReader) << data;
}

void addFolder(const char *pReader, const QString &strFolder)
{
    const QDir dir(strFolder);
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
        addRow(pReader, dir.filePath(name), readAll(dir.filePath(name)));
}

// Fixture folders give a ".roi" input, a lineage input, and the pair as one
// lineage input (".roi" bytes, NUL, lineage bytes).
void addFixtures()
{
    const QDir fixtures(dataDir + "/fixtures");
    for (const QString &name : fixtures.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString roi = fixtures.filePath(name + "/input.roi");
        const QString lng = fixtures.filePath(name + "/input.lng");
        if (QFile::exists(roi))
            addRow("roi", roi, readAll(roi));
        if (QFile::exists(lng))
            addRow("lineage", lng, readAll(lng));
        if (QFile::exists(roi) && QFile::exists(lng))
            addRow("lineage", roi + "+lng", readAll(roi) + '\0' + readAll(lng));
    }
}

} // namespace

class TestCFuzzInput : public QObject
{
    Q_OBJECT

private slots:
    void corpusReplays_data();
    void corpusReplays();
};

void TestCFuzzInput::corpusReplays_data()
{
    QTest::addColumn<QByteArray>("reader");
    QTest::addColumn<QByteArray>("data");
    addFixtures();
    addFolder("project", dataDir + "/projects");
    for (const char *pReader : {"roi", "lineage", "project"})
        addFolder(pReader, dataDir + "/fuzz/" + pReader);
}

void TestCFuzzInput::corpusReplays()
{
    QFETCH(QByteArray, reader);
    QFETCH(QByteArray, data);
    CFuzzInput input;
    QVERIFY(input.isValid());
    const auto *pData = reinterpret_cast<const uint8_t *>(data.constData());
    const size_t nSize = static_cast<size_t>(data.size());
    if (reader == "roi")
        input.runRoi(pData, nSize);
    else if (reader == "lineage")
        input.runLineage(pData, nSize);
    else
        input.runProject(pData, nSize);
}

QTEST_GUILESS_MAIN(TestCFuzzInput)
#include "test_CFuzzInput.moc"
