/*
 * Ids are hashed once, and the 32-bit result both picks a starting index slot and filters
 * candidates before their texts are compared. Lookup and insertion share one probe, which ends at
 * the matching slot or at the first empty one, where a new entry's number can go. Erasing closes
 * the hole in the index instead of leaving a marker, then keeps the entries dense by renumbering
 * the last one. The index size, the shift and the reserved entries change together when the table
 * grows.
 */
#include "Zolva/SkinEngine/Objects/CDynamicObjectsTable.h"

#include <cstring>

namespace Zolva {
namespace AppEngine {

namespace {

// A power of two, since probing wraps with size - 1 as a mask; the shift keeps the top 4 bits,
// giving homes 0 to 15.
const std::size_t kFirstIndexSize = 16;
const unsigned kFirstShift = 32 - 4;

} // namespace

uint32_t CDynamicObjectsTable::Hash(const char* id)
{
    // Eight bytes per step (a byte-wise hash spends a multiplication on every character of ids that are mostly
    // long and alike), then a final mix so that every bit of the text reaches the 32 bits kept.
    const std::size_t length = std::strlen(id);
    uint64_t hash = 0x9E3779B97F4A7C15ull ^ length;
    std::size_t done = 0;
    for (; done + 8 <= length; done += 8)
    {
        uint64_t word;
        std::memcpy(&word, id + done, 8);
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 32;
    }
    // The last 0 to 7 bytes, padded with zeros: a 19-character id takes two full steps and leaves
    // 3 bytes here.
    uint64_t tail = 0;
    std::memcpy(&tail, id + done, length - done);
    hash = (hash ^ tail) * 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 29;
    hash *= 0xC4CEB9FE1A85EC53ull;
    hash ^= hash >> 32;
    return static_cast<uint32_t>(hash);
}

CDynamicObjectsTable::CDynamicObjectsTable() : m_Shift(kFirstShift), m_Generation(0) {}

std::size_t CDynamicObjectsTable::Home(uint32_t hash) const
{
    // The top bits of a multiplicative mix: every bit of the hash reaches the index.
    return static_cast<std::size_t>(static_cast<uint32_t>(hash * 2654435769u) >> m_Shift);
}

std::size_t CDynamicObjectsTable::Probe(const char* id, uint32_t hash) const
{
    const std::size_t mask = m_Index.size() - 1;
    std::size_t index = Home(hash);
    // Ends because the index is at most half full, so a run always reaches an empty slot.
    for (;;)
    {
        const SIndexSlot& slot = m_Index[index];
        if (!slot.entry || (slot.hash == hash && std::strcmp(m_Slots[slot.entry - 1].first, id) == 0))
            return index;
        index = (index + 1) & mask;
    }
}

std::size_t CDynamicObjectsTable::FindIndexSlot(uint32_t hash, std::size_t entry) const
{
    const std::size_t mask = m_Index.size() - 1;
    std::size_t index = Home(hash);
    // Matches the entry number, not the hash, which two ids may share; an entry absent from the
    // index would make this loop endless.
    while (m_Index[index].entry != entry + 1)
        index = (index + 1) & mask;
    return index;
}

void CDynamicObjectsTable::Prefetch(const char* id) const
{
    if (!id || m_Index.empty())
        return;
#if defined(__GNUC__)
    __builtin_prefetch(&m_Index[Home(Hash(id))]);
#endif
}

CDynamicObjectsTable::iterator CDynamicObjectsTable::find(const char* id)
{
    if (!id || m_Slots.empty())
        return end();
    const SIndexSlot& slot = m_Index[Probe(id, Hash(id))];
    return slot.entry ? At(slot.entry - 1) : end();
}

CDynamicObjectsTable::const_iterator CDynamicObjectsTable::find(const char* id) const
{
    if (!id || m_Slots.empty())
        return end();
    const SIndexSlot& slot = m_Index[Probe(id, Hash(id))];
    return slot.entry ? const_iterator(m_Slots.data(), slot.entry - 1, m_Slots.size()) : end();
}

std::pair<CDynamicObjectsTable::iterator, bool> CDynamicObjectsTable::insert(const char* id, Holder* holder)
{
    const uint32_t hash = Hash(id);
    if (m_Index.empty())
        Grow();
    std::size_t index = Probe(id, hash);
    // Tested before the growth check, so a taken id never grows the table or makes positions
    // stale.
    if (m_Index[index].entry)
        return std::make_pair(At(m_Index[index].entry - 1), false);
    // With 16 index slots the eighth entry still fits (2 * 8 = 16); the ninth doubles the index,
    // and the slot found before is then useless.
    if (2 * (m_Slots.size() + 1) > m_Index.size())
    {
        Grow();
        index = Probe(id, hash);
    }
    const std::size_t entry = m_Slots.size();
    m_Slots.push_back(SSlot{id, holder, hash});
    m_Index[index] = SIndexSlot{hash, static_cast<uint32_t>(entry + 1)};
    return std::make_pair(At(entry), true);
}

void CDynamicObjectsTable::RemoveIndexSlot(std::size_t gap)
{
    const std::size_t mask = m_Index.size() - 1;
    std::size_t next = gap;
    for (;;)
    {
        next = (next + 1) & mask;
        const SIndexSlot& slot = m_Index[next];
        if (!slot.entry)
            break;
        // A slot stays when its home lies cyclically after the gap and up to itself; otherwise it fills the gap.
        const std::size_t home = Home(slot.hash);
        // The second case is a run wrapping past the end: with gap 14 and next 1, home 15 stays,
        // while home 13 moves, as a probe from 13 would stop at the gap.
        const bool stays = gap <= next ? (gap < home && home <= next) : (gap < home || home <= next);
        if (!stays)
        {
            m_Index[gap] = slot;
            gap = next;
        }
    }
    m_Index[gap] = SIndexSlot{0, 0};
}

void CDynamicObjectsTable::erase(iterator position)
{
    const std::size_t entry = position.GetIndex();
    // Must precede the renumbering below: closing the gap can move the last entry's index slot,
    // and two slots would otherwise carry the same number.
    RemoveIndexSlot(FindIndexSlot(m_Slots[entry].hash, entry));
    const std::size_t last = m_Slots.size() - 1;
    if (entry != last)
    {
        m_Index[FindIndexSlot(m_Slots[last].hash, last)].entry = static_cast<uint32_t>(entry + 1);
        m_Slots[entry] = m_Slots[last];
    }
    m_Slots.pop_back();
}

void CDynamicObjectsTable::Grow()
{
    const std::size_t count = m_Index.empty() ? kFirstIndexSize : 2 * m_Index.size();
    // One more index bit per doubling: 16 slots use shift 28, 32 use 27. The first allocation
    // keeps the constructor's shift.
    if (!m_Index.empty())
        --m_Shift;
    m_Index.assign(count, SIndexSlot{0, 0});
    const std::size_t mask = count - 1;
    for (std::size_t entry = 0; entry < m_Slots.size(); ++entry)
    {
        // No texts are compared, because the entries already have distinct ids.
        std::size_t index = Home(m_Slots[entry].hash);
        while (m_Index[index].entry)
            index = (index + 1) & mask;
        m_Index[index] = SIndexSlot{m_Slots[entry].hash, static_cast<uint32_t>(entry + 1)};
    }
    m_Slots.reserve(count / 2);
    ++m_Generation;
}

} // namespace AppEngine
} // namespace Zolva
