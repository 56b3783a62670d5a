#pragma once

#include <string>

namespace vlm {

// One outline contour of a cell in one image slice: a start pixel and a
// chain code of digits "0".."3", walked step by step by the cell painter.
class CCellOutline
{
public:
    CCellOutline(int nX, int nY, int nZ, const std::string &strChainCode)
        : nX(nX), nY(nY), nZ(nZ), strChainCode(strChainCode) {}

    int nX;
    int nY;
    int nZ;
    std::string strChainCode;
};

} // namespace vlm
