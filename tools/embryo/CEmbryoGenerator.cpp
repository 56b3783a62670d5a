#include "CEmbryoGenerator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <fstream>

namespace vlm {

namespace {

// The embryo's shell: centred in the default view (drawn at x - 31.5,
// 31.5 - y), long along x.
constexpr double fCentreX = 31.5, fCentreY = 31.5, fCentreZ = 12.0;
constexpr double fAxisX = 25.0, fAxisY = 17.0, fAxisZ = 9.0;
constexpr double fPi = 3.14159265358979323846;
// Outline pixels are this long in data units, and slices half a unit apart.
constexpr double fPixel = 0.105;
constexpr int nRelaxRounds = 4;

// Screen directions of the chain-code digits: 0 up, 1 left, 2 down, 3 right.
constexpr int nStepX[4] = {0, -1, 0, 1};
constexpr int nStepY[4] = {1, 0, -1, 0};

// Division axes by generation, with the letters of the two daughters (first
// letter: the daughter on the negative side).
struct SAxis
{
    double fX, fY, fZ;
    char cMinus, cPlus;
};
constexpr SAxis axes[3] = {{1, 0, 0, 'a', 'p'}, {0, 1, 0, 'd', 'v'}, {0, 0, 1, 'l', 'r'}};

uint32_t hashOf(const std::string &strText)
{
    uint32_t nHash = 2166136261u;
    for (const unsigned char c : strText)
        nHash = (nHash ^ c) * 16777619u;
    return nHash;
}

// A value in [-1, 1] drawn from a name and a salt; the same on every run.
double jitter(const std::string &strName, char cSalt)
{
    return static_cast<double>(hashOf(strName + cSalt) % 2001u) / 1000.0 - 1.0;
}

void appendInt(std::string &strOut, long nValue)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, nValue);
    strOut.append(buffer, result.ptr);
}

// Two decimals, independent of any locale.
void appendFixed(std::string &strOut, double fValue)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, fValue, std::chars_format::fixed, 2);
    strOut.append(buffer, result.ptr);
}

// The value as the files hold it: rounded to two decimals through its text,
// so that outlines and later steps start from exactly what was written.
double asWritten(double fValue)
{
    std::string strText;
    appendFixed(strText, fValue);
    double fWritten = 0.0;
    std::from_chars(strText.data(), strText.data() + strText.size(), fWritten);
    return fWritten;
}

// Minimum distance between neighbouring nuclei for n cells filling the shell.
double spacingFor(size_t nCells)
{
    const double fVolume = 4.0 / 3.0 * fPi * fAxisX * fAxisY * fAxisZ;
    return std::fmin(8.0, std::cbrt(fVolume / static_cast<double>(nCells)));
}

// Replaces each pair of perpendicular straight moves by the diagonal between
// them: a rounder contour and a shorter chain code.
std::vector<std::pair<int, int>> cutCorners(const std::vector<std::pair<int, int>> &vecMove)
{
    // The first move stays: the first digit of a chain code steps straight.
    std::vector<std::pair<int, int>> vecCut(vecMove.begin(), vecMove.begin() + (vecMove.empty() ? 0 : 1));
    for (size_t i = 1; i < vecMove.size(); ++i) {
        const auto &[nDx, nDy] = vecMove[i];
        if (i + 1 < vecMove.size()) {
            const auto &[nNextDx, nNextDy] = vecMove[i + 1];
            if (std::abs(nDx + nDy) == 1 && std::abs(nNextDx + nNextDy) == 1 && nDx * nNextDx + nDy * nNextDy == 0) {
                vecCut.emplace_back(nDx + nNextDx, nDy + nNextDy);
                ++i;
                continue;
            }
        }
        vecCut.emplace_back(nDx, nDy);
    }
    return vecCut;
}

