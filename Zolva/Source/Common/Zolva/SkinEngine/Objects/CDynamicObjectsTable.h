#pragma once

#include "Zolva/Core/Core/Ownership/TOwnership.h"
#include "Zolva/Core/Runtime/IDynamicObject.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Zolva {
namespace AppEngine {

// The table behind a dynamic objects dictionary: ids to holders. The entries (id, holder, hash of the id) sit in one
// dense array, and an index of small slots (hash and entry number) finds them by open addressing (linear probing,
// at most half full): a lookup reads the index and compares texts only when the hashes agree, an insertion of a
// new id touches one index slot and the end of the entries, and growing rebuilds the index from the stored hashes
// without reading an id again.
//
// The table neither copies nor frees ids and holders: its owner does. Positions behave as the iterators of a
// standard map (->first is the id, ->second the holder), walk the entries in array order and stay valid until the
// table changes; erasing moves the last entry into the gap, and growing (which changes GetGeneration) moves every
// entry. Not synchronised.
class CDynamicObjectsTable
{
public:
    typedef Core::TOwnership<Runtime::IDynamicObject> Holder;

    struct SSlot
    {
        const char* first;
        Holder* second;
        uint32_t hash;
    };

    template <class Slot>
    class TPosition
    {
    public:
        TPosition() : m_pSlots(nullptr), m_Index(0), m_Count(0) {}
        TPosition(Slot* slots, std::size_t index, std::size_t count) : m_pSlots(slots), m_Index(index), m_Count(count)
        {
            SkipEmpty();
        }
        // A mutable position is also a read-only one.
        operator TPosition<const Slot>() const { return TPosition<const Slot>(m_pSlots, m_Index, m_Count); }

        Slot& operator*() const { return m_pSlots[m_Index]; }
        Slot* operator->() const { return m_pSlots + m_Index; }
        TPosition& operator++()
        {
            ++m_Index;
            SkipEmpty();
            return *this;
        }
        bool operator==(const TPosition& other) const { return m_Index == other.m_Index; }
        bool operator!=(const TPosition& other) const { return m_Index != other.m_Index; }
        std::size_t GetIndex() const { return m_Index; }

    private:
        void SkipEmpty()
        {
            while (m_Index < m_Count && !m_pSlots[m_Index].first)
                ++m_Index;
        }

        Slot* m_pSlots;
        std::size_t m_Index;
        std::size_t m_Count;
    };

    typedef TPosition<SSlot> iterator;
    typedef TPosition<const SSlot> const_iterator;

    CDynamicObjectsTable();
    CDynamicObjectsTable(const CDynamicObjectsTable&) = delete;
    CDynamicObjectsTable& operator=(const CDynamicObjectsTable&) = delete;

    iterator begin() { return iterator(m_Slots.data(), 0, m_Slots.size()); }
    iterator end() { return iterator(m_Slots.data(), m_Slots.size(), m_Slots.size()); }
    const_iterator begin() const { return const_iterator(m_Slots.data(), 0, m_Slots.size()); }
    const_iterator end() const { return const_iterator(m_Slots.data(), m_Slots.size(), m_Slots.size()); }
    // The position of the slot at `index` (the first slot in use from there on), for walks by index.
    iterator At(std::size_t index) { return iterator(m_Slots.data(), index, m_Slots.size()); }

    std::size_t size() const { return m_Slots.size(); }
    bool empty() const { return m_Slots.empty(); }
    // Changes each time the table grows (every position is then stale).
    unsigned GetGeneration() const { return m_Generation; }

    iterator find(const char* id);
    const_iterator find(const char* id) const;
    // Puts `id` with `holder` in when absent: the new position and true. When present: the position found and
    // false, nothing changed. The table keeps the pointer `id` as the slot's key.
    std::pair<iterator, bool> insert(const char* id, Holder* holder);
    // Replaces the key of the slot at `position` by a text equal to it (the owner's copy).
    void SetKey(iterator position, const char* id) { position->first = id; }
    // Asks the processor to fetch the index slot where a lookup or insertion of `id` starts, so that the access
    // overlaps other work (several such requests overlap each other). Changes nothing.
    void Prefetch(const char* id) const;
    // Takes the entry out; the last entry moves into its place.
    void erase(iterator position);

private:
    // An index slot: the hash of an entry's id and the entry's number plus one (0: empty).
    struct SIndexSlot
    {
        uint32_t hash;
        uint32_t entry;
    };

    // The hash of an id's text, kept in its entry and index slot.
    static uint32_t Hash(const char* id);
    std::size_t Home(uint32_t hash) const;
    // The index slot of id, or the empty slot ending its run; the index is not empty.
    std::size_t Probe(const char* id, uint32_t hash) const;
    // The index slot of the entry numbered `entry` (which is in the table).
    std::size_t FindIndexSlot(uint32_t hash, std::size_t entry) const;
    // Empties the index slot at `gap`; later slots of its run move back into it.
    void RemoveIndexSlot(std::size_t gap);
    void Grow();

    // In use: m_Slots.size() entries; the capacity is half the index, so that adding never moves them.
    std::vector<SSlot> m_Slots;
    std::vector<SIndexSlot> m_Index;
    unsigned m_Shift;
    unsigned m_Generation;
};

} // namespace AppEngine
} // namespace Zolva
