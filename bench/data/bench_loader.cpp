// Reading speed of the ".roi" and lineage readers, next to a floor: the
// QTextStream::readLine loop over the same file plus one write call of a
// short line on standard error per added cell, the line built whole first.
// The readers no longer read through readLine (their line source splits the
// decoded text itself), so the floor is a fixed yardstick, not a bound they
// cannot pass: a ratio below 1 means a reader beats that plain loop.
// Standard error goes to /dev/null. Counters: ns per cell, ratio to floor,
// and for every id form beside random ids the ratio to the same read of
// random ids. The last rows time the id index alone and count its probes.

#include "CDataLoader.h"
#include "CFlatHashMap.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

QTemporaryDir &tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

// The ids of the files. Random ids are what a hash does best with;
// consecutive ids are the usual numbering; time-coded ids carry the time
// point (t * 100000 + n). The crafted forms aim at a fixed multiplicative
// hash (the golden-ratio multiplier): ids whose high parts (id >> 8) share
// the top bits of the product, with all 256 low parts each; whole ids that
// share those top bits; ids equal in their low bits.
enum IdForm { RandomIds, Consecutive, TimeCoded, CraftedBlocks, CraftedWhole, CraftedLowBits };
const IdForm allForms[] = {RandomIds, Consecutive, TimeCoded, CraftedBlocks, CraftedWhole, CraftedLowBits};
const char *const formNames[] = {"random", "consecutive", "time_coded", "crafted_blocks", "crafted_whole",
                                 "crafted_low_bits"};

struct IdSet
{
    std::vector<int> vecIds; // 2n: the first n go into the file, the rest are absent from it
    std::string strLabel;    // the bits the crafted ids share
};

int floorLog2(std::uint64_t n)
{
    int nLog = 0;
    while (n >>= 1)
        ++nLog;
    return nLog;
}

// The first nCount x in [1, nLimit) whose product with the golden-ratio
// multiplier has its top nBits bits 0: as many bits as leave enough x. Such
// x share one slot (or block) in every table of up to 2^nBits of them.
std::vector<std::uint64_t> sharingTopBits(std::uint64_t nLimit, size_t nCount, int &nBits)
{
    for (nBits = floorLog2(nLimit / nCount);; --nBits) {
        std::vector<std::uint64_t> vec;
        for (std::uint64_t x = 1; x < nLimit && vec.size() < nCount; ++x) {
            if ((x * UINT64_C(0x9E3779B97F4A7C15)) >> (64 - nBits) == 0)
                vec.push_back(x);
        }
        if (vec.size() == nCount)
            return vec;
    }
}

IdSet makeIds(IdForm form, int n)
{
    const size_t nCount = 2 * static_cast<size_t>(n);
    IdSet set;
    std::vector<int> &vec = set.vecIds;
    int nBits = 0;
    switch (form) {
    case RandomIds: {
        std::mt19937 random(20240611);
        std::uniform_int_distribution<int> anyId(1, INT_MAX);
        std::unordered_set<int> setSeen;
        while (vec.size() < nCount) {
            const int nId = anyId(random);
            if (setSeen.insert(nId).second)
                vec.push_back(nId);
        }
        break;
    }
    case Consecutive:
        for (size_t i = 0; i < nCount; ++i)
            vec.push_back(int(i) + 1);
        break;
    case TimeCoded: {
        const size_t nPerTimePoint = size_t(n) / 100;
        for (size_t i = 0; i < nCount; ++i)
            vec.push_back(int((i / nPerTimePoint + 1) * 100000 + i % nPerTimePoint + 1));
        break;
    }
    case CraftedBlocks:
        for (std::uint64_t nHigh : sharingTopBits(std::uint64_t(1) << 23, (nCount + 255) / 256, nBits)) {
            for (int nLow = 0; nLow < 256 && vec.size() < nCount; ++nLow)
                vec.push_back(int(nHigh << 8) | nLow);
        }
        set.strLabel = "id>>8 share top " + std::to_string(nBits) + " bits";
        break;
    case CraftedWhole:
        for (std::uint64_t nId : sharingTopBits(std::uint64_t(1) << 31, nCount, nBits))
            vec.push_back(int(nId));
        set.strLabel = "ids share top " + std::to_string(nBits) + " bits";
        break;
    case CraftedLowBits:
        // 13 bits as asked, fewer where 2n such ids would not fit an int.
        nBits = std::min(13, floorLog2(std::uint64_t(INT_MAX) / nCount));
        for (size_t i = 0; i < nCount; ++i)
            vec.push_back(int((i << nBits) | 1));
        set.strLabel = "low " + std::to_string(nBits) + " bits equal";
        break;
    }
    return set;
}

const IdSet &ids(IdForm form, int n)
{
    static std::map<std::pair<IdForm, int>, IdSet> cache;
    const auto key = std::make_pair(form, n);
    if (!cache.count(key))
        cache[key] = makeIds(form, n);
    return cache[key];
}

