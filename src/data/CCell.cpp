/*
 * Fills and resets CCell records; the outlines change only through clear and addOutline.
 */
#include "CCell.h"

namespace vlm {

void CCell::clear()
{
    fX = fY = fZ = 0.0f;
    nTimePoint = nId = nParentId = 0;
    strName.clear();
    vecOutline.clear();
}

void CCell::setValues(float fX_, float fY_, float fZ_, int nTimePoint_, int nId_,
                      int nParentId_, const std::string &strName_)
{
    fX = fX_;
    fY = fY_;
    fZ = fZ_;
    nTimePoint = nTimePoint_;
    nId = nId_;
    nParentId = nParentId_;
    strName = strName_;
}

bool CCell::addOutline(int nX, int nY, int nZ, const std::string &strChainCode)
{
    // Builds the CCellOutline in place through its four-value constructor.
    vecOutline.emplace_back(nX, nY, nZ, strChainCode);
    return true;
}

} // namespace vlm
