#pragma once

// Runs CLineFields and std::istringstream side by side over one line, with
// the same sequence of extractions, the way the readers took their fields
// from a string stream: each into a temporary, kept only when it succeeded.
// Shared by the differential test and the fuzz harnesses.

#include "CLineFields.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace fieldcheck {

using vlm::CLineFields;

enum class Field { Word, Int, Float };

// The sequences the readers use: a ".roi" cell line and outline line with
// their keyword, a lineage row; then one type over a whole line.
inline const std::vector<std::vector<Field>> &readerSequences()
{
    using F = Field;
    static const std::vector<std::vector<Field>> sequences = {
        {F::Word, F::Int, F::Int, F::Word, F::Float, F::Float, F::Float},
        {F::Word, F::Int, F::Int, F::Int, F::Int, F::Word},
        {F::Int, F::Int, F::Word, F::Float, F::Float, F::Float, F::Word},
        std::vector<Field>(12, F::Word),
        std::vector<Field>(12, F::Int),
        std::vector<Field>(12, F::Float),
    };
    return sequences;
}

inline std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 0x20 && byte < 0x7f && ch != '"' && ch != '\\') {
            out += ch;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        }
    }
    return out + "\"";
}

template <typename T> std::string shown(const T &value)
{
    std::ostringstream out;
    if constexpr (std::is_same<T, float>::value) {
        uint32_t nBits;
        std::memcpy(&nBits, &value, sizeof nBits);
        out.precision(9);
        out << value << " (bits 0x" << std::hex << nBits << ")";
    } else if constexpr (std::is_same<T, std::string>::value) {
        out << quoted(value);
    } else {
        out << value;
    }
    return out.str();
}

// Bit for bit, so that -0 and 0 differ and every NaN pattern counts.
template <typename T> bool same(const T &a, const T &b)
{
    if constexpr (std::is_same<T, float>::value)
        return std::memcmp(&a, &b, sizeof a) == 0;
    else
        return a == b;
}

// What a target holds before the extraction: not what a failure could write.
template <typename T> T sentinel()
{
    if constexpr (std::is_same<T, std::string>::value)
        return "untouched";
    else
        return T(77);
}

template <typename T>
std::string compareOne(CLineFields &fields, std::istringstream &stream, size_t nField, const char *pType,
                       std::string_view line)
{
    T fromFields = sentinel<T>(), fromStream = sentinel<T>();
    const bool bFields = fields.extract(fromFields);
    T temporary{};
    const bool bStream = static_cast<bool>(stream >> temporary);
    if (bStream)
        fromStream = temporary;
    if (bFields == bStream && same(fromFields, fromStream))
        return std::string();
    return "field " + std::to_string(nField) + " (" + pType + ") of " + quoted(line) + ": stream "
        + (bStream ? "gives " + shown(fromStream) : std::string("fails")) + ", CLineFields "
        + (bFields ? "gives " + shown(fromFields) : std::string("fails"));
}

// "" when both agree on every field's success and value, else the first
// difference.
inline std::string firstDifference(std::string_view line, const std::vector<Field> &sequence)
{
    CLineFields fields;
    fields.setLine(line);
    std::istringstream stream{std::string(line)};
    for (size_t i = 0; i < sequence.size(); ++i) {
        std::string strDifference;
        switch (sequence[i]) {
        case Field::Word: strDifference = compareOne<std::string>(fields, stream, i, "word", line); break;
        case Field::Int: strDifference = compareOne<int>(fields, stream, i, "int", line); break;
        case Field::Float: strDifference = compareOne<float>(fields, stream, i, "float", line); break;
        }
        if (!strDifference.empty())
            return strDifference;
    }
    return std::string();
}

// The same for the two whole-line questions the readers ask: any word "G"
// or "R", and no word at all.
inline std::string lineDifference(std::string_view line)
{
    std::istringstream stream{std::string(line)};
    std::string strWord;
    bool bKeyword = false, bAnyWord = false;
    while (stream >> strWord) {
        bAnyWord = true;
        bKeyword = bKeyword || strWord == "G" || strWord == "R";
    }
    if (CLineFields::hasRoiKeyword(line) != bKeyword)
        return "hasRoiKeyword of " + quoted(line) + " differs from the stream's words";
    if (CLineFields::isBlank(line) == bAnyWord)
        return "isBlank of " + quoted(line) + " differs from the stream's words";
    return std::string();
}

// Every reader sequence and both line questions on one line.
inline std::string firstDifferenceOnLine(std::string_view line)
{
    std::string strDifference = lineDifference(line);
    for (const std::vector<Field> &sequence : readerSequences()) {
        if (!strDifference.empty())
            break;
        strDifference = firstDifference(line, sequence);
    }
    return strDifference;
}

} // namespace fieldcheck