// Chain code of a walk of unit moves (8-neighbour steps, clockwise). A digit
// repeated steps straight; a digit one lower than the last steps diagonally;
// a digit one higher turns without stepping.
std::string encodeMoves(const std::vector<std::pair<int, int>> &vecMove)
{
    std::string strCode;
    int nPrev = -1;
    auto emit = [&](int nDigit) {
        strCode += static_cast<char>('0' + nDigit);
        nPrev = nDigit;
    };
    auto turnTo = [&](int nDigit) {
        while (nPrev != nDigit)
            emit((nPrev + 1) % 4);
    };
    for (const auto &[nDx, nDy] : vecMove) {
        for (int nDigit = 0; nDigit < 4; ++nDigit) {
            const int nLower = (nDigit + 3) % 4;
            if (nDx == nStepX[nDigit] && nDy == nStepY[nDigit]) {
                if (nPrev >= 0) // the first digit steps straight by itself
                    turnTo(nDigit);
                emit(nDigit);
            } else if (nDx == nStepX[nDigit] + nStepX[nLower] && nDy == nStepY[nDigit] + nStepY[nLower]) {
                turnTo(nDigit);
                emit(nLower);
            }
        }
    }
    return strCode;
}

} // namespace

std::string CEmbryoGenerator::circleChainCode(int nRadius)
{
    if (nRadius < 1)
        return std::string();
    // Walk the rounded circle from its leftmost pixel with angle steps small
    // enough that no pixel is skipped, keeping each change of pixel as a move.
    std::vector<std::pair<int, int>> vecMove;
    int nX = -nRadius, nY = 0;
    const int nSteps = 64 * nRadius;
    for (int i = 1; i <= nSteps; ++i) {
        const double fAngle = fPi - 2.0 * fPi * i / nSteps;
        const int nNextX = static_cast<int>(std::lround(nRadius * std::cos(fAngle)));
        const int nNextY = static_cast<int>(std::lround(nRadius * std::sin(fAngle)));
        if (nNextX != nX || nNextY != nY)
            vecMove.emplace_back(nNextX - nX, nNextY - nY);
        nX = nNextX;
        nY = nNextY;
    }
    return encodeMoves(cutCorners(vecMove));
}

CEmbryoGenerator::CEmbryoGenerator()
{
    SCell zygote{"P", fCentreX, fCentreY, fCentreZ, 1, 0, 0, 0};
    zygote.nCycle = cycleOf(zygote);
    vecCell.push_back(zygote);
    for (int t = 1; t <= nTimePoints; ++t) {
        divide(t);
        relax();
        writeTimePoint(t);
    }
}

// Cycles shorten from one generation to the next, so that the cells reach a
// few hundred near the last time point; the name spreads them a little.
int CEmbryoGenerator::cycleOf(const SCell &cell)
{
    const int nBase = std::max(9, 28 - 3 * cell.nGeneration);
    return nBase + static_cast<int>(std::lround(2.0 * jitter(cell.strName, 'c')));
}

// Each cell whose cycle is over splits along its generation's axis, tilted a
// little by its name; the daughters take the mother's place in the order.
void CEmbryoGenerator::divide(int nTimePoint)
{
    std::vector<SCell> vecNext;
    const double fOffset = 0.25 * spacingFor(vecCell.size() * 2);
    for (const SCell &mother : vecCell) {
        if (nTimePoint - mother.nBirth < mother.nCycle) {
            vecNext.push_back(mother);
            continue;
        }
        const SAxis &axis = axes[mother.nGeneration % 3];
        double fDx = axis.fX + 0.3 * jitter(mother.strName, 'x');
        double fDy = axis.fY + 0.3 * jitter(mother.strName, 'y');
        double fDz = axis.fZ + 0.3 * jitter(mother.strName, 'z');
        const double fLength = std::sqrt(fDx * fDx + fDy * fDy + fDz * fDz);
        fDx *= fOffset / fLength;
        fDy *= fOffset / fLength;
        fDz *= fOffset / fLength;
        for (const int nSide : {-1, 1}) {
            SCell daughter = mother;
            daughter.strName += nSide < 0 ? axis.cMinus : axis.cPlus;
            daughter.fX += nSide * fDx;
            daughter.fY += nSide * fDy;
            daughter.fZ += nSide * fDz;
            daughter.nBirth = nTimePoint;
            daughter.nGeneration = mother.nGeneration + 1;
            daughter.nCycle = cycleOf(daughter);
            vecNext.push_back(daughter);
        }
    }
    vecCell.swap(vecNext);
}

