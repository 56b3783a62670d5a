#pragma once

#include <string>
#include <string_view>

namespace vlm {

// The field-splitting rules both readers share: fields are taken from a line
// one after another, each as the standard formatted extraction of its type
// (std::istream >> in the classic "C" locale) takes it, without the stream.
// A failed extraction leaves its target unchanged and, like a failed stream,
// fails every later field of the line, so a field that a line lacks keeps the
// value the previous line gave it.
class CLineFields
{
public:
    // Makes strLine the text to extract from; clears the failed state of the
    // last line. The caller keeps the viewed text alive while it is read.
    void setLine(std::string_view strLine);

    // Each returns false and leaves the target untouched when nothing is left,
    // the text cannot begin a value of that type, or the number does not fit.
    // A word is a run of characters other than blank, \t, \n, \v, \f and \r.
    bool extract(std::string &strWord);
    // The word as a view into the line's text, valid while that text lives.
    bool extract(std::string_view &word);
    bool extract(int &nValue);
    bool extract(float &fValue);

    // An id word as by atoi: optional sign and leading digits, 0 when the word
    // does not begin with a number; saturates at INT_MIN / INT_MAX.
    static int idFromWord(std::string_view strWord);

    // True when any word of the line is "G" or "R", the ".roi" keywords.
    static bool hasRoiKeyword(std::string_view strLine);

    // True when the line holds no word.
    static bool isBlank(std::string_view strLine);

private:
    bool skipWhitespace();
    bool fail();

    const char *pPos = nullptr;
    const char *pEnd = nullptr;
    bool bFailed = false;
};

} // namespace vlm
