#include "CFlatHashMap.h"

#include <QtTest>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <unordered_set>
#include <vector>

using vlm::CFlatHashMap;

Q_DECLARE_METATYPE(std::vector<int>)
Q_DECLARE_METATYPE(std::vector<const char *>)

namespace {

// Each key set: 20000 keys entered and 20000 absent ones. Enough for long
// runs to show, few enough that a map whose searches go quadratic still
// fails in a moment.
constexpr std::uint64_t nKeys = 40000;

// The first nCount x >= 1 whose product with the golden-ratio multiplier has
// its top nBits bits 0. Against a fixed multiplicative hash these all share
// a home at every table size up to 2^nBits slots, or windows of slots.
std::vector<std::uint64_t> sharingTopBits(int nBits, std::uint64_t nCount)
{
    std::vector<std::uint64_t> vec;
    for (std::uint64_t x = 1; vec.size() < nCount; ++x) {
        if ((x * UINT64_C(0x9E3779B97F4A7C15)) >> (64 - nBits) == 0)
            vec.push_back(x);
    }
    return vec;
}

std::vector<int> ids(const std::function<int(std::uint64_t)> &idOf)
{
    std::vector<int> vec;
    for (std::uint64_t i = 0; i < nKeys; ++i)
        vec.push_back(idOf(i));
    return vec;
}

std::vector<int> randomIds()
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> anyId(INT_MIN, INT_MAX);
    std::vector<int> vec;
    std::unordered_set<int> setSeen;
    while (vec.size() < nKeys) {
        const int nId = anyId(random);
        if (setSeen.insert(nId).second)
            vec.push_back(nId);
    }
    return vec;
}

// Enters the first half of vecKeys with their positions as values; then the
// mean probes of looking up that half (found) and the other half (absent),
// and whether every lookup gave the right answer.
template <typename Key>
void measure(const std::vector<Key> &vecKeys, double &fFound, double &fAbsent, bool &bRight)
{
    const size_t n = vecKeys.size() / 2;
    CFlatHashMap<Key, size_t> map;
    for (size_t i = 0; i < n; ++i)
        map.emplace(vecKeys[i], i);
    size_t nFound = 0, nAbsent = 0;
    bRight = map.size() == n;
    for (size_t i = 0; i < n; ++i) {
        const size_t *pValue = map.find(vecKeys[i]);
        bRight = bRight && pValue && *pValue == i && !map.find(vecKeys[n + i]);
        nFound += map.probesFor(vecKeys[i]);
        nAbsent += map.probesFor(vecKeys[n + i]);
    }
    fFound = double(nFound) / double(n);
    fAbsent = double(nAbsent) / double(n);
}

// With these keys the table is about a third full, where a search that no
// key set can aim at needs about 1.2 probes for a key that is there and 1.5
// for one that is not (under 1.5 and 1.9 with each of 20000 seeds tried); the
// bounds leave room for an unlucky seed and none for keys that pile up.
constexpr double fMaxFound = 2.0;
constexpr double fMaxAbsent = 3.0;


// Fails the running test unless every lookup gave the right answer and the
// mean probes stay within the bounds; pWhat names the keys in the message.
template <typename Key>
void checkProbes(const std::vector<Key> &vecKeys, const char *pWhat)
{
    double fFound = 0.0, fAbsent = 0.0;
    bool bRight = false;
    measure(vecKeys, fFound, fAbsent, bRight);
    QVERIFY(bRight);
    QVERIFY2(fFound <= fMaxFound, qPrintable(QString("%1 probes per found %2").arg(fFound).arg(pWhat)));
    QVERIFY2(fAbsent <= fMaxAbsent, qPrintable(QString("%1 probes per absent %2").arg(fAbsent).arg(pWhat)));
}

// Given as the only argument, the test prints layoutFingerprint and exits.
constexpr char pLayoutArgument[] = "--print-layout";

// The probes of each of a fixed set of random ids in a map half full of them:
// the same keys give the same layout only under the same seed.
QByteArray layoutFingerprint()
{
    std::vector<int> vecIds = randomIds();
    vecIds.resize(2000);
    CFlatHashMap<int, int> map;
    for (int nId : vecIds)
        map.emplace(nId, 0);
    QByteArray fingerprint;
    for (int nId : vecIds)
        fingerprint += QByteArray::number(qulonglong(map.probesFor(nId))) + ' ';
    return fingerprint;
}

} // namespace