// Pushes nuclei that stand too close apart, then pulls any that left the
// shell back onto it.
void CEmbryoGenerator::relax()
{
    const double fSpacing = spacingFor(vecCell.size());
    for (int nRound = 0; nRound < nRelaxRounds; ++nRound) {
        for (size_t i = 0; i < vecCell.size(); ++i) {
            for (size_t j = i + 1; j < vecCell.size(); ++j) {
                SCell &a = vecCell[i], &b = vecCell[j];
                double fDx = b.fX - a.fX, fDy = b.fY - a.fY, fDz = b.fZ - a.fZ;
                const double fDistance = std::sqrt(fDx * fDx + fDy * fDy + fDz * fDz);
                if (fDistance >= fSpacing)
                    continue;
                if (fDistance < 1e-9) {
                    fDx = 1.0;
                    fDy = fDz = 0.0;
                } else {
                    fDx /= fDistance;
                    fDy /= fDistance;
                    fDz /= fDistance;
                }
                const double fPush = 0.25 * (fSpacing - fDistance);
                a.fX -= fDx * fPush, a.fY -= fDy * fPush, a.fZ -= fDz * fPush;
                b.fX += fDx * fPush, b.fY += fDy * fPush, b.fZ += fDz * fPush;
            }
        }
        for (SCell &cell : vecCell) {
            const double fU = (cell.fX - fCentreX) / fAxisX;
            const double fV = (cell.fY - fCentreY) / fAxisY;
            const double fW = (cell.fZ - fCentreZ) / fAxisZ;
            const double fRadius = std::sqrt(fU * fU + fV * fV + fW * fW);
            if (fRadius <= 1.0)
                continue;
            cell.fX = fCentreX + (cell.fX - fCentreX) / fRadius;
            cell.fY = fCentreY + (cell.fY - fCentreY) / fRadius;
            cell.fZ = fCentreZ + (cell.fZ - fCentreZ) / fRadius;
        }
    }
}

// One "G" line with its outlines and one lineage row per cell. Both files get
// the very same number texts, so the lineage rows repeat the ".roi" cells
// exactly.
void CEmbryoGenerator::writeTimePoint(int nTimePoint)
{
    for (SCell &cell : vecCell) {
        const int nId = ++nNextId;
        std::string strFields;
        appendInt(strFields, nTimePoint);
        strFields += ' ';
        appendInt(strFields, cell.nLastId);
        strFields += ' ';
        appendInt(strFields, nId);
        for (const double fValue : {cell.fX, cell.fY, cell.fZ}) {
            strFields += ' ';
            appendFixed(strFields, fValue);
        }
        strRoi += "G " + strFields + '\n';
        strLineage += strFields + ' ' + cell.strName + '\n';
        cell.fX = asWritten(cell.fX);
        cell.fY = asWritten(cell.fY);
        cell.fZ = asWritten(cell.fZ);
        writeOutlines(cell);
        cell.nLastId = nId;
    }
}

// Three contours per nucleus: the widest on its own slice, smaller ones on
// the slices above and below.
void CEmbryoGenerator::writeOutlines(const SCell &cell)
{
    const long nCentreX = std::lround(cell.fX / fPixel);
    const long nCentreY = std::lround(cell.fY / fPixel);
    const long nSlice = std::lround(2.0 * cell.fZ);
    for (const auto &[nDz, nRadius] : {std::pair<int, int>{-1, 3}, {0, 6}, {1, 3}}) {
        strRoi += "R ";
        appendInt(strRoi, nCentreX - nRadius);
        strRoi += ' ';
        appendInt(strRoi, nCentreY);
        strRoi += ' ';
        appendInt(strRoi, nSlice + nDz);
        strRoi += " 0 " + circleChainCode(nRadius) + '\n';
    }
}

std::string CEmbryoGenerator::projectText()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<project>\n"
           "  <file type=\"roi\">embryo.roi</file>\n"
           "  <file type=\"lineage\">embryo.nlng</file>\n"
           "</project>\n";
}

bool CEmbryoGenerator::writeFiles(const std::string &strFolder) const
{
    const std::pair<const char *, std::string> files[] = {
        {"embryo.roi", strRoi}, {"embryo.nlng", strLineage}, {"embryo.vlm", projectText()}};
    for (const auto &[pName, strText] : files) {
        std::ofstream out(strFolder + "/" + pName, std::ios::binary | std::ios::trunc);
        out << strText;
        out.close();
        if (!out)
            return false;
    }
    return true;
}

} // namespace vlm
