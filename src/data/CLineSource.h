#pragma once

#include <QTextStream>

#include <string>
#include <string_view>

namespace vlm {

// Hands out the lines of a text file one at a time as 8-bit text (the
// Latin-1 form of what QTextStream, with its default settings, decodes). A
// line ends at LF, at CR LF or at a CR alone; carriage returns directly before
// a line feed belong to that line end, so CR CR LF ends one line. The device
// must be opened without QIODevice::Text, which would drop every CR.
class CLineSource
{
public:
    // Characters taken from the stream at a time: the stream's own block size.
    static constexpr qint64 nChunkChars = 16384;

    // Reads from device, which must stay open while the source lives.
    explicit CLineSource(QIODevice &device);

    // The next line without its line end, as a view that stays valid until
    // the next call. False, with line empty, when no line is left; a last
    // line end is not followed by an empty line.
    bool next(std::string_view &line);

private:
    void fetch();
    bool findLineEnd(size_t &nEnd, size_t &nEndSize);

    QTextStream stream;
    std::string strBuffer; // Latin-1 text; lines not yet handed out start at nPos
    size_t nPos = 0;
    size_t nScanned = 0;                  // no line end in [nPos, nScanned)
    size_t nNextCr = std::string::npos;   // first CR from nScanned on (size: none); npos: unknown
    size_t nCrRunEnd = 0;                 // end of the run of CRs being looked at
    bool bEnd = false;                    // the stream has handed out all its text
};

} // namespace vlm