class TestCFlatHashMap : public QObject
{
    Q_OBJECT

private slots:
    void idSetsProbeLittle_data();
    void idSetsProbeLittle();
    void pointerSetsProbeLittle_data();
    void pointerSetsProbeLittle();
    void seedDiffersBetweenProcesses();
};

// Ids as files number them and ids crafted against a fixed hash, which would
// pile up in one run of slots there.
void TestCFlatHashMap::idSetsProbeLittle_data()
{
    QTest::addColumn<std::vector<int>>("vecIds");
    QTest::newRow("random") << randomIds();
    QTest::newRow("consecutive") << ids([](std::uint64_t i) { return int(i) + 1; });
    QTest::newRow("negative consecutive") << ids([](std::uint64_t i) { return -int(i) - 1; });
    QTest::newRow("time point coded, 10^4 cells each")
        << ids([](std::uint64_t i) { return int((i / 10000 + 1) * 100000 + i % 10000 + 1); });
    QTest::newRow("equal low 13 bits") << ids([](std::uint64_t i) { return int(i << 13 | 1); });
    const std::vector<std::uint64_t> vecHigh = sharingTopBits(14, nKeys / 256 + 1);
    QTest::newRow("high parts sharing the product's top 14 bits, 256 ids each")
        << ids([&](std::uint64_t i) { return int(vecHigh[i / 256] << 8 | (i % 256)); });
    const std::vector<std::uint64_t> vecWhole = sharingTopBits(12, nKeys);
    QTest::newRow("whole ids sharing the product's top 12 bits")
        << ids([&](std::uint64_t i) { return int(vecWhole[i]); });
}

void TestCFlatHashMap::idSetsProbeLittle()
{
    QFETCH(std::vector<int>, vecIds);
    checkProbes(vecIds, "id");
}

// The trace walk's keys: records of a list, and addresses crafted against a
// fixed multiplicative hash of the whole pointer. Never dereferenced.
void TestCFlatHashMap::pointerSetsProbeLittle_data()
{
    QTest::addColumn<std::vector<const char *>>("vecKeys");
    const auto pointers = [](const std::function<std::uintptr_t(std::uint64_t)> &addressOf) {
        std::vector<const char *> vec;
        for (std::uint64_t i = 0; i < nKeys; ++i)
            vec.push_back(reinterpret_cast<const char *>(addressOf(i)));
        return vec;
    };
    QTest::newRow("records 112 bytes apart") << pointers([](std::uint64_t i) { return 0x7f0000000000 + 112 * i; });
    QTest::newRow("pages") << pointers([](std::uint64_t i) { return 0x7f0000000000 + (i << 12); });
    const std::vector<std::uint64_t> vecCrafted = sharingTopBits(12, nKeys);
    QTest::newRow("sharing the product's top 12 bits")
        << pointers([&](std::uint64_t i) { return std::uintptr_t(vecCrafted[i]); });
}

void TestCFlatHashMap::pointerSetsProbeLittle()
{
    QFETCH(std::vector<const char *>, vecKeys);
    checkProbes(vecKeys, "key");
}

// The seed must be drawn afresh in every process: under a constant one a
// file could be aimed at the hash again. Two runs of this executable, each
// printing the layout of the same keys, must differ.
void TestCFlatHashMap::seedDiffersBetweenProcesses()
{
    QList<QByteArray> fingerprints;
    for (int nRun = 0; nRun < 2; ++nRun) {
        QProcess process;
        process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(pLayoutArgument)});
        QVERIFY(process.waitForFinished());
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        fingerprints << process.readAllStandardOutput();
        QVERIFY(fingerprints.last().contains(' '));
    }
    QVERIFY2(fingerprints[0] != fingerprints[1], "two processes hashed the same keys alike: the seed is not drawn");
    QVERIFY(!fingerprints.contains(layoutFingerprint())); // nor like this one
}

int main(int argc, char *argv[])
{
    if (argc == 2 && std::strcmp(argv[1], pLayoutArgument) == 0)
        return std::fputs(layoutFingerprint().constData(), stdout) >= 0 ? 0 : 1;
    QCoreApplication app(argc, argv); // for QProcess and the executable's path
    TestCFlatHashMap test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_CFlatHashMap.moc"
