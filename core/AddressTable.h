// AddressTable.h: AddressTable, an open table of objects by their address,
// each with a number: for the few thousand objects one walk meets, asked
// whether each was met before (and what it was given then) without a node
// made for each. It holds the addresses only, never the objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class AddressTable {
public:
    // Empties the table, made ready for `count` addresses (more grow it).
    void Reset(size_t count)
    {
        size_t slots = 16;
        while (slots < 2 * count)
            slots *= 2;
        keys.assign(slots, nullptr);
        numbers.assign(slots, 0);
        held = 0;
    }

    // The number `key` was put in with; when it was not in the table, it is
    // put in now with `number`, which is answered, and `added` is set.
    int32_t Find(const void* key, int32_t number, bool& added)
    {
        if (keys.empty() || 2 * (held + 1) > keys.size())
            Grow();
        size_t slot = SlotOf(key);
        while (keys[slot] != nullptr) {
            if (keys[slot] == key) {
                added = false;
                return numbers[slot];
            }
            slot = (slot + 1) & (keys.size() - 1);
        }
        keys[slot] = key;
        numbers[slot] = number;
        ++held;
        added = true;
        return number;
    }

private:
    size_t SlotOf(const void* key) const
    {
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(key) >> 4) * 0x9E3779B97F4A7C15ull >> 40)
               & (keys.size() - 1);
    }

    void Grow()
    {
        std::vector<const void*> oldKeys;
        std::vector<int32_t> oldNumbers;
        oldKeys.swap(keys);
        oldNumbers.swap(numbers);
        Reset(oldKeys.size());   // twice the slots: Reset sizes for twice the count
        for (size_t i = 0; i < oldKeys.size(); ++i) {
            if (oldKeys[i] != nullptr) {
                bool added = false;
                Find(oldKeys[i], oldNumbers[i], added);
            }
        }
    }

    std::vector<const void*> keys;   // null where free; the slot count a power of two
    std::vector<int32_t> numbers;
    size_t held = 0;
};
