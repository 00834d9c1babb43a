#pragma once

#include <cstddef>
#include <vector>

namespace Zolva {
namespace AppEngine {

// The places of a collection item factory: one item pointer per place, null while the place is empty. The
// factory owns the items; DeleteAll deletes the ones still held, the last place first. GUI or model thread, as
// the factory.
template <class Item>
class TCollectionItemPlaces
{
public:
    TCollectionItemPlaces() = default;
    TCollectionItemPlaces(const TCollectionItemPlaces&) = delete;
    TCollectionItemPlaces& operator=(const TCollectionItemPlaces&) = delete;

    int GetCount() const { return static_cast<int>(m_Items.size()); }

    // The item of the place; null for an empty place or one out of range.
    Item* Get(int index) const
    {
        if (index < 0 || index >= GetCount())
            return nullptr;
        return m_Items[static_cast<size_t>(index)];
    }

    // Appends delta empty places; other deltas do nothing.
    void Grow(int delta)
    {
        if (delta >= 1)
            m_Items.resize(m_Items.size() + static_cast<size_t>(delta), nullptr);
    }

    // Empties the place and hands its item (null when none or out of range) to the caller.
    Item* Take(int index)
    {
        Item* item = Get(index);
        if (item)
            m_Items[static_cast<size_t>(index)] = nullptr;
        return item;
    }

    // Puts the item into the place (index >= 0), appending empty places up to it when it is out of range.
    void Put(int index, Item* item)
    {
        if (index >= GetCount())
            m_Items.resize(static_cast<size_t>(index) + 1, nullptr);
        m_Items[static_cast<size_t>(index)] = item;
    }

    // Drops the last `removed` places (all when there are fewer). Places dropped with an item still in them (not
    // destroyed by the collection) lose it first through destroy(index).
    template <class Destroy>
    void Shrink(size_t removed, Destroy destroy)
    {
        if (removed > m_Items.size())
            removed = m_Items.size();
        const int kept = static_cast<int>(m_Items.size() - removed);
        for (int index = kept; index < GetCount(); ++index)
            destroy(index);
        m_Items.resize(static_cast<size_t>(kept));
    }

    // Deletes the items still held, the last place first, and drops every place.
    void DeleteAll()
    {
        for (size_t index = m_Items.size(); index > 0; --index)
            delete m_Items[index - 1];
        m_Items.clear();
    }

private:
    std::vector<Item*> m_Items;
};

} // namespace AppEngine
} // namespace Zolva
