#pragma once

#include "Zolva/Core/Containers/ICount.h"
#include "Zolva/Core/Core/Vectors/CStepGrowthStrategy.h"
#include "Zolva/Core/Core/Vectors/TDynamicVector.h"
#include "Zolva/Core/Serialization/Typed/CTypeSerializer.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Core/Serialization/Containers/TDynamicVectorDeSerializer.h"
#include "Zolva/Core/Serialization/Typed/TRuntimeDeSerializer.h"
#include "Zolva/Core/Serialization/Containers/TVectorSerializer.h"

#include <vector>

namespace Zolva {
namespace Math {

// An ordered list of function objects of interface I (IFunction): the common body of CFunctionsComposition (the
// entries applied one after another) and TFunctionsOperation (the entries' values folded with an operation). An
// entry may be null, an empty place that evaluation skips.
//
// Ownership: one flag for all entries; when it is set the aggregate deletes its non-null entries (on destruction,
// when an entry is replaced or dropped). A copy owns clones of the other's entries (null entries stay null),
// shared instances included. The list is sized with SetCount and filled with SetFunction; its storage follows the
// step growth strategy with step 1.
//
// Stored data: the object "functions" holding "itemCount" and, per entry, "item0", "item1", ... each an object
// stored by type (an empty place as a stored null).
//
// Not synchronised: evaluation is const and keeps no state; SetCount, SetFunction, Clear and DeSerialize change
// the list and must not overlap evaluation by another thread.
template <class I>
class TNFunctionsAggregate : public virtual I, public virtual Zolva::Containers::ICount
{
public:
    typedef Zolva::Core::TDynamicVector<const I*, Zolva::Core::CStepGrowthStrategy> Entries;

    // `count` empty entries (storage for exactly that many) and the owned flag.
    explicit TNFunctionsAggregate(int count = 0, bool owned = false) : m_Entries(count < 0 ? 0 : count), m_Owned(owned)
    {
    }

    // As many entries as the other; each non-null entry is a clone of the other's, owned.
    TNFunctionsAggregate(const TNFunctionsAggregate& other)
        : I(other), Zolva::Containers::ICount(other), m_Entries(other.GetCount()), m_Owned(true)
    {
        for (int i = 0; i < other.GetCount(); ++i)
            m_Entries[i] = other.m_Entries[i] ? other.m_Entries[i]->Clone() : nullptr;
    }

    TNFunctionsAggregate& operator=(const TNFunctionsAggregate&) = delete;

    ~TNFunctionsAggregate() override { DeleteEntries(0, GetCount()); }

    // Writes the entries under "functions" (see the class comment). True when every write succeeded; every entry is
    // written even after a failure.
    bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override
    {
        CWriters writers(m_Entries);
        return stream.WriteObject("functions", Zolva::Serialization::TVectorSerializer<CWriters>(writers, "item"));
    }

    // A new aggregate of the same class, made by copy construction.
    I* Clone() const override { return CloneAggregate(); }

    // Reads the list from "functions". An owned entry whose stored class is its own is updated in place; any other
    // stored class gives a new object, and an entry the aggregate does not own is never written into (in an
    // incremental stream the entries are first replaced by owned clones). On success the list takes the stored
    // count and entries (a stored null is an empty place; an entry an incremental stream leaves out or fails to
    // read keeps its function), replaced owned entries are deleted, the aggregate owns its entries and the result is
    // true. When the list fails to read (no "functions", no count, a missing item in a complete stream, an item
    // whose class is unknown or whose content fails) every object made for the read is deleted; a complete stream
    // then empties the aggregate and answers false, an incremental one keeps the entries and answers true.
    bool DeSerialize(const Zolva::Serialization::IReadDataStream& stream) override
    {
        const bool incremental = stream.IsIncremental();
        const int count = GetCount();
        if (!m_Owned && incremental)
        {
            for (int i = 0; i < count; ++i)
                if (m_Entries[i])
                    m_Entries[i] = m_Entries[i]->Clone();
            m_Owned = true;
        }

        Readers readers(count);
        if (m_Owned)
            for (int i = 0; i < count; ++i)
                readers[i] = CEntryReader(const_cast<I*>(m_Entries[i]));

        Zolva::Serialization::TDynamicVectorDeSerializer<Readers> listReader(readers, "item");
        if (!stream.ReadObject("functions", listReader))
        {
            for (int i = 0; i < readers.GetCount(); ++i)
            {
                const I* object = readers[i].Get();
                if (object && !(i < count && object == m_Entries[i]))
                    delete object;
            }
            if (incremental)
                return true;
            Clear();
            return false;
        }

        const int newCount = readers.GetCount();
        DeleteEntries(newCount, count);
        ResizeEntries(newCount);
        for (int i = 0; i < newCount; ++i)
        {
            const I* previous = i < count ? m_Entries[i] : nullptr;
            // An entry that was not read, or whose read failed in an incremental stream, keeps its function; the
            // reader left its slot as that entry or null.
            const I* result = readers[i].IsRead() ? readers[i].Get() : previous;
            if (m_Owned && previous && previous != result)
                delete previous;
            m_Entries[i] = result;
        }
        m_Owned = true;
        return true;
    }