// The cells of a file spread over 100 time points; parents one time point back.
struct Row
{
    int nTimePoint, nParentId, nId;
    float fX, fY, fZ;
};

Row row(const std::vector<int> &vecIds, int i, int nCells)
{
    const int nPerTimePoint = nCells / 100;
    const int t = i / nPerTimePoint;
    return Row{t + 1, t > 0 ? vecIds[size_t(i - nPerTimePoint)] : 0, vecIds[size_t(i)], float(i % 64) + 0.25f,
               float((i / 64) % 64) + 0.5f, float(i % 29) * 0.75f};
}

QByteArray writeFile(const QString &name, IdForm form, int nCells, const std::function<QByteArray(const Row &)> &line)
{
    const QString path = tempDir().filePath(QString("%1%2%3").arg(formNames[form]).arg(nCells).arg(name));
    if (!QFile::exists(path)) {
        const std::vector<int> &vecIds = ids(form, nCells).vecIds;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        for (int i = 0; i < nCells; ++i)
            file.write(line(row(vecIds, i, nCells)));
    }
    return QFile::encodeName(path);
}

QByteArray roiFile(IdForm form, int nCells)
{
    return writeFile(".roi", form, nCells, [](const Row &r) {
        return QByteArray("G ") + QByteArray::number(r.nTimePoint) + ' ' + QByteArray::number(r.nParentId) + ' '
            + QByteArray::number(r.nId) + ' ' + QByteArray::number(r.fX) + ' ' + QByteArray::number(r.fY) + ' '
            + QByteArray::number(r.fZ) + "\nR 300 310 12 0 0000111122223333\nR 300 310 13 0 000111222333\n";
    });
}

QByteArray lineageFile(IdForm form, int nCells)
{
    return writeFile(".nlng", form, nCells, [](const Row &r) {
        return QByteArray::number(r.nTimePoint) + ' ' + QByteArray::number(r.nParentId) + ' '
            + QByteArray::number(r.nId) + ' ' + QByteArray::number(r.fX) + ' ' + QByteArray::number(r.fY) + ' '
            + QByteArray::number(r.fZ) + " ABala" + QByteArray::number(r.nId % 97) + "\n";
    });
}

