#pragma once

#include "CDataSet.h"
#include "CFlatHashMap.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace vlm {

// The lineage trace walks of one frame. A walk climbs from a cell through its
// parents (each the first record carrying the parent id) and yields the
// segments oldest first; it stops climbing at a cell that an earlier walk of
// the frame finished (after that cell's own segment) and where the chain
// comes back to a cell already on it (a cyclic parent chain). Iterative, so
// a chain as long as the dataset cannot exhaust the stack.
class CTraceWalk
{
public:
    // (parent, child), both owned by the dataset.
    using Segment = std::pair<const CCell *, const CCell *>;

    // dataSet must outlive the walk; it is only read.
    explicit CTraceWalk(const CDataSet &dataSet);

    // The segments of the trace of cell, oldest first, valid until the next
    // walk; marks every cell of the walked chain finished. Never fails.
    const std::vector<Segment> &walk(const CCell &cell);

    // The cells whose walk has finished in this frame, in finishing order; a
    // cell appears once per walk that reached it.
    const std::vector<const CCell *> &visited() const { return vecVisited; }

private:
    enum EState : unsigned char { Unseen, OnChain, Finished };

    struct Link
    {
        const CCell *pCell;
        const CCell *pParent;
    };

    // The first record carrying cell's parent id; nullptr for parent id 0 or an unknown id.
    const CCell *parentOf(const CCell &cell) const;
    // The state of pCell, entered as Unseen when new; valid until the next call.
    EState &stateOf(const CCell *pCell);

    const CDataSet &dataSet;
    std::vector<const CCell *> vecVisited;
    // The cells met in this frame and their state: the constant-time visited
    // test beside vecVisited. A frame meets up to every record, so the table
    // is flat rather than a node per cell.
    CFlatHashMap<const CCell *, EState> mapState;
    std::vector<Link> vecChain;       // reused by every walk
    std::vector<Segment> vecSegment; // reused by every walk
};

} // namespace vlm
