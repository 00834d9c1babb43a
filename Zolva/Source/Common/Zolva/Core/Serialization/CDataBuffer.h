#pragma once

#include "Zolva/Core/Runtime/TTypeInfo.h"
#include "Zolva/Core/Serialization/IDataHolder.h"
#include "Zolva/Core/Serialization/ITypeSerializable.h"

#include <cstdint>

namespace Zolva {
namespace Containers {
class IConstNamedAttributes;
}
} // namespace Zolva

namespace Zolva {
namespace Serialization {

class CMemDataObject;
class IWriteDataStream;

// One value of the in-memory data object: a kind code, a byte count and an owned copy of the value (a byte
// array, or a nested CMemDataObject for an object). The kind codes are stored in files as "type" and never
// change. Numbers are kept in the machine's byte order. The buffer owns its value; the context is not owned and
// is handed to every nested object the buffer creates. The class is registered with the class registry under
// TypeId as both class and interface id (a buffer created there is empty, with a null context). Not
// synchronised.
class CDataBuffer : public virtual IDataHolder, public virtual ITypeSerializable
{
public:
    enum EKind
    {
        KindNone = -1,
        KindObject = 0,
        KindBool = 1,
        KindInt = 2,
        KindFloat = 3,
        KindDouble = 4,
        KindString = 5,
        KindData = 6,
        KindInt64 = 7
    };

    // The size every object buffer reports.
    static const unsigned ObjectSize = 0xFFFFFFFFu;

    // The class and interface id under which buffers are registered with the class registry.
    static const char* const TypeId;

    // With a non-zero size a zeroed byte array of that size is allocated; the kind stays KindNone.
    explicit CDataBuffer(unsigned size = 0, const Zolva::Containers::IConstNamedAttributes* context = nullptr);
    CDataBuffer(const CDataBuffer&) = delete;
    CDataBuffer& operator=(const CDataBuffer&) = delete;

    // IConstDataHolder: true only when kind and size match the stored value.
    bool GetBool(bool& value) const override;
    bool GetInt(int& value) const override;
    bool GetInt64(int64_t& value) const override;
    bool GetFloat(float& value) const override;
    bool GetDouble(double& value) const override;
    // Kind string only; a new copy, or null for a stored null text.
    bool GetString(char*& text) const override;
    // Kind data only; a new copy, or null and 0 for an empty block.
    bool GetData(void*& data, int& size) const override;
    bool GetData(void*& data, unsigned& size) const override;
    bool GetObject(IDeSerialize& object) const override;

    // IDataHolder. SetString(null) stores a null text (size 0); SetData with size 0 stores an empty block.
    bool SetBool(const bool& value) override;
    bool SetInt(const int& value) override;
    bool SetInt64(const int64_t& value) override;
    bool SetFloat(const float& value) override;
    bool SetDouble(const double& value) override;
    bool SetString(const char* text) override;
    bool SetData(const void* data, unsigned size) override;
    bool SetObject(const ISerialize& object) override;

    // Kind data only; the size-query and copy rules of IReadDataStream's caller-buffer ReadData.
    virtual bool GetData(void* const& buffer, unsigned& size) const;

    // True when kind and size match and the stored value equals the argument (integers bit for bit,
    // floating-point values by value).
    virtual bool EqualsBool(const bool& value) const;
    virtual bool EqualsInt(const int& value) const;
    virtual bool EqualsInt64(const int64_t& value) const;
    virtual bool EqualsFloat(const float& value) const;
    virtual bool EqualsDouble(const double& value) const;
    // A null argument equals a stored null text and, as the empty text, a stored "".
    virtual bool EqualsString(const char* text) const;
    virtual bool EqualsData(const void* data, unsigned size) const;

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

    int GetKind() const { return m_Kind; }
    unsigned GetSize() const { return m_Size; }
    const CMemDataObject* GetNestedObject() const { return m_pObject; }

private:
    void Free();
    bool StoreBytes(int kind, const void* bytes, unsigned size);
    template <class T>
    bool GetScalar(int kind, T& value) const;
    template <class T>
    bool EqualsScalar(int kind, const T& value) const;

    unsigned m_Size;
    int m_Kind;
    // Exactly one of these holds the value: the bytes for the kinds 1 to 7, the nested object for kind 0.
    unsigned char* m_pBytes;
    CMemDataObject* m_pObject;
    const Zolva::Containers::IConstNamedAttributes* m_pContext;
};

} // namespace Serialization
} // namespace Zolva

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Serialization::CDataBuffer>::s_pName;
template <> const char* TTypeInfo<Zolva::Serialization::CDataBuffer>::s_pId;

} // namespace Runtime
} // namespace Zolva
