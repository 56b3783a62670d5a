#pragma once

#include <sstream>
#include <string>

namespace vlm {

// The field-splitting rules both readers share: one string stream for the
// whole file, refilled per line; fields are taken one after another with the
// standard formatted extraction. A failed extraction leaves its target (and,
// because the stream stays failed, every later field of the line) unchanged,
// so a field that a line lacks keeps the value the previous line gave it.
class CLineFields
{
public:
    // Makes line the whole content; clears the failed state of the last line.
    void setLine(const std::string &strLine);

    // Each returns false and leaves the target untouched when nothing is left,
    // the text cannot begin a value of that type, or the number does not fit.
    bool extract(std::string &strWord);
    bool extract(int &nValue);
    bool extract(float &fValue);

    // An id word as by atoi: optional sign and leading digits, 0 when the word
    // does not begin with a number; saturates at INT_MIN / INT_MAX.
    static int idFromWord(const std::string &strWord);

    // True when any word of the line is "G" or "R", the ".roi" keywords.
    static bool hasRoiKeyword(const std::string &strLine);

private:
    template <typename T> bool extractInto(T &value);

    std::stringstream ssLine;
};

} // namespace vlm
