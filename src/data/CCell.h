#pragma once

#include "CCellOutline.h"

#include <string>
#include <vector>

namespace vlm {

// One cell nucleus at one time point. Plain value class; copying copies the
// outline contours entry by entry.
class CCell
{
public:
    CCell() = default;

    // Resets the six numbers to 0 and empties the name and the outlines.
    void clear();

    // Sets position, time point, ids and name together; outlines are kept.
    void setValues(float fX, float fY, float fZ, int nTimePoint, int nId,
                   int nParentId, const std::string &strName);

    // Appends one contour behind those already there; never fails (true).
    bool addOutline(int nX, int nY, int nZ, const std::string &strChainCode);

    float fX = 0.0f;
    float fY = 0.0f;
    float fZ = 0.0f;
    int nTimePoint = 0;
    int nId = 0;
    int nParentId = 0; // 0 = no parent
    std::string strName;
    std::vector<CCellOutline> vecOutline;
};

} // namespace vlm
