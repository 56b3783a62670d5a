#pragma once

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
        if (vecUsed[nSlot])
            return {&vecValue[nSlot], false};
        if (2 * (nSize + 1) > vecUsed.size()) {
            grow();
            nSlot = slotOf(key);
        }
        vecUsed[nSlot] = 1;
        vecKey[nSlot] = key;
        vecValue[nSlot] = std::move(value);
        ++nSize;
        return {&vecValue[nSlot], true};
    }

    // The value of key, or nullptr when key has no entry.
    const Value *find(Key key) const
    {
        const size_t nSlot = slotOf(key);
        return vecUsed[nSlot] ? &vecValue[nSlot] : nullptr;
    }

    // Removes every entry and returns to the initial capacity.
    void clear()
    {
        nBits = nInitialBits;
        nSize = 0;
        vecKey.assign(size_t(1) << nBits, Key());
        vecValue.assign(size_t(1) << nBits, Value());
        vecUsed.assign(size_t(1) << nBits, 0);
    }

    size_t size() const { return nSize; }

private:
    static constexpr int nInitialBits = 4;

    static std::uint64_t bitsOf(Key key)
    {
        if constexpr (std::is_pointer<Key>::value)
            return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        else
            return static_cast<std::uint64_t>(key);
    }

    // The slot that holds key, or the empty slot where it would go.
    size_t slotOf(Key key) const
    {
        const size_t nMask = vecUsed.size() - 1;
        // Fibonacci hashing: the top bits of the product are the best mixed.
        size_t nSlot = static_cast<size_t>((bitsOf(key) * UINT64_C(0x9E3779B97F4A7C15)) >> (64 - nBits));
        while (vecUsed[nSlot] && vecKey[nSlot] != key)
            nSlot = (nSlot + 1) & nMask;
        return nSlot;
    }

    void grow()
    {
        std::vector<Key> vecOldKey(2 * vecKey.size(), Key());
        std::vector<Value> vecOldValue(2 * vecValue.size(), Value());
        std::vector<unsigned char> vecOldUsed(2 * vecUsed.size(), 0);
        vecOldKey.swap(vecKey); // the doubled, empty table is now the live one
        vecOldValue.swap(vecValue);
        vecOldUsed.swap(vecUsed);
        ++nBits;
        for (size_t i = 0; i < vecOldUsed.size(); ++i) {
            if (!vecOldUsed[i])
                continue;
            const size_t nSlot = slotOf(vecOldKey[i]);
            vecUsed[nSlot] = 1;
            vecKey[nSlot] = vecOldKey[i];
            vecValue[nSlot] = std::move(vecOldValue[i]);
        }
    }

    std::vector<Key> vecKey;
    std::vector<Value> vecValue;
    std::vector<unsigned char> vecUsed;
    int nBits = nInitialBits;
    size_t nSize = 0;
};

} // namespace vlm
