// One repaint of the last time point of a lineage whose traces reach back
// 200 time points, with centres, traces and names on. Reports the frame time
// and the share of it spent outside GL (depth sort and trace walks).

#include "CQViewer3D.h"

#include <QApplication>
#include <QtTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

namespace {

constexpr int nDepth = 200;
constexpr size_t nPaddedRecords = 1000000;

class CBenchViewer : public vlm::CQViewer3D
{
public:
    using vlm::CQViewer3D::CQViewer3D;

    void showAll(int nTimePoint)
    {
        bViewCenter = bViewTrace = bViewName = true;
        nCurrentTimePoint = nTimePoint;
    }

    // The work of a frame that does not touch GL: the sort and every trace walk.
    size_t walkAndSort()
    {
        vlm::CTraceWalk traceWalk(*pDataSet);
        size_t nSegments = 0;
        for (const vlm::CCell *pCell : sortByDistance(pDataSet->cellsAt(nCurrentTimePoint)))
            nSegments += traceWalk.walk(*pCell).size();
        return nSegments;
    }

protected:
    void paintGL() override
    {
        vlm::CQViewer3D::paintGL();
        glFinish(); // count the rendering, not only the submission
    }
};

float nextCoordinate(uint32_t &nSeed, float fRange)
{
    nSeed = nSeed * 1664525u + 1013904223u;
    return fRange * static_cast<float>(nSeed >> 8) / static_cast<float>(1u << 24);
}

// n(t) = nCells * t / nDepth cells at time point t (at least one), each the
// child of the cell at the same relative place one time point earlier; then,
// when bPadded, unrelated records at later time points up to 10^6 in all.
std::unique_ptr<vlm::CDataSet> makeLineage(int nCells, bool bPadded)
{
    auto pDataSet = std::make_unique<vlm::CDataSet>();
    pDataSet->bLineage = pDataSet->bName = true;
    pDataSet->fMeanZ = 20.0f;
    uint32_t nSeed = 1;
    int nNextId = 1;
    int nPreviousFirstId = 0, nPreviousCount = 0;
    auto addCell = [&](int nTimePoint, int nParentId) {
        vlm::CCell cell;
        cell.setValues(10 + nextCoordinate(nSeed, 43), 10 + nextCoordinate(nSeed, 43),
                       nextCoordinate(nSeed, 40), nTimePoint, nNextId++, nParentId, "ABa");
        pDataSet->appendCell(cell, nTimePoint);
    };
    for (int t = 1; t <= nDepth; ++t) {
        const int nCount = std::max(1, static_cast<int>(int64_t(nCells) * t / nDepth));
        const int nFirstId = nNextId;
        for (int i = 0; i < nCount; ++i)
            addCell(t, nPreviousCount ? nPreviousFirstId + int(int64_t(i) * nPreviousCount / nCount) : 0);
        nPreviousFirstId = nFirstId;
        nPreviousCount = nCount;
    }
    for (int t = nDepth + 1; bPadded && pDataSet->lstCell.size() < nPaddedRecords; ++t)
        for (int i = 0; i < 10000 && pDataSet->lstCell.size() < nPaddedRecords; ++i)
            addCell(t, 0);
    return pDataSet;
}

void benchFrame(benchmark::State &state)
{
    const int nCells = static_cast<int>(state.range(0));
    const bool bPadded = state.range(1) != 0;
    const std::unique_ptr<vlm::CDataSet> pDataSet = makeLineage(nCells, bPadded);
    CBenchViewer view;
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) {
        state.SkipWithError("the view was not exposed");
        return;
    }
    view.pDataSet = pDataSet.get();
    view.resetView();
    view.showAll(nDepth);
    view.repaint(); // warm up: quadric, texture, driver caches

    double dFrameSeconds = 0, dOutsideSeconds = 0;
    size_t nSegments = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        view.repaint();
        const auto middle = std::chrono::steady_clock::now();
        nSegments = view.walkAndSort();
        const auto end = std::chrono::steady_clock::now();
        dFrameSeconds += std::chrono::duration<double>(middle - start).count();
        dOutsideSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    state.counters["records"] = static_cast<double>(pDataSet->lstCell.size());
    state.counters["segments"] = static_cast<double>(nSegments);
    state.counters["walk_sort_ms"] = 1000 * dOutsideSeconds / state.iterations();
    state.counters["outside_gl_share"] = dOutsideSeconds / dFrameSeconds;
}

} // namespace

BENCHMARK(benchFrame)
    ->ArgNames({"cells", "padded"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
