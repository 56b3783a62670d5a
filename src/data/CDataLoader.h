#pragma once

#include "CDataSet.h"

#include <string>

namespace vlm {

class CLineSource;

// Reads the data files of one open into a dataset of its own. Readers add to
// the dataset as they find it; any failed read empties the whole dataset and
// leaves the message in strError. Paths are 8-bit (QFile::encodeName) and are
// decoded with QFile::decodeName; messages show them as passed.
class CDataLoader
{
public:
    // Highest time point a file may name; keeps a bad number from making the
    // index allocate without bound.
    static constexpr int nMaxTimePoint = 100000;

    // Writes nTimePoint to standard error (flushed), appends a copy of cell
    // and indexes it at nTimePoint (1..nMaxTimePoint). Always true.
    bool addCell(const CCell &cell, int nTimePoint);
    // The same, moving cell into the dataset; cell is left valid but unspecified.
    bool addCell(CCell &&cell, int nTimePoint);

    // Reads a ".roi" file (cell "G" and outline "R" lines). False with the
    // dataset emptied and strError set when it cannot be opened or is broken.
    bool loadRoi(const char *pPath);

    // Reads a ".lng"/".nlng" lineage file into the dataset as it is. False with
    // the dataset emptied and strError set when it cannot be opened or a row
    // contradicts the record of its id.
    bool loadLineage(const char *pPath);

    // loadRoi(pRoiPath), then, only if that succeeded, loadLineage(pLineagePath).
    bool load(const char *pLineagePath, const char *pRoiPath);

    CDataSet dataSet;
    std::string strError;

private:
    bool failOpen(const char *pPath);
    bool failBroken(const char *pPath);
    static bool isTimePointValid(int nTimePoint);
    static bool restHasRoiLine(CLineSource &lines);
};

} // namespace vlm