double seconds(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The floor of one file: its lines read, and nStderrLines short lines written
// with one call each (std::cerr is unit-buffered, so each is flushed at
// once), the best of at least three runs and of a second's worth.
double floorSeconds(const QByteArray &path, int nStderrLines)
{
    static std::map<std::pair<QByteArray, int>, double> cache;
    const auto key = std::make_pair(path, nStderrLines);
    if (cache.count(key))
        return cache[key];
    double fBest = 1e30;
    double fSpent = 0.0;
    for (int nRun = 0; nRun < 3 || fSpent < 1.0; ++nRun) {
        const double fRun = seconds([&] {
            QFile file(QFile::decodeName(path));
            file.open(QIODevice::ReadOnly | QIODevice::Text);
            QTextStream stream(&file);
            while (!stream.atEnd())
                benchmark::DoNotOptimize(stream.readLine());
            for (int i = 0; i < nStderrLines; ++i) {
                char line[16];
                char *pEnd = std::to_chars(line, line + sizeof line - 1, (i % 100) + 1).ptr;
                *pEnd++ = '\n';
                std::cerr.write(line, pEnd - line);
            }
        });
        fBest = std::min(fBest, fRun);
        fSpent += fRun;
    }
    return cache[key] = fBest;
}

// The best ns per cell of each read of random ids, by benchmark and size;
// registered first, so the other forms find it.
std::map<std::pair<std::string, int>, double> &randomBest()
{
    static std::map<std::pair<std::string, int>, double> best;
    return best;
}

void reportAgainstRandom(benchmark::State &state, const std::string &strKind, IdForm form, double fNsPerCell)
{
    const auto key = std::make_pair(strKind, int(state.range(0)));
    if (form == RandomIds)
        randomBest()[key] = fNsPerCell;
    else if (randomBest().count(key))
        state.counters["ratio_to_random"] = fNsPerCell / randomBest()[key];
}

// Times each iteration's read and reports the best one per cell and against
// the floor: both sides are the best of their runs, since other load on the
// machine only ever adds time. The mean read is reported beside it.
void run(benchmark::State &state, double fFloor, int nCells, const std::function<bool(vlm::CDataLoader &)> &read)
{
    double fTotal = 0.0;
    double fBest = 1e30;
    for (auto _ : state) {
        vlm::CDataLoader loader;
        bool bOk = false;
        const double fRead = seconds([&] { bOk = read(loader); });
        fTotal += fRead;
        fBest = std::min(fBest, fRead);
        if (!bOk)
            state.SkipWithError(loader.strError.c_str());
    }
    state.counters["ns_per_cell"] = fBest / nCells * 1e9;
    state.counters["floor_ms"] = fFloor * 1e3;
    state.counters["ratio_to_floor"] = fBest / fFloor;
    state.counters["mean_ratio"] = fTotal / double(state.iterations()) / fFloor;
}

void BM_LoadRoi(benchmark::State &state, IdForm form)
{
    const int nCells = int(state.range(0));
    const QByteArray roi = roiFile(form, nCells);
    const double fFloor = floorSeconds(roi, nCells);
    run(state, fFloor, nCells, [&](vlm::CDataLoader &loader) { return loader.loadRoi(roi.constData()); });
    state.SetLabel(ids(form, nCells).strLabel);
    reportAgainstRandom(state, "roi", form, state.counters["ns_per_cell"]);
}

void BM_LoadLineageAlone(benchmark::State &state, IdForm form)
{
    const int nCells = int(state.range(0));
    const QByteArray lng = lineageFile(form, nCells);
    const double fFloor = floorSeconds(lng, nCells);
    run(state, fFloor, nCells, [&](vlm::CDataLoader &loader) { return loader.loadLineage(lng.constData()); });
    state.SetLabel(ids(form, nCells).strLabel);
    reportAgainstRandom(state, "lineage", form, state.counters["ns_per_cell"]);
}

// Lineage rows that all name cells of the ".roi" file read before them: no
// cell is added, so the floor is the lines of both files and one stderr line
// per ".roi" cell.
void BM_LoadRoiThenLineage(benchmark::State &state)
{
    const int nCells = int(state.range(0));
    const QByteArray roi = roiFile(Consecutive, nCells);
    const QByteArray lng = lineageFile(Consecutive, nCells);
    const double fFloor = floorSeconds(roi, nCells) + floorSeconds(lng, 0);
    run(state, fFloor, nCells, [&](vlm::CDataLoader &loader) { return loader.load(lng.constData(), roi.constData()); });
}

// The id index alone, of the dataset's type: n ids entered, each looked up,
// then n ids of the same form that are absent looked up (as a parent outside
// the file is). Counters: best ns per entry and per lookup, and the mean
// probes of a found and of an absent lookup.
void BM_IdIndex(benchmark::State &state, IdForm form)
{
    const size_t n = size_t(state.range(0));
    const std::vector<int> &vecIds = ids(form, int(n)).vecIds;
    double fEnter = 1e30, fFound = 1e30, fAbsent = 1e30;
    double fProbesFound = 0.0, fProbesAbsent = 0.0;
    const auto lookUp = [&](const vlm::CFlatHashMap<int, vlm::CCell *> &index, size_t nFrom) {
        return seconds([&] {
            for (size_t i = nFrom; i < nFrom + n; ++i)
                benchmark::DoNotOptimize(index.find(vecIds[i]));
        });
    };
    for (auto _ : state) {
        vlm::CFlatHashMap<int, vlm::CCell *> index;
        fEnter = std::min(fEnter, seconds([&] {
                              for (size_t i = 0; i < n; ++i)
                                  index.emplace(vecIds[i], nullptr);
                          }));
        fFound = std::min(fFound, lookUp(index, 0));
        fAbsent = std::min(fAbsent, lookUp(index, n));
        size_t nFound = 0, nAbsent = 0;
        for (size_t i = 0; i < n; ++i) {
            nFound += index.probesFor(vecIds[i]);
            nAbsent += index.probesFor(vecIds[n + i]);
        }
        fProbesFound = double(nFound) / double(n);
        fProbesAbsent = double(nAbsent) / double(n);
    }
    state.counters["enter_ns"] = fEnter / double(n) * 1e9;
    state.counters["found_ns"] = fFound / double(n) * 1e9;
    state.counters["absent_ns"] = fAbsent / double(n) * 1e9;
    state.counters["probes_found"] = fProbesFound;
    state.counters["probes_absent"] = fProbesAbsent;
    state.SetLabel(ids(form, int(n)).strLabel);
    reportAgainstRandom(state, "index", form, state.counters["enter_ns"]);
}

// Long enough for a few reads of the largest file, so the best is a best.
void sizes(benchmark::internal::Benchmark *b, IdForm form)
{
    if (form == Consecutive)
        b->Arg(10000);
    b->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
}

void registerForms(const char *pName, void (*pBenchmark)(benchmark::State &, IdForm))
{
    for (IdForm form : allForms) {
        sizes(benchmark::RegisterBenchmark((std::string(pName) + '/' + formNames[form]).c_str(), pBenchmark, form),
              form);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (!std::freopen("/dev/null", "w", stderr))
        return 1;
    registerForms("BM_LoadRoi", BM_LoadRoi);
    registerForms("BM_LoadLineageAlone", BM_LoadLineageAlone);
    sizes(benchmark::RegisterBenchmark("BM_LoadRoiThenLineage", BM_LoadRoiThenLineage), Consecutive);
    registerForms("BM_IdIndex", BM_IdIndex);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
