#pragma once

#include <string>
#include <vector>

namespace vlm {

// Writes a synthetic embryo as sample data: one cell that grows by divisions
// to a few hundred inside an ellipsoid over nTimePoints time points. Every
// record gets a fresh id and is linked to the record of the same cell (or of
// its mother) one time point earlier; names grow by one letter per division;
// each record carries closed outline contours on three slices. The output is
// the same, byte for byte, on every run.
class CEmbryoGenerator
{
public:
    static constexpr int nTimePoints = 150;

    // Runs the whole simulation; the three texts are ready afterwards.
    CEmbryoGenerator();

    const std::string &roiText() const { return strRoi; }
    const std::string &lineageText() const { return strLineage; }
    // Names "embryo.roi" and "embryo.nlng" beside it.
    static std::string projectText();

    // Writes embryo.roi, embryo.nlng and embryo.vlm into strFolder (which must
    // exist). False when a file cannot be written completely.
    bool writeFiles(const std::string &strFolder) const;

    // The closed chain code (digits 0-3) of a digital circle of radius nRadius
    // pixels, starting at its leftmost pixel (-nRadius, 0) and walking
    // clockwise as seen on screen; empty for a radius below 1.
    static std::string circleChainCode(int nRadius);

private:
    struct SCell
    {
        std::string strName;
        double fX, fY, fZ;
        int nBirth;
        int nCycle;
        int nGeneration;
        int nLastId; // record at the previous time point, 0 before the first
    };

    static int cycleOf(const SCell &cell);
    void divide(int nTimePoint);
    void relax();
    void writeTimePoint(int nTimePoint);
    void writeOutlines(const SCell &cell);

    std::vector<SCell> vecCell;
    int nNextId = 0;
    std::string strRoi;
    std::string strLineage;
};

} // namespace vlm
