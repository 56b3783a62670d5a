/*
 * Feeds one fuzz input to a reader and aborts when a result breaks a rule. Each run method writes
 * the bytes through write() into the temporary folder and calls the matching loader entry point.
 * It then passes the result and the loader to checkResult and, for data files, walks each line
 * through checkFieldsOfLines. check() is the only exit for a broken rule. The constructor points
 * std::cerr at a discarding buffer, and the destructor puts the saved one back.
 */
#include "CFuzzInput.h"

#include "CDataLoader.h"
#include "CLineSource.h"
#include "CProjectFile.h"
#include "FieldExtractionCheck.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

// Aborts rather than throwing, so libFuzzer and the replay test both see a crash; fprintf writes
// to C stderr, which the swapped std::cerr buffer does not touch.
void check(bool bHolds, const char *pWhat)
{
    if (bHolds)
        return;
    std::fprintf(stderr, "broken invariant: %s\n", pWhat);
    std::abort();
}

// What every read promises, success or not.
void checkResult(bool bResult, const vlm::CDataLoader &loader)
{
    const vlm::CDataSet &d = loader.dataSet;
    // A failed read must leave the data set with no records, flags or depth, and explain itself in
    // strError.
    if (!bResult) {
        check(d.lstCell.empty() && d.timePointCount() == 0, "a failed read leaves records");
        check(!d.bLineage && !d.bName && !d.bOutline && d.fMeanZ == 0.0f, "a failed read leaves flags or depth");
        check(!loader.strError.empty(), "a failed read leaves no message");
        return;
    }
    check(loader.strError.empty(), "a successful read leaves a message");
    // Every record reached through cellsAt for time points 1 to timePointCount must carry that
    // time point, and their count must equal lstCell's size.
    size_t nIndexed = 0;
    for (int t = 1; t <= d.timePointCount(); ++t) {
        for (const vlm::CCell *pCell : d.cellsAt(t)) {
            check(pCell->nTimePoint == t, "a record indexed under another time point");
            ++nIndexed;
        }
    }
    check(nIndexed == d.lstCell.size(), "index and record list disagree");
    check(d.cellsAt(0).empty() && d.cellsAt(-1).empty() && d.cellsAt(d.timePointCount() + 1).empty(),
          "time points outside the range give records");
}

// The readers' field extraction must take every line of the input as
// std::istringstream takes it.
void checkFieldsOfLines(const uint8_t *pData, size_t nSize)
{
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char *>(pData), static_cast<int>(nSize));
    buffer.open(QIODevice::ReadOnly);
    vlm::CLineSource lines(buffer);
    std::string_view line;
    while (lines.next(line)) {
        const std::string strDifference = fieldcheck::firstDifferenceOnLine(line);
        // Printed before check aborts, so the differing line shows in the crash output.
        if (!strDifference.empty())
            std::fprintf(stderr, "%s\n", strDifference.c_str());
        check(strDifference.empty(), "the field extraction differs from std::istringstream");
    }
}

} // namespace

// nullBuffer is declared before pOldCerrBuffer, so it already exists when std::cerr is pointed at
// it. Members are destroyed after the destructor body, so cerr gets its old buffer back before
// nullBuffer goes.
CFuzzInput::CFuzzInput() : pOldCerrBuffer(std::cerr.rdbuf(&nullBuffer))
{
    // runProject writes into this subfolder, so the project file sits apart from the input.roi and
    // input.lng that other runs write.
    QDir(dir.path()).mkdir("project");
}

CFuzzInput::~CFuzzInput()
{
    std::cerr.rdbuf(pOldCerrBuffer);
}

bool CFuzzInput::isValid() const
{
    return dir.isValid();
}

QByteArray CFuzzInput::write(const QString &strName, const uint8_t *pData, size_t nSize) const
{
    const QString strPath = dir.filePath(strName);
    QFile file(strPath);
    // Truncate makes a shorter input replace a longer earlier one completely.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort(); // the harness cannot do its job; not a finding
    file.write(reinterpret_cast<const char *>(pData), static_cast<qint64>(nSize));
    // Returned in the local 8-bit encoding for the loaders' char pointer arguments.
    return QFile::encodeName(strPath);
}

void CFuzzInput::runRoi(const uint8_t *pData, size_t nSize)
{
    const QByteArray roi = write("input.roi", pData, nSize);
    vlm::CDataLoader loader;
    checkResult(loader.loadRoi(roi.constData()), loader);
    checkFieldsOfLines(pData, nSize);
}

void CFuzzInput::runLineage(const uint8_t *pData, size_t nSize)
{
    // The size test keeps memchr off an empty buffer.
    const void *pNul = nSize > 0 ? std::memchr(pData, '\0', nSize) : nullptr;
    checkFieldsOfLines(pData, nSize);
    vlm::CDataLoader loader;
    if (!pNul) {
        const QByteArray lng = write("input.lng", pData, nSize);
        checkResult(loader.loadLineage(lng.constData()), loader);
        return;
    }
    // The bytes before the first NUL are the roi file and those after it the lineage file. For the
    // three bytes R, NUL, L, nRoiSize is 1 and the lineage is the single byte at offset 2.
    const size_t nRoiSize = static_cast<size_t>(static_cast<const uint8_t *>(pNul) - pData);
    const QByteArray roi = write("input.roi", pData, nRoiSize);
    const QByteArray lng = write("input.lng", pData + nRoiSize + 1, nSize - nRoiSize - 1);
    checkResult(loader.load(lng.constData(), roi.constData()), loader);
}

void CFuzzInput::runProject(const uint8_t *pData, size_t nSize)
{
    const QString strProject = QFile::decodeName(write("project/input.vlm", pData, nSize));
    QString strRoi, strLineage;
    // An unparsable project ends the run, since it names no files to load.
    if (!vlm::readProjectFile(strProject, strRoi, strLineage))
        return;
    const QByteArray roi = QFile::encodeName(strRoi);
    const QByteArray lng = QFile::encodeName(strLineage);
    vlm::CDataLoader loader;
    checkResult(loader.load(lng.constData(), roi.constData()), loader);
}
