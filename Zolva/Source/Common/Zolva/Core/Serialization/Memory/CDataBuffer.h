#pragma once

#include "Zolva/Core/Containers/NamedAttributesFwd.h"
#include "Zolva/Core/Runtime/TTypeInfo.h"
#include "Zolva/Core/Serialization/IDataHolder.h"
#include "Zolva/Core/Serialization/Typed/ITypeSerializable.h"
#include "Zolva/Core/Serialization/TDataValue.h"

#include <cstdint>

namespace Zolva {
namespace Serialization {

class CMemDataObject;
class IWriteDataStream;

// One value of the in-memory data object: a kind code, a byte count and an owned copy of the value (a byte
// array, or a nested CMemDataObject for an object). The kind codes are stored in files as "type" and never
// change. Numbers are kept in the machine's byte order; the value is held by TDataValue. The buffer owns its
// value; the context is not owned and is handed to every nested object the buffer creates. The class is registered with the class registry under
// TypeId as both class and interface id (a buffer created there is empty, with a null context). Not
// synchronised.
class CDataBuffer : public virtual IDataHolder,
                    public virtual ITypeSerializable,
                    protected TDataValue<CMemDataObject>
{
public:
    using TDataValue::EKind;
    using TDataValue::KindNone;
    using TDataValue::KindObject;
    using TDataValue::KindBool;
    using TDataValue::KindInt;
    using TDataValue::KindFloat;
    using TDataValue::KindDouble;
    using TDataValue::KindString;
    using TDataValue::KindData;
    using TDataValue::KindInt64;
    // The size every object buffer reports.
    using TDataValue::ObjectSize;

    // The class and interface id under which buffers are registered with the class registry.
    static const char* const TypeId;

    // With a non-zero size a zeroed byte array of that size is allocated; the kind stays KindNone.
    explicit CDataBuffer(unsigned size = 0, const Zolva::Containers::IConstNamedAttributes* context = nullptr);
    CDataBuffer(const CDataBuffer&) = delete;
    CDataBuffer& operator=(const CDataBuffer&) = delete;

    // IConstDataHolder: true only when kind and size match the stored value.
    bool GetBool(bool& value) const override { return TDataValue::GetBool(value); }
    bool GetInt(int& value) const override { return TDataValue::GetInt(value); }
    bool GetInt64(int64_t& value) const override { return TDataValue::GetInt64(value); }
    bool GetFloat(float& value) const override { return TDataValue::GetFloat(value); }
    bool GetDouble(double& value) const override { return TDataValue::GetDouble(value); }
    // Kind string only; a new copy, or null for a stored null text.
    bool GetString(char*& text) const override { return TDataValue::GetString(text); }
    // Kind data only; a new copy, or null and 0 for an empty block.
    bool GetData(void*& data, int& size) const override { return TDataValue::GetData(data, size); }
    bool GetData(void*& data, unsigned& size) const override { return TDataValue::GetData(data, size); }
    bool GetObject(IDeSerialize& object) const override { return TDataValue::GetObject(object); }

    // IDataHolder. SetString(null) stores a null text (size 0); SetData with size 0 stores an empty block.
    bool SetBool(const bool& value) override { return TDataValue::SetBool(value); }
    bool SetInt(const int& value) override { return TDataValue::SetInt(value); }
    bool SetInt64(const int64_t& value) override { return TDataValue::SetInt64(value); }
    bool SetFloat(const float& value) override { return TDataValue::SetFloat(value); }
    bool SetDouble(const double& value) override { return TDataValue::SetDouble(value); }
    bool SetString(const char* text) override { return TDataValue::SetString(text); }
    bool SetData(const void* data, unsigned size) override { return TDataValue::SetData(data, size); }
    bool SetObject(const ISerialize& object) override;

    // Kind data only; the size-query and copy rules of IReadDataStream's caller-buffer ReadData.
    virtual bool GetData(void* const& buffer, unsigned& size) const { return TDataValue::GetData(buffer, size); }

    // True when kind and size match and the stored value equals the argument (integers bit for bit,
    // floating-point values by value).
    virtual bool EqualsBool(const bool& value) const { return TDataValue::EqualsBool(value); }
    virtual bool EqualsInt(const int& value) const { return TDataValue::EqualsInt(value); }
    virtual bool EqualsInt64(const int64_t& value) const { return TDataValue::EqualsInt64(value); }
    virtual bool EqualsFloat(const float& value) const { return TDataValue::EqualsFloat(value); }
    virtual bool EqualsDouble(const double& value) const { return TDataValue::EqualsDouble(value); }
    // A null argument equals a stored null text and, as the empty text, a stored "".
    virtual bool EqualsString(const char* text) const { return TDataValue::EqualsString(text); }
    virtual bool EqualsData(const void* data, unsigned size) const { return TDataValue::EqualsData(data, size); }

    // Writes "type" (the kind code) and "value" (the raw bytes, or the nested object's items).
    bool Serialize(IWriteDataStream& stream) const override;
    // Reads "type" and "value". A value that does not fit its kind (wrong size for a number, a string without
    // its terminating zero, an unknown kind) is rejected: the buffer stays empty and the read answers false.
    bool DeSerialize(const IReadDataStream& stream) override;
    const char* GetTypeId() const override;

    // Writes the value under `name` with the write operation of its kind; false without writing for an
    // empty buffer or a size that does not fit the kind.
    virtual bool WriteTo(IWriteDataStream& stream, const char* name) const;

    ~CDataBuffer() override;

    using TDataValue::GetKind;
    using TDataValue::GetSize;
    using TDataValue::GetNestedObject;
};

extern template class TDataValue<CMemDataObject>;

} // namespace Serialization
} // namespace Zolva

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Serialization::CDataBuffer>::s_pName;
template <> const char* TTypeInfo<Zolva::Serialization::CDataBuffer>::s_pId;

} // namespace Runtime
} // namespace Zolva
