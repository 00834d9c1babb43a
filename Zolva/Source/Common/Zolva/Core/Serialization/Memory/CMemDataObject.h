#pragma once

#include "Zolva/Core/CoreUtilities/CCharEquals.h"
#include "Zolva/Core/CoreUtilities/CCharStringHash.h"
#include "Zolva/Core/Serialization/IReadWriteDataStream.h"
#include "Zolva/Core/Serialization/ISerializable.h"

#include <boost/unordered_map.hpp>

namespace Zolva {
namespace Serialization {

class CDataBuffer;

// The named-key data stream kept in memory: one level of named values, each held by an owned CDataBuffer,
// nested objects held as nested CMemDataObjects. Reads answer false for a key of another kind or size (no
// conversion). The object is itself serialisable ("ItemsCount", then "ItemName<i>" and "Item<i>" per item),
// so a whole tree can be written into another stream and read back. It is complete (never incremental).
// Owns its items and the copies of their names; the context is not owned. Not synchronised.
class CMemDataObject : public virtual IReadWriteDataStream, public virtual ISerializable
{
public:
    explicit CMemDataObject(const Zolva::Containers::IConstNamedAttributes* context = nullptr);
    // Same context, every item re-created from the other's.
    CMemDataObject(const CMemDataObject& other);
    CMemDataObject& operator=(const CMemDataObject& other);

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

    ~CMemDataObject() override;

    virtual bool HasKey(const char* name) const;

    // IWriteDataStream: each write replaces any value of the name.
    bool WriteBool(const char* name, const bool& value) override;
    bool WriteInt(const char* name, const int& value) override;
    bool WriteInt64(const char* name, const int64_t& value) override;
    bool WriteFloat(const char* name, const float& value) override;
    bool WriteDouble(const char* name, const double& value) override;
    bool WriteString(const char* name, const char* text) override;
    bool WriteData(const char* name, const void* data, unsigned size) override;
    bool WriteObject(const char* name, const ISerialize& object) override;

    // Removing an absent name is no error (true).
    virtual bool RemoveKey(const char* name);
    virtual void Clear();

    // ISerializable. DeSerialize clears the object first, then reads the items one by one; it stops at the
    // first item that cannot be read (and answers false), keeping the items read so far.
    bool Serialize(IWriteDataStream& stream) const override;
    bool DeSerialize(const IReadDataStream& stream) override;

    // Writes every item under its own name into `stream`; true when all succeed (true for an empty object).
    bool WriteTo(IWriteDataStream& stream) const;

    int GetCount() const { return static_cast<int>(m_Items.size()); }
    // The buffer of a name, or null.
    const CDataBuffer* GetItem(const char* name) const;

private:
    typedef boost::unordered_map<const char*, CDataBuffer*, Zolva::CoreUtilities::CCharStringHash,
                                 Zolva::CoreUtilities::CCharEquals>
        Map;

    CDataBuffer* NewBuffer() const;
    template <class Setter>
    bool Write(const char* name, Setter set);
    // Takes the buffer and stores it under a copy of the name, replacing any old value of the name.
    void Insert(const char* name, CDataBuffer* buffer);
    void CopyFrom(const CMemDataObject& other);

    Map m_Items;
    const Zolva::Containers::IConstNamedAttributes* m_pContext;
};

} // namespace Serialization
} // namespace Zolva
