#include "CDataLoader.h"

#include "CDiagnosticLine.h"
#include "CLineFields.h"
#include "CLineSource.h"

#include <QFile>

#include <charconv>

namespace vlm {

namespace {

// The fields that a ".roi" cell line and a lineage row share, in the same
// order; kept across lines, since a line overwrites only the fields it supplies.
struct CellFields
{
    int nTimePoint = 0;
    int nParentId = 0;
    int nId = 0; // of the id word, converted as soon as it is read
    float fX = 0.0f, fY = 0.0f, fZ = 0.0f;

    void extractFrom(CLineFields &fields)
    {
        fields.extract(nTimePoint);
        fields.extract(nParentId);
        std::string_view idWord;
        if (fields.extract(idWord))
            nId = CLineFields::idFromWord(idWord);
        fields.extract(fX);
        fields.extract(fY);
        fields.extract(fZ);
    }
};

struct OutlineFields
{
    int nX = 0, nY = 0, nZ = 0, nUnused = 0;
    std::string strChainCode;
};

// Raw, not QIODevice::Text, which would drop every CR: the line source needs
// them to end lines at a CR alone.
bool openForLines(QFile &file)
{
    return file.open(QIODevice::ReadOnly);
}

// The depths of the cells a reader adds, summed in double precision so that
// small depths do not vanish next to large ones and the sum cannot overflow.
struct DepthSum
{
    double dSum = 0.0;
    int nCount = 0;

    void add(float fZ)
    {
        dSum += fZ;
        ++nCount;
    }
    float mean() const { return nCount > 0 ? static_cast<float>(dSum / nCount) : 0.0f; }
};

} // namespace

bool CDataLoader::addCell(const CCell &cell, int nTimePoint)
{
    return addCell(CCell(cell), nTimePoint);
}

bool CDataLoader::addCell(CCell &&cell, int nTimePoint)
{
    char line[16];
    char *pEnd = std::to_chars(line, line + sizeof line - 1, nTimePoint).ptr;
    *pEnd++ = '\n';
    writeDiagnosticLine(std::string_view(line, static_cast<size_t>(pEnd - line)));
    dataSet.appendCell(std::move(cell), nTimePoint);
    return true;
}

bool CDataLoader::failOpen(const char *pPath)
{
    dataSet.clear();
    strError = std::string("load ") + pPath + " failed.";
    return false;
}

bool CDataLoader::failBroken(const char *pPath)
{
    dataSet.clear();
    strError = std::string("file:") + pPath + " is broken.";
    return false;
}

bool CDataLoader::isTimePointValid(int nTimePoint)
{
    return nTimePoint >= 1 && nTimePoint <= nMaxTimePoint;
}

// Once the keyword loop has stopped early, the file is broken exactly when a
// later line would have been read as a cell or outline line; otherwise what
// follows (blank lines, trailing notes) is ignored, whatever the file's size.
bool CDataLoader::restHasRoiLine(CLineSource &lines)
{
    std::string_view line;
    while (lines.next(line)) {
        if (CLineFields::hasRoiKeyword(line))
            return true;
    }
    return false;
}

bool CDataLoader::loadRoi(const char *pPath)
{
    dataSet.bLineage = false;
    dataSet.bOutline = false;
    QFile file(QFile::decodeName(pPath));
    if (!openForLines(file))
        return failOpen(pPath);
    CLineSource lines(file);
    std::string_view line;
    CLineFields fields;
    // At the end of the file the line is empty, so the keyword loop stops.
    const auto readNextLine = [&] {
        lines.next(line);
        fields.setLine(line);
    };
    readNextLine();
    strError.clear();

    DepthSum depth;
    CCell cell;
    CellFields g;
    OutlineFields r;
    std::string_view keyword;
    // The cell being read goes into the dataset once the next cell line or
    // the end of the file shows it complete.
    const auto addReadCell = [&] {
        const int nTimePoint = cell.nTimePoint;
        addCell(std::move(cell), nTimePoint);
    };
    while (fields.extract(keyword)) {
        if (keyword == "G") {
            const size_t nOutlines = cell.vecOutline.size();
            if (depth.nCount > 0)
                addReadCell();
            cell.clear();
            // Cells mostly carry as many contours as the one before.
            cell.vecOutline.reserve(nOutlines);
            g.extractFrom(fields);
            if (!isTimePointValid(g.nTimePoint))
                return failBroken(pPath);
            cell.setValues(g.fX, g.fY, g.fZ, g.nTimePoint, g.nId, g.nParentId, std::string());
            depth.add(g.fZ);
            readNextLine();
        } else if (keyword == "R") {
            fields.extract(r.nX);
            fields.extract(r.nY);
            fields.extract(r.nZ);
            fields.extract(r.nUnused);
            fields.extract(r.strChainCode);
            cell.addOutline(r.nX, r.nY, r.nZ, r.strChainCode);
            readNextLine();
        }
        // Any other word: the next word of the same line is tried as keyword.
    }
    if (depth.nCount > 0)
        addReadCell();
    if (restHasRoiLine(lines))
        return failBroken(pPath);

    dataSet.fMeanZ = depth.mean();
    dataSet.bLineage = false;
    dataSet.bOutline = true;
    return true;
}

bool CDataLoader::loadLineage(const char *pPath)
{
    dataSet.bName = false;
    QFile file(QFile::decodeName(pPath));
    if (!openForLines(file))
        return failOpen(pPath);
    CLineSource lines(file);
    CLineFields fields;
    strError.clear();

    DepthSum depth;
    bool bAllNamed = true;
    CCell cell;
    CellFields v;
    std::string strName;
    std::string_view line;
    while (lines.next(line)) {
        // A blank row would only repeat the previous one; before any row it
        // would invent a time point 0, so it is passed over.
        if (CLineFields::isBlank(line))
            continue;
        fields.setLine(line);
        v.extractFrom(fields);
        fields.extract(strName);
        const int nId = v.nId;
        if (strName.empty())
            bAllNamed = false;
        if (!isTimePointValid(v.nTimePoint))
            return failBroken(pPath);

        if (CCell *pKnown = dataSet.firstCellWithId(nId)) {
            if (pKnown->fX != v.fX || pKnown->fY != v.fY || pKnown->fZ != v.fZ
                || pKnown->nTimePoint != v.nTimePoint)
                return failBroken(pPath);
            pKnown->strName = strName;
            continue;
        }
        cell.setValues(v.fX, v.fY, v.fZ, v.nTimePoint, nId, v.nParentId, strName);
        depth.add(v.fZ);
        addCell(std::move(cell), v.nTimePoint);
    }
    if (dataSet.fMeanZ == 0.0f && depth.nCount > 0)
        dataSet.fMeanZ = depth.mean();
    dataSet.bLineage = true;
    dataSet.bName = bAllNamed;
    return true;
}

bool CDataLoader::load(const char *pLineagePath, const char *pRoiPath)
{
    if (!loadRoi(pRoiPath))
        return false;
    return loadLineage(pLineagePath);
}

} // namespace vlm
