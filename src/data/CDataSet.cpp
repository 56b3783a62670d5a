/*
 * Keeps records in a std::list, whose elements never move, and two indexes of pointers into it:
 * one vector slot per time point and the first record of each id. appendCell feeds both indexes,
 * operator= rebuilds them for the copy's own records, and clear empties all of them together.
 */
#include "CDataSet.h"

namespace vlm {

CDataSet::CDataSet()
{
    clear();
}

void CDataSet::clear()
{
    bLineage = bName = bOutline = false;
    lstCell.clear();
    vecCellByTimePoint.clear();
    mapFirstCellById.clear();
    fMeanZ = 0.0f;
}

CDataSet &CDataSet::operator=(const CDataSet &source)
{
    // Needed because on self-assignment, clearing vecCellByTimePoint would also empty the slots
    // about to be copied.
    if (this == &source)
        return *this;
    bLineage = source.bLineage;
    bName = source.bName;
    bOutline = source.bOutline;
    lstCell = source.lstCell;
    mapFirstCellById.clear();
    for (CCell &cell : lstCell)
        mapFirstCellById.emplace(cell.nId, &cell); // emplace keeps the first of each id
    vecCellByTimePoint.clear();
    vecCellByTimePoint.reserve(source.vecCellByTimePoint.size());
    for (const std::vector<CCell *> &vecSourceSlot : source.vecCellByTimePoint) {
        std::vector<CCell *> vecSlot;
        vecSlot.reserve(vecSourceSlot.size());
        for (const CCell *pSourceCell : vecSourceSlot)
            vecSlot.push_back(*mapFirstCellById.find(pSourceCell->nId)); // every copied id is there
        vecCellByTimePoint.push_back(std::move(vecSlot));
    }
    fMeanZ = source.fMeanZ;
    return *this;
}

const std::vector<CCell *> &CDataSet::cellsAt(int nTimePoint) const
{
    static const std::vector<CCell *> vecNoCells;
    // The cast turns a negative value into a large unsigned one, so one test rejects both
    // negatives and values past the end; time point 3 reads slot 2.
    if (nTimePoint != 0 && static_cast<unsigned>(nTimePoint) <= vecCellByTimePoint.size())
        return vecCellByTimePoint[static_cast<size_t>(nTimePoint) - 1];
    return vecNoCells;
}

CCell *CDataSet::firstCellWithId(int nId) const
{
    CCell *const *ppCell = mapFirstCellById.find(nId);
    return ppCell ? *ppCell : nullptr;
}

CCell *CDataSet::appendCell(const CCell &cell, int nTimePoint)
{
    return appendCell(CCell(cell), nTimePoint);
}

CCell *CDataSet::appendCell(CCell &&cell, int nTimePoint)
{
    lstCell.push_back(std::move(cell));
    CCell *pCell = &lstCell.back();
    mapFirstCellById.emplace(pCell->nId, pCell);
    // Appending at time point 5 into 2 slots grows the index to 5; the slots for time points 3 and
    // 4 stay empty.
    if (vecCellByTimePoint.size() < static_cast<size_t>(nTimePoint))
        vecCellByTimePoint.resize(static_cast<size_t>(nTimePoint));
    vecCellByTimePoint[static_cast<size_t>(nTimePoint) - 1].push_back(pCell);
    return pCell;
}

} // namespace vlm
