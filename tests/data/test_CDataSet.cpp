/*
 * Exercises vlm::CCell and vlm::CDataSet with Qt Test. Cells go in through appendCell under a time
 * point and are read back through cellsAt, timePointCount and firstCellWithId. Those calls hand
 * out pointers into the dataset's lstCell. Most cases check that assignment rebuilds these
 * pointers against the target's own records, so nothing points into a source after it is gone.
 * Others check that clear and assignment reset or carry over the flags and fMeanZ. Each test
 * builds its own datasets, so no state passes between tests.
 */
#include "CDataSet.h"

#include <QtTest>

using vlm::CCell;
using vlm::CDataSet;

namespace {

// Fixes the first two values at 1 and 2 and the parent id at 0, so each test sets only the time
// point, id, z and name it checks.
CCell makeCell(int nTimePoint, int nId, float fZ, const char *pName)
{
    CCell cell;
    cell.setValues(1.0f, 2.0f, fZ, nTimePoint, nId, 0, pName);
    return cell;
}

} // namespace

class TestCDataSet : public QObject
{
    Q_OBJECT

private slots:
    void cellRecord();
    void cellsAtRange_data();
    void cellsAtRange();
    void emptySlotAndEmptyDataSet();
    void clearEmptiesEverything();
    void assignmentRelinksToOwnRecords();
    void assignmentOfDuplicateIdsPointsToFirst();
    void assignmentOfEmptyDataSetKeepsFlagsAndMean();
    void selfAssignmentKeepsEverything();
    void firstCellWithIdKeepsFirst();
    void idIndexAcrossGrowth();
};

void TestCDataSet::cellRecord()
{
    CCell cell;
    QCOMPARE(cell.nId, 0);
    QVERIFY(cell.strName.empty());
    cell.setValues(1.5f, 2.5f, 3.5f, 4, 5, 6, "ABa");
    // addOutline reports success for a chain code and also for an empty one; the second outline is
    // checked below by its nX of 4 and its empty code.
    QVERIFY(cell.addOutline(1, 2, 3, "0123"));
    QVERIFY(cell.addOutline(4, 5, 6, ""));
    cell.setValues(7.0f, 8.0f, 9.0f, 10, 11, 12, "x"); // keeps the outlines
    QCOMPARE(cell.vecOutline.size(), size_t(2));
    QCOMPARE(cell.vecOutline[1].nX, 4);
    QVERIFY(cell.vecOutline[1].strChainCode.empty());
    // The copy must carry the outlines and the parent id 12 from the second setValues call.
    const CCell copy(cell);
    QCOMPARE(copy.vecOutline[0].strChainCode, std::string("0123"));
    QCOMPARE(copy.nParentId, 12);
    // clear resets the coordinates, time point and parent id as well as the name and outlines.
    cell.clear();
    QCOMPARE(cell.fX, 0.0f);
    QCOMPARE(cell.nTimePoint, 0);
    QCOMPARE(cell.nParentId, 0);
    QVERIFY(cell.strName.empty() && cell.vecOutline.empty());
}

void TestCDataSet::cellsAtRange_data()
{
    QTest::addColumn<int>("nTimePoint");
    QTest::addColumn<int>("nExpected");
    // Time points 0, negative and 4, one past the last slot, must give empty results rather than
    // reading out of range; time point 1 holds one cell and 3 holds two.
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("negative") << -1 << 0;
    QTest::newRow("int min") << INT_MIN << 0;
    QTest::newRow("first") << 1 << 1;
    QTest::newRow("last") << 3 << 2;
    QTest::newRow("one past last") << 4 << 0;
}

void TestCDataSet::cellsAtRange()
{
    QFETCH(int, nTimePoint);
    QFETCH(int, nExpected);
    CDataSet dataSet;
    dataSet.appendCell(makeCell(1, 1, 0, "a"), 1);
    dataSet.appendCell(makeCell(3, 2, 0, "b"), 3);
    dataSet.appendCell(makeCell(3, 3, 0, "c"), 3);
    // Equals the highest time point appended, 3, even though only time points 1 and 3 hold cells.
    QCOMPARE(dataSet.timePointCount(), 3);
    QCOMPARE(int(dataSet.cellsAt(nTimePoint).size()), nExpected);
}

