/*
 * Each walk climbs from a cell into vecChain, then replays the chain from its top end to emit
 * segments and mark cells Finished; mapState and vecVisited are never cleared, so they carry over
 * from one walk to the next.
 */
#include "CTraceWalk.h"

namespace vlm {

CTraceWalk::CTraceWalk(const CDataSet &dataSet) : dataSet(dataSet) {}

const CCell *CTraceWalk::parentOf(const CCell &cell) const
{
    return cell.nParentId == 0 ? nullptr : dataSet.firstCellWithId(cell.nParentId);
}

CTraceWalk::EState &CTraceWalk::stateOf(const CCell *pCell)
{
    return *mapState.emplace(pCell, Unseen).first;
}

const std::vector<CTraceWalk::Segment> &CTraceWalk::walk(const CCell &cell)
{
    vecChain.clear();
    vecSegment.clear();
    EState &startState = stateOf(&cell);
    // A start cell finished by an earlier walk skips the climb, yet its own (parent, cell) segment
    // is still emitted below.
    bool bReachedFinished = startState == Finished;
    if (!bReachedFinished)
        startState = OnChain;
    vecChain.push_back({&cell, parentOf(cell)});
    while (!bReachedFinished && vecChain.back().pParent) {
        const CCell *pNext = vecChain.back().pParent;
        EState &state = stateOf(pNext);
        if (state == OnChain)
            break; // pNext is already on this chain: cut the cycle here
        bReachedFinished = state == Finished;
        state = bReachedFinished ? Finished : OnChain;
        vecChain.push_back({pNext, parentOf(*pNext)});
    }
    // Replaying from the top end puts segments oldest first. For example, with A's parent B and
    // B's parent A, walk(A) yields (A, B), then (B, A).
    for (auto it = vecChain.rbegin(); it != vecChain.rend(); ++it) {
        if (it->pParent)
            vecSegment.emplace_back(it->pParent, it->pCell);
        stateOf(it->pCell) = Finished;
        vecVisited.push_back(it->pCell);
    }
    return vecSegment;
}

} // namespace vlm
