#include "Zolva/SkinEngine/Objects/CDynamicObjectsTable.h"

#include "Zolva/Core/CoreUtilities/CCharStringHash.h"

#include <cstring>

namespace Zolva {
namespace AppEngine {

namespace {

const std::size_t kFirstSlotCount = 16;
const unsigned kFirstShift = 32 - 4;

} // namespace

CDynamicObjectsTable::CDynamicObjectsTable() : m_Used(0), m_Shift(kFirstShift), m_Generation(0) {}

std::size_t CDynamicObjectsTable::Home(uint32_t hash) const
{
    // The top bits of a multiplicative mix: every bit of the hash reaches the index.
    return static_cast<std::size_t>(static_cast<uint32_t>(hash * 2654435769u) >> m_Shift);
}

std::size_t CDynamicObjectsTable::Probe(const char* id, uint32_t hash) const
{
    const std::size_t mask = m_Slots.size() - 1;
    std::size_t index = Home(hash);
    for (;;)
    {
        const SSlot& slot = m_Slots[index];
        if (!slot.first || (slot.hash == hash && std::strcmp(slot.first, id) == 0))
            return index;
        index = (index + 1) & mask;
    }
}

CDynamicObjectsTable::iterator CDynamicObjectsTable::find(const char* id)
{
    if (!id || m_Used == 0)
        return end();
    const std::size_t index = Probe(id, CoreUtilities::CCharStringHash::Hash(id));
    return m_Slots[index].first ? iterator(m_Slots.data(), index, m_Slots.size()) : end();
}

CDynamicObjectsTable::const_iterator CDynamicObjectsTable::find(const char* id) const
{
    if (!id || m_Used == 0)
        return end();
    const std::size_t index = Probe(id, CoreUtilities::CCharStringHash::Hash(id));
    return m_Slots[index].first ? const_iterator(m_Slots.data(), index, m_Slots.size()) : end();
}

std::pair<CDynamicObjectsTable::iterator, bool> CDynamicObjectsTable::insert(const char* id, Holder* holder)
{
    const uint32_t hash = CoreUtilities::CCharStringHash::Hash(id);
    if (m_Slots.empty())
        Grow();
    std::size_t index = Probe(id, hash);
    if (m_Slots[index].first)
        return std::make_pair(iterator(m_Slots.data(), index, m_Slots.size()), false);
    if (2 * (m_Used + 1) > m_Slots.size())
    {
        Grow();
        index = Probe(id, hash);
    }
    m_Slots[index] = SSlot{id, holder, hash};
    ++m_Used;
    return std::make_pair(iterator(m_Slots.data(), index, m_Slots.size()), true);
}

void CDynamicObjectsTable::erase(iterator position)
{
    const std::size_t mask = m_Slots.size() - 1;
    std::size_t gap = position.GetIndex();
    std::size_t next = gap;
    for (;;)
    {
        next = (next + 1) & mask;
        const SSlot& slot = m_Slots[next];
        if (!slot.first)
            break;
        // A slot stays when its home lies cyclically after the gap and up to itself; otherwise it fills the gap.
        const std::size_t home = Home(slot.hash);
        const bool stays = gap <= next ? (gap < home && home <= next) : (gap < home || home <= next);
        if (!stays)
        {
            m_Slots[gap] = slot;
            gap = next;
        }
    }
    m_Slots[gap] = SSlot{nullptr, nullptr, 0};
    --m_Used;
}

void CDynamicObjectsTable::Grow()
{
    std::vector<SSlot> old;
    old.swap(m_Slots);
    const std::size_t count = old.empty() ? kFirstSlotCount : 2 * old.size();
    if (!old.empty())
        --m_Shift;
    m_Slots.assign(count, SSlot{nullptr, nullptr, 0});
    const std::size_t mask = count - 1;
    for (const SSlot& slot : old)
    {
        if (!slot.first)
            continue;
        std::size_t index = Home(slot.hash);
        while (m_Slots[index].first)
            index = (index + 1) & mask;
        m_Slots[index] = slot;
    }
    ++m_Generation;
}

} // namespace AppEngine
} // namespace Zolva
