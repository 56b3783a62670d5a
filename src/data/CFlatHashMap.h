#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <type_traits>
#include <utility>
#include <vector>

namespace vlm {

// Drawn once per process from a random source and mixed into every key of
// every CFlatHashMap: the ids come from files, and a file must not be able to
// pick ids that all collide, which it could against any fixed hash.
inline std::uint64_t flatHashSeed()
{
    static const std::uint64_t nSeed = [] {
        std::random_device source;
        return (std::uint64_t(source()) << 32) ^ source();
    }();
    return nSeed;
}

// A small open-addressing hash map (at most half full, searched by a seeded
// double hash) for integer or pointer keys. Lookups touch one contiguous
// array instead of a node per entry, which matters where a frame or a load
// looks up every record; no set of keys makes its searches long.
// Pointers it hands out stay valid until the next insertion or clear.
template <typename Key, typename Value>
class CFlatHashMap
{
    static_assert(std::is_integral<Key>::value || std::is_pointer<Key>::value,
                  "keys are integers or pointers");

public:
    CFlatHashMap() { clear(); }

    // The entry of key, inserted with value when key is new (an existing
    // entry keeps its value); the bool says whether it was inserted.
    std::pair<Value *, bool> emplace(Key key, Value value)
    {
        size_t nSlot = slotOf(key);
        if (vecSlot[nSlot].bUsed)
            return {&vecSlot[nSlot].value, false};
        if (2 * (nSize + 1) > vecSlot.size()) {
            grow();
            nSlot = slotOf(key);
        }
        vecSlot[nSlot] = Slot{key, true, std::move(value)};
        ++nSize;
        return {&vecSlot[nSlot].value, true};
    }

    // The value of key, or nullptr when key has no entry.
    const Value *find(Key key) const
    {
        const Slot &slot = vecSlot[slotOf(key)];
        return slot.bUsed ? &slot.value : nullptr;
    }

    // Removes every entry and returns to the initial capacity.
    void clear()
    {
        nBits = nInitialBits;
        nSize = 0;
        vecSlot.assign(size_t(1) << nBits, Slot());
    }

    size_t size() const { return nSize; }

    // The slots that a lookup of key examines: 1 when the search stops at the
    // key's home slot. For tests and benchmarks, which check that no set of
    // keys makes the searches long.
    size_t probesFor(Key key) const
    {
        size_t nProbes = 0;
        search(key, nProbes);
        return nProbes;
    }

private:
    static constexpr int nInitialBits = 4;
    // Integer keys that differ only in these low bits share one hash: they
    // keep together in an aligned window of slots (see homeSlot).
    static constexpr int nWindowBits = 8;

    // Key, use flag and value side by side (the flag in the key's padding):
    // a lookup costs one cache line.
    struct Slot
    {
        Key key = Key();
        bool bUsed = false;
        Value value = Value();
    };

    static std::uint64_t bitsOf(Key key)
    {
        if constexpr (std::is_pointer<Key>::value)
            return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        else
            return static_cast<std::uint64_t>(key);
    }

    // The seeded hash of an integer key's high bits or of a whole pointer: the
    // seed, then a bijective finaliser (splitmix64's), so that every bit of
    // the result depends on every bit of the key and of the seed.
    std::uint64_t hashOf(Key key) const
    {
        std::uint64_t x = bitsOf(key);
        if constexpr (std::is_integral<Key>::value)
            x >>= nWindowBits;
        x ^= nSeed;
        x = (x ^ (x >> 30)) * UINT64_C(0xBF58476D1CE4E5B9);
        x = (x ^ (x >> 27)) * UINT64_C(0x94D049BB133111EB);
        return x ^ (x >> 31);
    }

    // The low bits of the slot index that an integer key's own low bits pick
    // within its window; none for a pointer.
    int windowBits() const { return std::is_integral<Key>::value ? std::min(nBits, nWindowBits) : 0; }

    // Where the search for key starts: the top bits of its hash, the low bits
    // of an integer key mixed in. A run of consecutive ids, the usual
    // numbering of cells, fills whole aligned windows of slots: a load touches
    // a few cache lines per window instead of one per id.
    size_t homeSlot(Key key, std::uint64_t nHash) const
    {
        const std::uint64_t nLowMask = (std::uint64_t(1) << windowBits()) - 1;
        return static_cast<size_t>(nHash >> (64 - nBits)) ^ static_cast<size_t>(bitsOf(key) & nLowMask);
    }

    // The slot that holds key, or the empty slot where it would go; nProbes
    // counts the slots examined. The search hops from window to window with
    // an odd stride of windows taken from the hash, keeping its place in the
    // window: the keys of one window move on alike, so a full window that
    // meets another lands whole in a third instead of seeping into the run of
    // its neighbours, as linear probing would. Once the hops have come round
    // to the first window, the next place in it starts another round, so
    // every slot is reached.
    size_t search(Key key, size_t &nProbes) const
    {
        const std::uint64_t nHash = hashOf(key);
        const size_t nMask = vecSlot.size() - 1;
        const size_t nStride = (static_cast<size_t>(nHash | 1) << windowBits()) & nMask;
        size_t nSlot = homeSlot(key, nHash);
        size_t nRoundStart = nSlot;
        for (nProbes = 1; vecSlot[nSlot].bUsed && vecSlot[nSlot].key != key; ++nProbes) {
            nSlot = (nSlot + nStride) & nMask;
            if (nSlot == nRoundStart)
                nSlot = nRoundStart = (nSlot + 1) & nMask;
        }
        return nSlot;
    }

    size_t slotOf(Key key) const
    {
        size_t nProbes = 0;
        return search(key, nProbes);
    }

    void grow()
    {
        std::vector<Slot> vecOld(2 * vecSlot.size());
        vecOld.swap(vecSlot); // the doubled, empty table is now the live one
        ++nBits;
        for (Slot &slot : vecOld) {
            if (slot.bUsed)
                vecSlot[slotOf(slot.key)] = std::move(slot);
        }
    }

    std::uint64_t nSeed = flatHashSeed();
    std::vector<Slot> vecSlot;
    int nBits = nInitialBits;
    size_t nSize = 0;
};

} // namespace vlm
