#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace vlm {

// A small open-addressing hash map (linear probing, at most half full) for
// integer or pointer keys. Lookups touch one contiguous array instead of a
// node per entry, which matters where a frame or a load looks up every record.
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
        return ((slotOf(key) - homeSlot(key)) & (vecSlot.size() - 1)) + 1;
    }

private:
    static constexpr int nInitialBits = 4;
    // Integer keys that differ only in these low bits share an aligned block
    // of slots (see homeSlot).
    static constexpr int nBlockBits = 8;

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

    // Fibonacci hashing: the top bits of the product are the best mixed.
    size_t mixed(std::uint64_t nKeyBits) const
    {
        return static_cast<size_t>((nKeyBits * UINT64_C(0x9E3779B97F4A7C15)) >> (64 - nBits));
    }

    // Where the search for key starts. An integer key's block comes from its
    // high bits, its place in the block from its low bits (mixed with the
    // high ones): a run of consecutive ids, the usual numbering of cells,
    // touches a few cache lines instead of one per id, and keys that share
    // their low bits still spread over the block.
    size_t homeSlot(Key key) const
    {
        const std::uint64_t nKeyBits = bitsOf(key);
        if constexpr (std::is_integral<Key>::value) {
            const std::uint64_t nLowMask = (std::uint64_t(1) << std::min(nBits, nBlockBits)) - 1;
            return mixed(nKeyBits >> nBlockBits) ^ static_cast<size_t>(nKeyBits & nLowMask);
        } else {
            return mixed(nKeyBits);
        }
    }

    // The slot that holds key, or the empty slot where it would go.
    size_t slotOf(Key key) const
    {
        const size_t nMask = vecSlot.size() - 1;
        size_t nSlot = homeSlot(key);
        while (vecSlot[nSlot].bUsed && vecSlot[nSlot].key != key)
            nSlot = (nSlot + 1) & nMask;
        return nSlot;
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

    std::vector<Slot> vecSlot;
    int nBits = nInitialBits;
    size_t nSize = 0;
};

} // namespace vlm
