#include "CTraceWalk.h"

namespace vlm {

CTraceWalk::CTraceWalk(const CDataSet &dataSet) : dataSet(dataSet) {}

const CCell *CTraceWalk::parentOf(const CCell &cell) const
{
    return cell.nParentId == 0 ? nullptr : dataSet.firstCellWithId(cell.nParentId);
}

const std::vector<CTraceWalk::Segment> &CTraceWalk::walk(const CCell &cell)
{
    vecChain.clear();
    vecSegment.clear();
    auto start = mapFinished.try_emplace(&cell, false);
    vecChain.push_back({&cell, parentOf(cell), &start.first->second});
    bool bReachedFinished = !start.second && start.first->second;
    while (!bReachedFinished && vecChain.back().pParent) {
        const CCell *pNext = vecChain.back().pParent;
        auto entry = mapFinished.try_emplace(pNext, false);
        if (!entry.second && !entry.first->second)
            break; // pNext is already on this chain: cut the cycle here
        vecChain.push_back({pNext, parentOf(*pNext), &entry.first->second});
        bReachedFinished = !entry.second;
    }
    for (auto it = vecChain.rbegin(); it != vecChain.rend(); ++it) {
        if (it->pParent)
            vecSegment.emplace_back(it->pParent, it->pCell);
        *it->pFinished = true;
        vecVisited.push_back(it->pCell);
    }
    return vecSegment;
}

} // namespace vlm
