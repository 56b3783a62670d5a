#include "CDataLoader.h"
#include "CEmbryoGenerator.h"
#include "CProjectFile.h"
#include "TestFiles.h"

#include <QtTest>

#include <cmath>
#include <map>
#include <set>

using vlm::CCell;
using vlm::CDataLoader;
using vlm::CEmbryoGenerator;

namespace {

const QString examplesDir = QStringLiteral(VELMORA_SOURCE_DIR "/examples");

QByteArray readAll(const QString &strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Step of the chain-code walk for the previous and the current digit, in
// pixels (y up): straight on a repeat, diagonal on a change to the digit one
// lower, none otherwise.
QPoint chainStep(int nPrev, int nCur)
{
    static const QPoint direction[4] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    if (nPrev == nCur)
        return direction[nCur];
    if (nCur == (nPrev + 3) % 4)
        return direction[nPrev] + direction[nCur];
    return {};
}

bool onlyLabelGlyphs(const std::string &strName)
{
    static const std::string strGlyphs = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    return !strName.empty() && strName.find_first_not_of(strGlyphs) == std::string::npos;
}

// How the examples are read: the ".roi" file alone, the lineage file alone,
// or both through the project file.
enum class EReader { Roi, Lineage, Project };

bool loadExample(EReader reader, CDataLoader &loader)
{
    const QByteArray roi = QFile::encodeName(examplesDir + "/embryo.roi");
    const QByteArray lng = QFile::encodeName(examplesDir + "/embryo.nlng");
    if (reader == EReader::Roi)
        return loader.loadRoi(roi.constData());
    if (reader == EReader::Lineage)
        return loader.loadLineage(lng.constData());
    QString strRoi, strLineage;
    if (!vlm::readProjectFile(examplesDir + "/embryo.vlm", strRoi, strLineage))
        return false;
    return loader.load(QFile::encodeName(strLineage).constData(), QFile::encodeName(strRoi).constData());
}

} // namespace

Q_DECLARE_METATYPE(EReader)

class TestCEmbryoGenerator : public QObject
{
    Q_OBJECT

private slots:
    void examplesAreItsOutput();
    void chainCodesAreClosedLoops_data();
    void chainCodesAreClosedLoops();
    void examplesLoad_data();
    void examplesLoad();
};

// The committed files must be what the generator writes today, so a change
// to either shows up here.
void TestCEmbryoGenerator::examplesAreItsOutput()
{
    const CEmbryoGenerator generator;
    QVERIFY(readAll(examplesDir + "/embryo.roi") == QByteArray::fromStdString(generator.roiText()));
    QVERIFY(readAll(examplesDir + "/embryo.nlng") == QByteArray::fromStdString(generator.lineageText()));
    QVERIFY(readAll(examplesDir + "/embryo.vlm") == QByteArray::fromStdString(CEmbryoGenerator::projectText()));
    QVERIFY(generator.roiText().size() + generator.lineageText().size() < 1536 * 1024);

    QTemporaryDir dir;
    QVERIFY(generator.writeFiles(QFile::encodeName(dir.path()).toStdString()));
    QVERIFY(readAll(dir.filePath("embryo.roi")) == readAll(examplesDir + "/embryo.roi"));
    QVERIFY(!generator.writeFiles(QFile::encodeName(dir.filePath("missing")).toStdString()));
}

void TestCEmbryoGenerator::chainCodesAreClosedLoops_data()
{
    QTest::addColumn<int>("nRadius");
    for (int nRadius : {1, 2, 3, 6, 12})
        QTest::newRow(qPrintable(QString("radius %1").arg(nRadius))) << nRadius;
}

// Walked as the painter walks it, the code goes once round the nucleus and
// ends on its start pixel, each step to a neighbouring pixel.
void TestCEmbryoGenerator::chainCodesAreClosedLoops()
{
    QFETCH(int, nRadius);
    const std::string strCode = CEmbryoGenerator::circleChainCode(nRadius);
    QVERIFY(!strCode.empty());
    QPoint pixel(-nRadius, 0);
    std::set<std::pair<int, int>> visited;
    int nPrev = strCode[0] - '0';
    for (const char c : strCode) {
        QVERIFY2(c >= '0' && c <= '3', strCode.c_str());
        const QPoint step = chainStep(nPrev, c - '0');
        nPrev = c - '0';
        if (step.isNull())
            continue;
        pixel += step;
        QVERIFY2(visited.insert({pixel.x(), pixel.y()}).second, "pixel visited twice");
        const double fDistance = std::hypot(pixel.x(), pixel.y());
        QVERIFY2(std::abs(fDistance - nRadius) < 1.0, strCode.c_str());
    }
    QCOMPARE(pixel, QPoint(-nRadius, 0));
    QVERIFY(int(visited.size()) >= 4 * nRadius);
    QVERIFY(CEmbryoGenerator::circleChainCode(0).empty());
}

void TestCEmbryoGenerator::examplesLoad_data()
{
    QTest::addColumn<EReader>("reader");
    QTest::newRow("roi alone") << EReader::Roi;
    QTest::newRow("nlng alone") << EReader::Lineage;
    QTest::newRow("project file") << EReader::Project;
}

// One cell grows to a few hundred; every record links to a record one time
// point earlier: the same cell (same name) or its mother (one letter less);
// each mother has two daughters.
void TestCEmbryoGenerator::examplesLoad()
{
    QFETCH(EReader, reader);
    CDataLoader loader;
    CerrCapture cerr;
    QVERIFY2(loadExample(reader, loader), loader.strError.c_str());
    const vlm::CDataSet &d = loader.dataSet;
    const bool bNames = reader != EReader::Roi;
    const bool bOutlines = reader != EReader::Lineage;

    QCOMPARE(d.timePointCount(), CEmbryoGenerator::nTimePoints);
    QCOMPARE(d.cellsAt(1).size(), size_t(1));
    QVERIFY(d.cellsAt(150).size() >= 200 && d.cellsAt(150).size() <= 500);
    QCOMPARE(d.bName, bNames);
    QCOMPARE(d.bLineage, bNames);
    QCOMPARE(d.bOutline, bOutlines);
    QVERIFY(d.fMeanZ > 8.0f && d.fMeanZ < 16.0f);

    std::map<int, int> mapChildren;
    std::set<int> setIds;
    for (const CCell &cell : d.lstCell) {
        QVERIFY(setIds.insert(cell.nId).second);
        QVERIFY(cell.fX > 3.0f && cell.fX < 60.0f && cell.fY > 3.0f && cell.fY < 60.0f);
        QCOMPARE(cell.vecOutline.size(), size_t(bOutlines ? 3 : 0));
        QCOMPARE(bNames, onlyLabelGlyphs(cell.strName));
        if (cell.nTimePoint == 1) {
            QCOMPARE(cell.nParentId, 0);
            QCOMPARE(cell.strName, std::string(bNames ? "P" : ""));
            continue;
        }
        const CCell *pParent = d.firstCellWithId(cell.nParentId);
        QVERIFY2(pParent, qPrintable(QString("no parent for id %1").arg(cell.nId)));
        QCOMPARE(pParent->nTimePoint, cell.nTimePoint - 1);
        ++mapChildren[pParent->nId];
        if (bNames && cell.strName != pParent->strName)
            QCOMPARE(cell.strName.substr(0, cell.strName.size() - 1), pParent->strName);
    }
    int nDivisions = 0;
    for (const auto &[nParent, nChildren] : mapChildren) {
        QVERIFY(nChildren == 1 || nChildren == 2);
        nDivisions += nChildren == 2;
    }
    QCOMPARE(size_t(nDivisions) + 1, d.cellsAt(150).size());
}

QTEST_GUILESS_MAIN(TestCEmbryoGenerator)
#include "test_CEmbryoGenerator.moc"
