#pragma once

#include "Zolva/Core/CoreUtilities/CCharEquals.h"
#include "Zolva/Core/CoreUtilities/CCharStringHash.h"
#include "Zolva/Core/Core/Ownership/IRefCountItem.h"
#include "Zolva/Core/Serialization/IReadWriteDataStream.h"

#include <boost/unordered_map.hpp>

namespace Zolva {
namespace Serialization {

class CIncrementalDataBuffer;

// One level of an undo state, or of a difference stream between two states. Every key holds a shared value:
// a CIncrementalDataBuffer with a use count. A recorded state is written with a link to the previous state:
// a written value that equals the previous state's value of the key takes a reference to that state's
// buffer instead of a copy, so consecutive states share every value that did not change, and two states that
// share a key's buffer are known to agree on it without reading it. The state stays "unchanged" while every
// value written equals the previous state's and no key of the previous state is missing.
//
// Reads look the key up in this level only (no conversion: another kind or size answers false). Nested
// objects are nested CIncrementalMemDataObjects with the same context. IsIncremental is false for recorded
// states and true for a difference stream that leaves out keys whose values did not change.
//
// Owns its key copies and its references to shared values; the previous state and the context are not owned.
// Not synchronised.
class CIncrementalMemDataObject : public virtual IReadWriteDataStream
{
public:
    typedef Zolva::Core::IRefCountItem<CIncrementalDataBuffer*> SharedValue;

    // A recorded state: its values are shared from `previous` where equal; "unchanged" starts true when
    // there is a previous state.
    CIncrementalMemDataObject(const CIncrementalMemDataObject* previous, bool incremental,
                              const Zolva::Containers::IConstNamedAttributes* context);
    // A difference stream: no previous state, not incremental until told.
    explicit CIncrementalMemDataObject(const Zolva::Containers::IConstNamedAttributes* context);
    CIncrementalMemDataObject(const CIncrementalMemDataObject&) = delete;
    CIncrementalMemDataObject& operator=(const CIncrementalMemDataObject&) = delete;

    // IReadDataStream.
    bool IsIncremental() const override;
    bool ReadBool(const char* name, bool& value) const override;
    bool ReadInt(const char* name, int& value) const override;
    bool ReadInt64(const char* name, int64_t& value) const override;
    bool ReadFloat(const char* name, float& value) const override;
    bool ReadDouble(const char* name, double& value) const override;
    using IReadDataStream::ReadString;
    bool ReadString(const char* name, std::unique_ptr<char[]>& text) const override;
    bool ReadData(const char* name, void*& data, int& size) const override;
    bool ReadData(const char* name, void*& data, unsigned& size) const override;
    bool ReadObject(const char* name, IDeSerialize& object) const override;
    bool ReadData(const char* name, void* const& buffer, unsigned& size) const override;
    const Zolva::Containers::IConstNamedAttributes* GetContext() const override;

    // Releases every shared value.
    ~CIncrementalMemDataObject() override;

    virtual bool HasKey(const char* name) const;

    // IWriteDataStream: each write replaces the key's value; a value equal to the previous state's is shared
    // from it, any other makes the state changed. A null text is written as the empty text.
    bool WriteBool(const char* name, const bool& value) override;
    bool WriteInt(const char* name, const int& value) override;
    bool WriteInt64(const char* name, const int64_t& value) override;
    bool WriteFloat(const char* name, const float& value) override;
    bool WriteDouble(const char* name, const double& value) override;
    bool WriteString(const char* name, const char* text) override;
    bool WriteData(const char* name, const void* data, unsigned size) override;
    // The object is serialised into a nested state compared with the previous state's nested state of the
    // key; when nothing in it changed, the previous state's value is shared instead.
    bool WriteObject(const char* name, const ISerialize& object) override;

    // Releases every value and marks the state changed.
    virtual void Clear();
    // Releases the key's value; true (also for an absent key).
    virtual bool RemoveKey(const char* name);

    // The link to the previous state (null: none). Only writes use it.
    const CIncrementalMemDataObject* GetPrevious() const { return m_pPrevious; }
    void SetPrevious(const CIncrementalMemDataObject* previous) { m_pPrevious = previous; }
    // True when there is a previous state, every value written equalled its value of the key and the state
    // holds as many keys as the previous one (so none went missing).
    bool IsUnchanged() const;
    void SetUnchanged(bool unchanged) { m_Unchanged = unchanged; }
    void SetIncremental(bool incremental) { m_Incremental = incremental; }

    int GetCount() const { return static_cast<int>(m_Values.size()); }
    // The buffer of a key, or null; shared buffers are compared by identity.
    const CIncrementalDataBuffer* GetBuffer(const char* name) const;

    // Fills `difference` (empty, not incremental) with what a reader showing `left` needs to show `target`,
    // when one of the two states is the other's previous state; false, leaving it empty, otherwise. For every
    // key of the target: a value that `left` lacks or holds in another buffer is added (a reference to the
    // target's buffer); a nested object that changed on both sides becomes a nested difference stream; a value
    // shared by both states is left out, which makes the stream incremental. A level where `left` holds a key
    // that the target lacks is given whole (every key of the target, complete), so that the reader resets
    // what the target does not hold.
    static bool BuildDifference(const CIncrementalMemDataObject& left, const CIncrementalMemDataObject& target,
                                CIncrementalMemDataObject& difference);

private:
    typedef boost::unordered_map<const char*, SharedValue*, Zolva::CoreUtilities::CCharStringHash,
                                 Zolva::CoreUtilities::CCharEquals>
        Map;

    SharedValue* FindShared(const char* name) const;
    const CIncrementalDataBuffer* GetPreviousBuffer(const char* name) const;
    // Stores the reference under a copy of the key (the key must be absent); takes over the reference.
    void Insert(const char* name, SharedValue* value);
    // Shares the previous state's value when `equals` says it is equal; otherwise stores a new buffer filled
    // by `set` and marks the state changed.
    template <class Equals, class Setter>
    bool WriteScalar(const char* name, Equals equals, Setter set);
    static void Fill(const CIncrementalMemDataObject& left, const CIncrementalMemDataObject& target,
                     CIncrementalMemDataObject& difference);

    const CIncrementalMemDataObject* m_pPrevious;
    Map m_Values;
    bool m_Unchanged;
    bool m_Incremental;
    const Zolva::Containers::IConstNamedAttributes* m_pContext;
};

} // namespace Serialization
} // namespace Zolva
