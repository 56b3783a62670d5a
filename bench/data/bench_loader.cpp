// Reading speed of the ".roi" and lineage readers, next to the floor that
// their read path cannot avoid: the QTextStream::readLine loop over the same
// file plus one write call of a short line on standard error per added cell,
// the line built whole first. Standard error goes to /dev/null. Counters: ns
// per cell, ratio to floor.

#include "CDataLoader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <charconv>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>

namespace {

QTemporaryDir &tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

// A cell grid spread over 100 time points; ids unique, parents one time point back.
struct Row
{
    int nTimePoint, nParentId, nId;
    float fX, fY, fZ;
};

Row row(int i, int nCells)
{
    const int nPerTimePoint = nCells / 100;
    const int t = i / nPerTimePoint;
    return Row{t + 1, t > 0 ? i - nPerTimePoint + 1 : 0, i + 1, float(i % 64) + 0.25f,
               float((i / 64) % 64) + 0.5f, float(i % 29) * 0.75f};
}

QByteArray writeFile(const QString &name, int nCells, const std::function<QByteArray(const Row &)> &line)
{
    const QString path = tempDir().filePath(name);
    if (!QFile::exists(path)) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        for (int i = 0; i < nCells; ++i)
            file.write(line(row(i, nCells)));
    }
    return QFile::encodeName(path);
}

QByteArray roiFile(int nCells)
{
    return writeFile(QString("cells%1.roi").arg(nCells), nCells, [](const Row &r) {
        return QByteArray("G ") + QByteArray::number(r.nTimePoint) + ' ' + QByteArray::number(r.nParentId) + ' '
            + QByteArray::number(r.nId) + ' ' + QByteArray::number(r.fX) + ' ' + QByteArray::number(r.fY) + ' '
            + QByteArray::number(r.fZ) + "\nR 300 310 12 0 0000111122223333\nR 300 310 13 0 000111222333\n";
    });
}

QByteArray lineageFile(int nCells)
{
    return writeFile(QString("cells%1.nlng").arg(nCells), nCells, [](const Row &r) {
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

void BM_LoadRoi(benchmark::State &state)
{
    const int nCells = int(state.range(0));
    const QByteArray roi = roiFile(nCells);
    const double fFloor = floorSeconds(roi, nCells);
    run(state, fFloor, nCells, [&](vlm::CDataLoader &loader) { return loader.loadRoi(roi.constData()); });
}

void BM_LoadLineageAlone(benchmark::State &state)
{
    const int nCells = int(state.range(0));
    const QByteArray lng = lineageFile(nCells);
    const double fFloor = floorSeconds(lng, nCells);
    run(state, fFloor, nCells, [&](vlm::CDataLoader &loader) { return loader.loadLineage(lng.constData()); });
}

// Lineage rows that all name cells of the ".roi" file read before them: no
// cell is added, so the floor is the lines of both files and one stderr line
// per ".roi" cell.
void BM_LoadRoiThenLineage(benchmark::State &state)
{
    const int nCells = int(state.range(0));
    const QByteArray roi = roiFile(nCells);
    const QByteArray lng = lineageFile(nCells);
    const double fFloor = floorSeconds(roi, nCells) + floorSeconds(lng, 0);
    run(state, fFloor, nCells, [&](vlm::CDataLoader &loader) { return loader.load(lng.constData(), roi.constData()); });
}

void sizes(benchmark::internal::Benchmark *b)
{
    // Long enough for a few reads of the largest file, so the best is a best.
    b->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
}

} // namespace

BENCHMARK(BM_LoadRoi)->Apply(sizes);
BENCHMARK(BM_LoadLineageAlone)->Apply(sizes);
BENCHMARK(BM_LoadRoiThenLineage)->Apply(sizes);

int main(int argc, char **argv)
{
    if (!std::freopen("/dev/null", "w", stderr))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
