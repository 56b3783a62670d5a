#include "CLineFields.h"

#include <cctype>
#include <climits>

namespace vlm {

void CLineFields::setLine(const std::string &strLine)
{
    ssLine.clear();
    ssLine.str(strLine);
}

// libstdc++ writes 0 or the type's maximum into the target when an extraction
// fails, so extract into a temporary and keep the earlier value on failure.
template <typename T> bool CLineFields::extractInto(T &value)
{
    T temporary{};
    if (!(ssLine >> temporary))
        return false;
    value = temporary;
    return true;
}

bool CLineFields::extract(std::string &strWord) { return extractInto(strWord); }
bool CLineFields::extract(int &nValue) { return extractInto(nValue); }
bool CLineFields::extract(float &fValue) { return extractInto(fValue); }

int CLineFields::idFromWord(const std::string &strWord)
{
    size_t i = 0;
    bool bNegative = false;
    if (i < strWord.size() && (strWord[i] == '+' || strWord[i] == '-'))
        bNegative = strWord[i++] == '-';
    long long nValue = 0;
    for (; i < strWord.size() && std::isdigit(static_cast<unsigned char>(strWord[i])); ++i) {
        nValue = nValue * 10 + (strWord[i] - '0');
        if (nValue > static_cast<long long>(INT_MAX) + 1)
            break; // saturated; further digits cannot bring it back
    }
    if (bNegative)
        return nValue > static_cast<long long>(INT_MAX) ? INT_MIN : static_cast<int>(-nValue);
    return nValue > INT_MAX ? INT_MAX : static_cast<int>(nValue);
}

bool CLineFields::hasRoiKeyword(const std::string &strLine)
{
    std::istringstream ssWords(strLine);
    std::string strWord;
    while (ssWords >> strWord) {
        if (strWord == "G" || strWord == "R")
            return true;
    }
    return false;
}

} // namespace vlm
