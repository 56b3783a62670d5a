#include "CTraceWalk.h"

#include <cstdint>

namespace vlm {

namespace {

constexpr int nInitialSlotBits = 10;

} // namespace

CTraceWalk::CTraceWalk(const CDataSet &dataSet)
    : dataSet(dataSet),
      vecSlotCell(size_t(1) << nInitialSlotBits, nullptr),
      vecSlotState(size_t(1) << nInitialSlotBits, Unseen),
      nSlotBits(nInitialSlotBits)
{
}

const CCell *CTraceWalk::parentOf(const CCell &cell) const
{
    return cell.nParentId == 0 ? nullptr : dataSet.firstCellWithId(cell.nParentId);
}

size_t CTraceWalk::slotOf(const CCell *pCell) const
{
    const size_t nMask = vecSlotCell.size() - 1;
    // Fibonacci hashing: the top bits of the product are the best mixed.
    size_t nSlot = static_cast<size_t>(
        (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pCell)) * UINT64_C(0x9E3779B97F4A7C15))
        >> (64 - nSlotBits));
    while (vecSlotCell[nSlot] != nullptr && vecSlotCell[nSlot] != pCell)
        nSlot = (nSlot + 1) & nMask;
    return nSlot;
}

void CTraceWalk::grow()
{
    std::vector<const CCell *> vecOldCell(2 * vecSlotCell.size(), nullptr);
    std::vector<EState> vecOldState(2 * vecSlotState.size(), Unseen);
    vecOldCell.swap(vecSlotCell); // the doubled, empty table is now the live one
    vecOldState.swap(vecSlotState);
    ++nSlotBits;
    for (size_t i = 0; i < vecOldCell.size(); ++i) {
        if (vecOldCell[i] != nullptr) {
            const size_t nSlot = slotOf(vecOldCell[i]);
            vecSlotCell[nSlot] = vecOldCell[i];
            vecSlotState[nSlot] = vecOldState[i];
        }
    }
}

CTraceWalk::EState &CTraceWalk::stateOf(const CCell *pCell)
{
    size_t nSlot = slotOf(pCell);
    if (vecSlotCell[nSlot] == nullptr) {
        if (2 * (nSlotsUsed + 1) > vecSlotCell.size()) {
            grow();
            nSlot = slotOf(pCell);
        }
        vecSlotCell[nSlot] = pCell;
        ++nSlotsUsed;
    }
    return vecSlotState[nSlot];
}

const std::vector<CTraceWalk::Segment> &CTraceWalk::walk(const CCell &cell)
{
    vecChain.clear();
    vecSegment.clear();
    EState &startState = stateOf(&cell);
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
    for (auto it = vecChain.rbegin(); it != vecChain.rend(); ++it) {
        if (it->pParent)
            vecSegment.emplace_back(it->pParent, it->pCell);
        stateOf(it->pCell) = Finished;
        vecVisited.push_back(it->pCell);
    }
    return vecSegment;
}

} // namespace vlm