void TestCDataSet::emptySlotAndEmptyDataSet()
{
    CDataSet dataSet;
    // An empty dataset answers cellsAt with an empty vector.
    QVERIFY(dataSet.cellsAt(1).empty());
    dataSet.appendCell(makeCell(3, 1, 0, "a"), 3);
    QVERIFY(dataSet.cellsAt(2).empty());
    QCOMPARE(&dataSet.cellsAt(0), &CDataSet().cellsAt(7)); // the one shared empty vector
}

void TestCDataSet::clearEmptiesEverything()
{
    CDataSet dataSet;
    // Every flag and the mean are set so that clear is seen to reset each one.
    dataSet.bLineage = dataSet.bName = dataSet.bOutline = true;
    dataSet.fMeanZ = 4.0f;
    dataSet.appendCell(makeCell(1, 9, 0, "a"), 1);
    dataSet.clear();
    QVERIFY(!dataSet.bLineage && !dataSet.bName && !dataSet.bOutline);
    QCOMPARE(dataSet.fMeanZ, 0.0f);
    QVERIFY(dataSet.lstCell.empty());
    QCOMPARE(dataSet.timePointCount(), 0);
    QVERIFY(dataSet.cellsAt(1).empty());
    QVERIFY(dataSet.firstCellWithId(9) == nullptr);
}

void TestCDataSet::assignmentRelinksToOwnRecords()
{
    // The target outlives the source, so any pointer left into the source would dangle by the time
    // of the checks.
    CDataSet target;
    {
        CDataSet source;
        source.bLineage = true;
        source.fMeanZ = 2.5f;
        CCell cell = makeCell(1, 1, 2.0f, "P");
        cell.addOutline(3, 4, 5, "0011");
        source.appendCell(cell, 1);
        source.appendCell(makeCell(2, 2, 3.0f, "Pa"), 2);
        source.appendCell(makeCell(2, 3, 3.0f, "Pb"), 2);
        target = source;
    } // source gone: nothing of the target may point into it
    QVERIFY(target.bLineage && !target.bName && !target.bOutline);
    QCOMPARE(target.fMeanZ, 2.5f);
    QCOMPARE(target.timePointCount(), 2);
    QCOMPARE(target.cellsAt(2).size(), size_t(2));
    QCOMPARE(target.cellsAt(2)[1]->strName, std::string("Pb"));
    QCOMPARE(target.cellsAt(1)[0]->vecOutline.at(0).strChainCode, std::string("0011"));
    // The first slot must hold the address of the target's own first record, not the source's.
    QCOMPARE(target.cellsAt(1)[0], &target.lstCell.front());
    QCOMPARE(target.firstCellWithId(3), target.cellsAt(2)[1]);
}

void TestCDataSet::assignmentOfDuplicateIdsPointsToFirst()
{
    CDataSet source;
    source.appendCell(makeCell(1, 7, 1.0f, "first"), 1);
    source.appendCell(makeCell(2, 7, 2.0f, "second"), 2);
    QCOMPARE(source.cellsAt(2)[0]->strName, std::string("second"));
    CDataSet target;
    // After assignment the second slot no longer holds the second record: both slots resolve to
    // lstCell.front(), the first record with id 7.
    target = source;
    QCOMPARE(target.lstCell.size(), size_t(2));
    QCOMPARE(target.cellsAt(1)[0], &target.lstCell.front());
    QCOMPARE(target.cellsAt(2)[0], &target.lstCell.front());
    QCOMPARE(target.cellsAt(2)[0]->strName, std::string("first"));
}

