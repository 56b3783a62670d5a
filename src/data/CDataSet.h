#pragma once

#include "CCell.h"
#include "CFlatHashMap.h"

#include <list>
#include <vector>

namespace vlm {

// The loaded data: every record (owned, in file order) and an index of
// record pointers per time point. Records are kept in a std::list so their
// addresses stay valid while records are appended.
class CDataSet
{
public:
    CDataSet();
    CDataSet(const CDataSet &) = delete;

    // Copies the source; the copy's index points into the copy's own records,
    // re-linked by id (every entry of an id goes to its first record).
    CDataSet &operator=(const CDataSet &source);

    // Empties the dataset in place: flags false, no records, 0 time points, fMeanZ 0.
    void clear();

    // Records of time point nTimePoint (counted from 1). For 0, negative or
    // beyond the last time point: one shared empty vector. Owned by the dataset.
    const std::vector<CCell *> &cellsAt(int nTimePoint) const;

    // Number of time points: the number of slots of the index.
    int timePointCount() const { return static_cast<int>(vecCellByTimePoint.size()); }

    // First record in list order that carries nId, or nullptr. Constant time.
    CCell *firstCellWithId(int nId) const;

    // Appends a copy of cell to lstCell and its address to slot nTimePoint - 1,
    // growing the index as needed. nTimePoint must be >= 1; the caller bounds it.
    // Returns the stored record, owned by the dataset.
    CCell *appendCell(const CCell &cell, int nTimePoint);
    // The same, moving cell into the list; cell is left valid but unspecified.
    CCell *appendCell(CCell &&cell, int nTimePoint);

    bool bLineage = false;
    bool bName = false;
    bool bOutline = false;
    std::list<CCell> lstCell;
    std::vector<std::vector<CCell *>> vecCellByTimePoint;
    float fMeanZ = 0.0f;

private:
    // id -> first record in list order with that id; kept by appendCell,
    // rebuilt by clear and operator=.
    CFlatHashMap<int, CCell *> mapFirstCellById;
};

} // namespace vlm
