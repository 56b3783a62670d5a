#include "CLineSource.h"

#include <algorithm>
#include <cstring>

namespace vlm {

CLineSource::CLineSource(QIODevice &device) : stream(&device) {}

bool CLineSource::next(std::string_view &line)
{
    size_t nEnd = 0, nEndSize = 0;
    while (!findLineEnd(nEnd, nEndSize)) {
        if (bEnd) {
            // No line end left: what remains is the last line, if anything does.
            if (nPos == strBuffer.size()) {
                line = std::string_view();
                return false;
            }
            nEnd = strBuffer.size();
            break;
        }
        fetch();
    }
    line = std::string_view(strBuffer).substr(nPos, nEnd - nPos);
    nPos = nScanned = nEnd + nEndSize;
    return true;
}

// Appends the next chunk of text, converted to Latin-1 once, behind the part
// not yet handed out; sets bEnd when the stream has nothing left.
void CLineSource::fetch()
{
    const QByteArray chunk = stream.read(nChunkChars).toLatin1();
    if (chunk.isEmpty()) {
        bEnd = true;
        return;
    }
    strBuffer.erase(0, nPos);
    nScanned -= nPos;
    nCrRunEnd = nCrRunEnd > nPos ? nCrRunEnd - nPos : 0;
    nNextCr = std::string::npos;
    nPos = 0;
    strBuffer.append(chunk.constData(), static_cast<size_t>(chunk.size()));
}

// Finds the first line end at or after nScanned: its offset and its length
// (LF 1, a CR alone 1, CRs and the LF after them all of them). False when the
// buffer holds none yet, or ends in CRs that the next chunk may follow with LF.
bool CLineSource::findLineEnd(size_t &nEnd, size_t &nEndSize)
{
    const char *pText = strBuffer.data();
    const size_t nSize = strBuffer.size();
    if (nNextCr == std::string::npos || nNextCr < nScanned) {
        const void *pCr = std::memchr(pText + nScanned, '\r', nSize - nScanned);
        nNextCr = pCr ? static_cast<size_t>(static_cast<const char *>(pCr) - pText) : nSize;
    }
    if (const void *pLf = std::memchr(pText + nScanned, '\n', nNextCr - nScanned)) {
        nEnd = static_cast<size_t>(static_cast<const char *>(pLf) - pText);
        nEndSize = 1;
        return true;
    }
    if (nNextCr == nSize) {
        nScanned = nSize;
        return false;
    }
    // The run of CRs from nNextCr is known up to nCrRunEnd; a long run is
    // thus walked once, not once per line end it holds.
    const size_t i = nNextCr;
    size_t j = std::max(i + 1, nCrRunEnd);
    while (j < nSize && pText[j] == '\r')
        ++j;
    nCrRunEnd = j;
    if (j == nSize && !bEnd) {
        nScanned = i;
        return false;
    }
    nEnd = i;
    nEndSize = j < nSize && pText[j] == '\n' ? j + 1 - i : 1;
    return true;
}

} // namespace vlm