void TestCDataSet::assignmentOfEmptyDataSetKeepsFlagsAndMean()
{
    CDataSet source;
    source.bName = source.bOutline = true;
    source.fMeanZ = 1.25f;
    CDataSet target;
    target.appendCell(makeCell(5, 1, 0, "old"), 5);
    // The target's old cell at time point 5 must vanish, while the source's flags and mean still
    // come across although it has no cells.
    target = source;
    QVERIFY(target.lstCell.empty());
    QCOMPARE(target.timePointCount(), 0);
    QVERIFY(!target.bLineage && target.bName && target.bOutline);
    QCOMPARE(target.fMeanZ, 1.25f);
    QVERIFY(target.firstCellWithId(1) == nullptr);
}

// Assigning a dataset to itself must not drop its index on the way.
void TestCDataSet::selfAssignmentKeepsEverything()
{
    CDataSet dataSet;
    dataSet.bOutline = true;
    dataSet.fMeanZ = 3.0f;
    // appendCell returns the stored record, which is kept to check that self-assignment leaves
    // records where they are.
    const CCell *pFirst = dataSet.appendCell(makeCell(1, 1, 3.0f, "a"), 1);
    dataSet.appendCell(makeCell(2, 2, 3.0f, "b"), 2);
    CDataSet &alias = dataSet;
    dataSet = alias;
    QCOMPARE(dataSet.lstCell.size(), size_t(2));
    QCOMPARE(dataSet.timePointCount(), 2);
    QCOMPARE(dataSet.cellsAt(1).at(0), pFirst);
    QCOMPARE(dataSet.cellsAt(2).at(0)->strName, std::string("b"));
    QCOMPARE(dataSet.firstCellWithId(1), pFirst);
    QVERIFY(dataSet.bOutline);
    QCOMPARE(dataSet.fMeanZ, 3.0f);
}

void TestCDataSet::firstCellWithIdKeepsFirst()
{
    CDataSet dataSet;
    // Two cells with id 4 at one time point; the lookup must return the one appended first.
    CCell *pFirst = dataSet.appendCell(makeCell(1, 4, 0, "a"), 1);
    dataSet.appendCell(makeCell(1, 4, 0, "b"), 1);
    QCOMPARE(dataSet.firstCellWithId(4), pFirst);
    QVERIFY(dataSet.firstCellWithId(5) == nullptr);
}

// Many ids, including 0, negatives, the int extremes, a run of consecutive
// ids and ids that share their low bits, each entered twice: after the index
// has grown many times every id still finds its first record.
void TestCDataSet::idIndexAcrossGrowth()
{
    CDataSet dataSet;
    std::vector<int> vecIds = {0, -1, INT_MIN, INT_MAX};
    // Multiples of 7919 with alternating sign, for example i = 2 gives -15838.
    for (int i = 1; i <= 20000; ++i)
        vecIds.push_back(i * 7919 * (i % 2 ? 1 : -1));
    for (int i = 1; i <= 5000; ++i) {
        // A consecutive run from 1000001, and multiples of -256, which share their low eight bits.
        vecIds.push_back(1000000 + i);
        vecIds.push_back(-256 * i);
    }
    std::vector<CCell *> vecFirst;
    for (int nId : vecIds)
        vecFirst.push_back(dataSet.appendCell(makeCell(1, nId, 0, "first"), 1));
    for (int nId : vecIds)
        dataSet.appendCell(makeCell(2, nId, 0, "second"), 2);
    for (size_t i = 0; i < vecIds.size(); ++i)
        QCOMPARE(dataSet.firstCellWithId(vecIds[i]), vecFirst[i]);
    // None of the generated ids equals 1, so it must be reported absent.
    QVERIFY(dataSet.firstCellWithId(1) == nullptr);
    CDataSet copy;
    // Each copied pointer in slot 2 must land on a record named "first", the first record with
    // that id.
    copy = dataSet;
    for (const CCell *pCell : copy.cellsAt(2))
        QCOMPARE(pCell->strName, std::string("first"));
}

// QTEST_APPLESS_MAIN runs the slots without creating a Qt application object.
QTEST_APPLESS_MAIN(TestCDataSet)
#include "test_CDataSet.moc"