    int GetCount() const override { return m_Entries.GetCount(); }

    // Sets the number of entries. The entries from `count` on are deleted when owned and dropped; entries added at
    // the end are empty. A negative count changes nothing.
    void SetCount(int count) override
    {
        if (count < 0 || count == GetCount())
            return;
        DeleteEntries(count, GetCount());
        ResizeEntries(count);
    }

    // A new aggregate of the same concrete class, made by its copy construction.
    virtual TNFunctionsAggregate* CloneAggregate() const = 0;

    // For 0 <= index < count: stores `function` at index; when the entries are owned, the previous entry is
    // deleted unless it is null or `function` itself. An index outside the list changes nothing.
    void SetFunction(int index, const I* function)
    {
        if (index < 0 || index >= GetCount())
            return;
        if (m_Owned && m_Entries[index] && m_Entries[index] != function)
            delete m_Entries[index];
        m_Entries[index] = function;
    }

    // The entry at index (null for an empty place or an index outside the list).
    const I* GetFunction(int index) const { return index >= 0 && index < GetCount() ? m_Entries[index] : nullptr; }

    // Deletes the non-null entries when owned; the count becomes 0 and the storage shrinks by the growth strategy.
    void Clear()
    {
        DeleteEntries(0, GetCount());
        ResizeEntries(0);
    }

    bool IsOwned() const { return m_Owned; }

private:
    // One element of the temporary list of readers: reads one stored-by-type entry into its own slot and remembers
    // whether that read succeeded (a stored null is a successful read that leaves the slot null).
    class CEntryReader : public virtual Zolva::Serialization::IDeSerialize
    {
    public:
        explicit CEntryReader(I* object = nullptr) : m_pObject(object), m_Read(false) {}

        bool DeSerialize(const Zolva::Serialization::IReadDataStream& stream) override
        {
            Zolva::Serialization::TRuntimeDeSerializer<I> reader(&m_pObject);
            m_Read = reader.DeSerialize(stream);
            return m_Read;
        }

        I* Get() const { return m_pObject; }
        bool IsRead() const { return m_Read; }

    private:
        I* m_pObject;
        bool m_Read;
    };
    typedef Zolva::Core::TDynamicVector<CEntryReader, Zolva::Core::CStepGrowthStrategy> Readers;

    // The entries seen as a list of stored-by-type writers (an empty place writes a stored null).
    class CWriters
    {
    public:
        explicit CWriters(const Entries& entries)
        {
            m_Writers.reserve(static_cast<size_t>(entries.GetCount()));
            for (int i = 0; i < entries.GetCount(); ++i)
                m_Writers.emplace_back(entries[i]);
        }
        int GetCount() const { return static_cast<int>(m_Writers.size()); }
        const Zolva::Serialization::CTypeSerializer& operator[](int index) const
        {
            return m_Writers[static_cast<size_t>(index)];
        }

    private:
        std::vector<Zolva::Serialization::CTypeSerializer> m_Writers;
    };

    // Deletes the owned non-null entries in [first, end) and empties those places.
    void DeleteEntries(int first, int end)
    {
        for (int i = first; i < end; ++i)
        {
            if (m_Owned && m_Entries[i])
                delete m_Entries[i];
            m_Entries[i] = nullptr;
        }
    }

    // Sets the count; the places added at the end are empty whatever storage the growth strategy kept.
    void ResizeEntries(int count)
    {
        const int previous = GetCount();
        m_Entries.Resize(count, true);
        for (int i = previous; i < count; ++i)
            m_Entries[i] = nullptr;
    }

    Entries m_Entries;
    bool m_Owned;
};

} // namespace Math
} // namespace Zolva
