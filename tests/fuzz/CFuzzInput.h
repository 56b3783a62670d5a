#pragma once

#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <streambuf>

// Runs one raw input through a reader, the way the fuzz harnesses and the
// corpus replay test share: the bytes go to a file in a private temporary
// folder, the reader reads that file, and the loader's result is checked
// against the invariants every read must keep, and the field extraction of
// every line against std::istringstream. A broken invariant aborts, so
// the fuzzer and the test both see it as a crash. While it lives, standard
// error is swallowed: the readers' line per cell would dominate every run.
class CFuzzInput
{
public:
    CFuzzInput();
    ~CFuzzInput();
    CFuzzInput(const CFuzzInput &) = delete;
    CFuzzInput &operator=(const CFuzzInput &) = delete;

    // False when the temporary folder could not be made; nothing runs then.
    bool isValid() const;

    // The bytes as a ".roi" file through loadRoi.
    void runRoi(const uint8_t *pData, size_t nSize);
    // The bytes as a lineage file through loadLineage; when they hold a NUL
    // byte, what stands before it is a ".roi" file read first through load.
    void runLineage(const uint8_t *pData, size_t nSize);
    // The bytes as a ".vlm" project file through readProjectFile, then, when it
    // parses, both named files (from that folder, which holds nothing else)
    // through load.
    void runProject(const uint8_t *pData, size_t nSize);

private:
    // Accepts and drops every character.
    class CNullBuffer : public std::streambuf
    {
    protected:
        int overflow(int nChar) override { return traits_type::not_eof(nChar); }
    };

    QByteArray write(const QString &strName, const uint8_t *pData, size_t nSize) const;

    QTemporaryDir dir;
    CNullBuffer nullBuffer;
    std::streambuf *pOldCerrBuffer;
};
