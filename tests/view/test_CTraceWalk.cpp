/*
 * Checks vlm::CTraceWalk, which follows a cell's parent ids back through a CDataSet and returns
 * the parent-child segments to draw, oldest first. Each test builds a small dataset cell by cell,
 * walks from one cell and compares segment names, cell pointers and visited(), which lists cells
 * in the order their walks finished and keeps growing across walks on one CTraceWalk. The cases
 * cover shared ancestors, missing parents, duplicate ids, parent cycles and a 200000-cell chain
 * that must finish without deep recursion.
 */
#include "CTraceWalk.h"

#include <QtTest>

using vlm::CCell;
using vlm::CDataSet;
using vlm::CTraceWalk;

namespace {

// Stores a cell named "c" plus its id and returns the dataset's pointer to it; later checks
// compare against that pointer, so it has to be the stored cell and not the local copy.
CCell *addCell(CDataSet &dataSet, int nTimePoint, int nId, int nParentId)
{
    CCell cell;
    cell.setValues(0, 0, 0, nTimePoint, nId, nParentId, "c" + std::to_string(nId));
    return dataSet.appendCell(cell, nTimePoint);
}

// Segments as "parent>child" names, for readable comparisons.
QStringList names(const std::vector<CTraceWalk::Segment> &vecSegment)
{
    QStringList lst;
    for (const CTraceWalk::Segment &segment : vecSegment)
        lst << QString::fromStdString(segment.first->strName + ">" + segment.second->strName);
    return lst;
}

} // namespace

class TestCTraceWalk : public QObject
{
    Q_OBJECT

private slots:
    void chainIsDrawnOldestFirst();
    void sistersShareTheWalk();
    void noParent_data();
    void noParent();
    void parentIsFirstRecordWithId();
    void cyclesEnd_data();
    void cyclesEnd();
    void longChainNeedsNoDeepStack();
};

void TestCTraceWalk::chainIsDrawnOldestFirst()
{
    CDataSet dataSet;
    addCell(dataSet, 1, 1, 0);
    addCell(dataSet, 2, 2, 1);
    CCell *pChild = addCell(dataSet, 3, 3, 2);
    CTraceWalk walk(dataSet);
    QCOMPARE(names(walk.walk(*pChild)), QStringList({"c1>c2", "c2>c3"}));
    // All three cells end up in visited(), so a cell is finished only after its parent.
    QCOMPARE(walk.visited().size(), size_t(3));
    QCOMPARE(walk.visited().front()->nId, 1); // the root finishes first
    QCOMPARE(walk.visited().back(), pChild);
}

// The second sister stops at the finished mother after drawing the mother's
// own segment again; a third walk of an already finished cell draws only its segment.
void TestCTraceWalk::sistersShareTheWalk()
{
    CDataSet dataSet;
    addCell(dataSet, 1, 1, 0);
    addCell(dataSet, 2, 2, 1);
    CCell *pSisterA = addCell(dataSet, 3, 3, 2);
    CCell *pSisterB = addCell(dataSet, 3, 4, 2);
    CTraceWalk walk(dataSet);
    QCOMPARE(names(walk.walk(*pSisterA)), QStringList({"c1>c2", "c2>c3"}));
    QCOMPARE(names(walk.walk(*pSisterB)), QStringList({"c1>c2", "c2>c4"}));
    QCOMPARE(names(walk.walk(*pSisterA)), QStringList({"c2>c3"}));
    // The mother is listed once per walk that finished it.
    QCOMPARE(std::count(walk.visited().begin(), walk.visited().end(), dataSet.firstCellWithId(2)), 2);
}

void TestCTraceWalk::noParent_data()
{
    QTest::addColumn<int>("nParentId");
    // Id 0 means no parent even when a record with id 0 exists, and an id missing from the dataset
    // acts the same: no segments, and only the walked cell is visited.
    QTest::newRow("parent id 0 with a record of id 0") << 0;
    QTest::newRow("unknown parent id") << 99;
}

void TestCTraceWalk::noParent()
{
    QFETCH(int, nParentId);
    CDataSet dataSet;
    addCell(dataSet, 1, 0, 0);
    CCell *pCell = addCell(dataSet, 2, 5, nParentId);
    CTraceWalk walk(dataSet);
    QVERIFY(walk.walk(*pCell).empty());
    QCOMPARE(walk.visited().size(), size_t(1));
}

void TestCTraceWalk::parentIsFirstRecordWithId()
{
    CDataSet dataSet;
    CCell *pFirst = addCell(dataSet, 1, 7, 0);
    addCell(dataSet, 2, 7, 0); // same id later in the file
    CCell *pChild = addCell(dataSet, 3, 8, 7);
    CTraceWalk walk(dataSet);
    const std::vector<CTraceWalk::Segment> vecSegment = walk.walk(*pChild);
    QCOMPARE(vecSegment.size(), size_t(1));
    // Of the two records with id 7, the one added first becomes the parent.
    QCOMPARE(vecSegment[0].first, pFirst);
}

void TestCTraceWalk::cyclesEnd_data()
{
    QTest::addColumn<QVector<int>>("parentIds"); // parent of the cell with id i + 1
    QTest::newRow("names itself") << QVector<int>{1};
    QTest::newRow("two name each other") << QVector<int>{2, 1};
    QTest::newRow("loop of four") << QVector<int>{4, 1, 2, 3};
    // Cell 1 points to 2, while 2 and 3 name each other, so the walk enters the loop from outside
    // it.
    QTest::newRow("tail into a loop") << QVector<int>{2, 3, 2};
}

void TestCTraceWalk::cyclesEnd()
{
    QFETCH(QVector<int>, parentIds);
    CDataSet dataSet;
    for (int i = 0; i < parentIds.size(); ++i)
        addCell(dataSet, 1, i + 1, parentIds[i]);
    CTraceWalk walk(dataSet);
    // Every cell sits at time point 1, so each walk starts on a cycle or on the way into one and
    // must still return.
    for (const CCell *pCell : dataSet.cellsAt(1)) {
        const std::vector<CTraceWalk::Segment> vecSegment = walk.walk(*pCell);
        // A walk draws each real parent-child link at most once and never more than the dataset holds.
        QVERIFY(vecSegment.size() <= dataSet.lstCell.size());
        for (const CTraceWalk::Segment &segment : vecSegment)
            QCOMPARE(segment.first->nId, segment.second->nParentId);
    }
}

void TestCTraceWalk::longChainNeedsNoDeepStack()
{
    const int nLength = 200000;
    CDataSet dataSet;
    for (int i = 1; i <= nLength; ++i)
        addCell(dataSet, 1, i, i - 1);
    CTraceWalk walk(dataSet);
    // Ids run from 1 to 200000, each naming the one before as its parent, and cell 1 names 0, so
    // the walk gives 199999 segments, from c1>c2 to the last cell.
    const std::vector<CTraceWalk::Segment> &vecSegment = walk.walk(dataSet.lstCell.back());
    QCOMPARE(int(vecSegment.size()), nLength - 1);
    QCOMPARE(vecSegment.front().first->nId, 1);
    QCOMPARE(vecSegment.back().second->nId, nLength);
}

QTEST_APPLESS_MAIN(TestCTraceWalk)
#include "test_CTraceWalk.moc"
