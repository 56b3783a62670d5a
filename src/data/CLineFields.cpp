#include "CLineFields.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale.h>

namespace vlm {

namespace {

// The classic "C" locale's white space; bytes from 0x80 up are not.
bool isSpace(char ch)
{
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

bool isDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// Exact in single precision up to 10^10 (5^10 < 2^24), so one division by
// them rounds correctly.
constexpr float fPowerOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
constexpr int nMaxExactFractionDigits = 10;
constexpr uint64_t nExactMantissaLimit = uint64_t(1) << 24;

// A "C" locale of its own: the program sets the user's locale for the C
// library, whose decimal point may be a comma.
locale_t classicLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return locale;
}

// The text a float extraction gathered, converted as the standard library
// converts it: strtof must take all of it and the value must be finite
// (underflow to 0 or a denormal is accepted).
bool convertFloat(const char *pBegin, const char *pEnd, float &fValue)
{
    const std::string strText(pBegin, pEnd);
    char *pStop = nullptr;
    const float f = strtof_l(strText.c_str(), &pStop, classicLocale());
    if (strText.empty() || pStop != strText.c_str() + strText.size() || std::isinf(f))
        return false;
    fValue = f;
    return true;
}

} // namespace

void CLineFields::setLine(std::string_view strLine)
{
    pPos = strLine.data();
    pEnd = strLine.data() + strLine.size();
    bFailed = false;
}

bool CLineFields::fail()
{
    bFailed = true;
    return false;
}

// What the stream's sentry does: nothing after a failure; white space
// skipped; nothing left fails the line.
inline bool CLineFields::skipWhitespace()
{
    if (bFailed)
        return false;
    while (pPos < pEnd && isSpace(*pPos))
        ++pPos;
    return pPos < pEnd || fail();
}

bool CLineFields::extract(std::string_view &word)
{
    if (!skipWhitespace())
        return false;
    const char *p = pPos;
    while (p < pEnd && !isSpace(*p))
        ++p;
    word = std::string_view(pPos, static_cast<size_t>(p - pPos));
    pPos = p;
    return true;
}

bool CLineFields::extract(std::string &strWord)
{
    std::string_view word;
    if (!extract(word))
        return false;
    strWord.assign(word);
    return true;
}

// As istream >> int: an optional sign and decimal digits, read up to the
// first other character; no digit, or a value outside int, fails.
bool CLineFields::extract(int &nValue)
{
    if (!skipWhitespace())
        return false;
    const char *p = pPos;
    const bool bNegative = *p == '-';
    if (bNegative || *p == '+')
        ++p;
    const char *const pDigits = p;
    const uint64_t nLimit = bNegative ? uint64_t(INT_MAX) + 1 : uint64_t(INT_MAX);
    uint64_t nMagnitude = 0;
    for (; p < pEnd && isDigit(*p); ++p) {
        nMagnitude = nMagnitude * 10 + static_cast<uint64_t>(*p - '0');
        if (nMagnitude > nLimit)
            return fail(); // the stream reads the other digits, but the line has failed
    }
    if (p == pDigits)
        return fail();
    nValue = bNegative ? static_cast<int>(-static_cast<int64_t>(nMagnitude)) : static_cast<int>(nMagnitude);
    pPos = p;
    return true;
}

// As istream >> float: gathers an optional sign, digits with at most one
// point, then, only after a digit, 'e' or 'E' with an optional sign and
// digits, up to the first character that cannot continue; then converts what
// it gathered. Short decimals are converted exactly without strtof.
bool CLineFields::extract(float &fValue)
{
    if (!skipWhitespace())
        return false;
    const char *const pStart = pPos;
    const char *p = pStart;
    const bool bNegative = *p == '-';
    if (bNegative || *p == '+')
        ++p;
    uint64_t nMantissa = 0; // exact while it has at most 19 digits
    int nDigits = 0, nFractionDigits = 0;
    for (; p < pEnd && isDigit(*p); ++p, ++nDigits)
        nMantissa = nMantissa * 10 + static_cast<uint64_t>(*p - '0');
    if (p < pEnd && *p == '.') {
        for (++p; p < pEnd && isDigit(*p); ++p, ++nDigits, ++nFractionDigits)
            nMantissa = nMantissa * 10 + static_cast<uint64_t>(*p - '0');
    }
    bool bExponent = false;
    if (nDigits > 0 && p < pEnd && (*p == 'e' || *p == 'E')) {
        bExponent = true;
        ++p;
        if (p < pEnd && (*p == '+' || *p == '-'))
            ++p;
        while (p < pEnd && isDigit(*p))
            ++p;
    }
    if (nDigits > 0 && nDigits <= 19 && !bExponent && nMantissa < nExactMantissaLimit
        && nFractionDigits <= nMaxExactFractionDigits) {
        const float f = static_cast<float>(nMantissa) / fPowerOfTen[nFractionDigits];
        fValue = bNegative ? -f : f;
    } else if (!convertFloat(pStart, p, fValue)) {
        return fail();
    }
    pPos = p;
    return true;
}

int CLineFields::idFromWord(std::string_view strWord)
{
    size_t i = 0;
    bool bNegative = false;
    if (i < strWord.size() && (strWord[i] == '+' || strWord[i] == '-'))
        bNegative = strWord[i++] == '-';
    long long nValue = 0;
    for (; i < strWord.size() && isDigit(strWord[i]); ++i) {
        nValue = nValue * 10 + (strWord[i] - '0');
        if (nValue > static_cast<long long>(INT_MAX) + 1)
            break; // saturated; further digits cannot bring it back
    }
    if (bNegative)
        return nValue > static_cast<long long>(INT_MAX) ? INT_MIN : static_cast<int>(-nValue);
    return nValue > INT_MAX ? INT_MAX : static_cast<int>(nValue);
}

bool CLineFields::hasRoiKeyword(std::string_view strLine)
{
    CLineFields words;
    words.setLine(strLine);
    std::string_view word;
    while (words.extract(word)) {
        if (word == "G" || word == "R")
            return true;
    }
    return false;
}

bool CLineFields::isBlank(std::string_view strLine)
{
    for (const char ch : strLine) {
        if (!isSpace(ch))
            return false;
    }
    return true;
}

} // namespace vlm
