#pragma once

#include <cstdint>

namespace Zolva {
namespace Containers {
class IConstNamedAttributes;
}
} // namespace Zolva

namespace Zolva {
namespace Serialization {

class CIncrementalMemDataObject;
class IDeSerialize;
class ISerialize;

// One value of an undo state: a kind code, a byte count and an owned copy of the value (a byte array, or a
// nested CIncrementalMemDataObject for an object), with the getter, setter and comparison rules of CDataBuffer
// and its kind codes. Undo states share buffers whose values did not change, through a use count kept by the
// states (see CIncrementalMemDataObject); a shared buffer is never changed. The buffer owns its value; the
// context is not owned and is handed to the nested objects it creates. Not synchronised.
class CIncrementalDataBuffer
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
    static constexpr unsigned ObjectSize = 0xFFFFFFFFu;

    // With a non-zero size a zeroed byte array of that size is allocated; the kind stays KindNone.
    explicit CIncrementalDataBuffer(unsigned size = 0,
                                    const Zolva::Containers::IConstNamedAttributes* context = nullptr);
    CIncrementalDataBuffer(const CIncrementalDataBuffer&) = delete;
    CIncrementalDataBuffer& operator=(const CIncrementalDataBuffer&) = delete;
    ~CIncrementalDataBuffer();

    // True only when kind and size match the stored value; the output is untouched otherwise.
    bool GetBool(bool& value) const;
    bool GetInt(int& value) const;
    bool GetInt64(int64_t& value) const;
    bool GetFloat(float& value) const;
    bool GetDouble(double& value) const;
    // Kind string only; a new copy, or null for a stored null text.
    bool GetString(char*& text) const;
    // Kind data only; a new copy, or null and 0 for an empty block.
    bool GetData(void*& data, int& size) const;
    bool GetData(void*& data, unsigned& size) const;
    // Kind data only; the size-query and copy rules of IReadDataStream's caller-buffer ReadData.
    bool GetData(void* const& buffer, unsigned& size) const;
    // Lets the object read itself from the nested state; false without one.
    bool GetObject(IDeSerialize& object) const;

    // Each setter frees the old value, then stores a copy of the new one and its kind; true.
    bool SetBool(const bool& value);
    bool SetInt(const int& value);
    bool SetInt64(const int64_t& value);
    bool SetFloat(const float& value);
    bool SetDouble(const double& value);
    bool SetString(const char* text);
    bool SetData(const void* data, unsigned size);
    // Serialises the object into a new nested state whose previous state is the nested state of `previous`
    // (when that buffer holds one), stores it and reports through `unchanged` whether every value written
    // equalled the previous nested state's (and no key went missing). The result is the object's Serialize.
    bool SetObject(const ISerialize& object, const CIncrementalDataBuffer* previous, bool& unchanged);

    // True when kind and size match and the stored value equals the argument (integers bit for bit,
    // floating-point values by value).
    bool EqualsBool(const bool& value) const;
    bool EqualsInt(const int& value) const;
    bool EqualsInt64(const int64_t& value) const;
    bool EqualsFloat(const float& value) const;
    bool EqualsDouble(const double& value) const;
    // A null argument equals a stored null text and, as the empty text, a stored "".
    bool EqualsString(const char* text) const;
    bool EqualsData(const void* data, unsigned size) const;
    // Same kind, same size and equal bytes, or both without data; object buffers are equal only when they
    // hold the same nested state.
    bool Equals(const CIncrementalDataBuffer& other) const;

    // Takes over a nested state as the value (kind object); used for the nested levels of difference streams.
    void AdoptObject(CIncrementalMemDataObject* object);

    int GetKind() const { return m_Kind; }
    unsigned GetSize() const { return m_Size; }
    // The nested state of an object buffer, or null.
    const CIncrementalMemDataObject* GetNestedObject() const;

private:
    void Free();
    bool StoreBytes(int kind, const void* bytes, unsigned size);
    template <class T>
    bool GetScalar(int kind, T& value) const;
    template <class T>
    bool EqualsScalar(int kind, const T& value) const;

    unsigned m_Size;
    int m_Kind;
    // Exactly one of these holds the value: the bytes for the kinds 1 to 7, the nested state for kind 0.
    unsigned char* m_pBytes;
    CIncrementalMemDataObject* m_pObject;
    const Zolva::Containers::IConstNamedAttributes* m_pContext;
};

} // namespace Serialization
} // namespace Zolva
