#pragma once

// Test objects for the generic serialisers. CTestItem: a plain list element. Stored-by-type classes: two
// registered under ITestShape and one registered only under ITestLabel. Each object keeps one int under "value" (its read fails when the key is
// absent from a complete stream), counts the reads it received and the objects alive, so tests can tell which
// object was read into and whether every object made was deleted.

#include "Support/IncrementalReadStream.h"
#include "Zolva/Core/Runtime/TTypeInfo.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/Typed/ITypeSerializable.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"

namespace ZolvaTest {

// A list element holding one int under "v"; its write fails on demand and its read fails when "v" is absent
// from a complete stream.
class CTestItem : public virtual Zolva::Serialization::ISerializable
{
public:
    CTestItem(int value = 0, bool failWrite = false) : m_Value(value), m_FailWrite(failWrite) {}
    bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteInt("v", m_Value) && !m_FailWrite;
    }
    bool DeSerialize(const Zolva::Serialization::IReadDataStream& stream) override
    {
        return stream.ReadInt("v", m_Value) || stream.IsIncremental();
    }
    int m_Value;
    bool m_FailWrite;
};

class ITestShape : public virtual Zolva::Serialization::ITypeSerializable
{
public:
    virtual int GetValue() const = 0;
    virtual int GetReads() const = 0;
    virtual ITestShape* Clone() const = 0;
};

class ITestLabel : public virtual Zolva::Serialization::ITypeSerializable
{
public:
    virtual ITestLabel* Clone() const = 0;
};

// The common body of the test classes.
template <class I, class Derived>
class TTestValue : public virtual I
{
public:
    explicit TTestValue(int value = 0) : m_Value(value), m_Reads(0) { ++s_Live; }
    TTestValue(const TTestValue& other) : I(other), m_Value(other.m_Value), m_Reads(0) { ++s_Live; }
    ~TTestValue() override { --s_Live; }

    const char* GetTypeId() const override { return Zolva::Runtime::TTypeInfo<Derived>::GetInstance().GetId(); }
    bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteInt("value", m_Value);
    }
    bool DeSerialize(const Zolva::Serialization::IReadDataStream& stream) override
    {
        ++m_Reads;
        if (stream.ReadInt("value", m_Value))
            return true;
        return stream.IsIncremental();
    }
    I* Clone() const override { return new Derived(static_cast<const Derived&>(*this)); }

    int GetValue() const { return m_Value; }
    int GetReads() const { return m_Reads; }
    void SetValue(int value) { m_Value = value; }

    // Objects of all test classes alive.
    static int s_Live;

private:
    int m_Value;
    int m_Reads;
};

template <class I, class Derived>
int TTestValue<I, Derived>::s_Live = 0;

class CTestSquare : public TTestValue<ITestShape, CTestSquare>
{
public:
    explicit CTestSquare(int value = 0) : TTestValue(value) {}
};

class CTestCircle : public TTestValue<ITestShape, CTestCircle>
{
public:
    explicit CTestCircle(int value = 0) : TTestValue(value) {}
};

class CTestLabel : public TTestValue<ITestLabel, CTestLabel>
{
public:
    explicit CTestLabel(int value = 0) : TTestValue(value) {}
};

// Objects of all three classes alive.
inline int LiveTestObjects()
{
    return TTestValue<ITestShape, CTestSquare>::s_Live + TTestValue<ITestShape, CTestCircle>::s_Live +
           TTestValue<ITestLabel, CTestLabel>::s_Live;
}

constexpr const char* kSquareId = "{0A6C2C52-7B51-4E0B-9D5A-3E1F2A7C0001}";
constexpr const char* kCircleId = "{0A6C2C52-7B51-4E0B-9D5A-3E1F2A7C0002}";
constexpr const char* kLabelId = "{0A6C2C52-7B51-4E0B-9D5A-3E1F2A7C0003}";
constexpr const char* kUnregisteredId = "{0A6C2C52-7B51-4E0B-9D5A-3E1F2A7C00FF}";

// Writes a typed object as CTypeSerializer lays it out, with the parts chosen by the flags: "isNull" false, "type"
// and the content (one int under "value") under the Base64 content key, or under the plain key "content".
struct TypedParts
{
    bool isNull = true;
    bool type = true;
    bool content = true;
    bool plainContentKey = false;
    bool value = true;
};
bool WriteTypedParts(Zolva::Serialization::IWriteDataStream& stream, const char* typeId, int value,
                     const TypedParts& parts = TypedParts());

// The parts in the order of TypedParts, for the tables of cases.
inline TypedParts Parts(bool isNull, bool type, bool content, bool plainContentKey = false, bool value = true)
{
    TypedParts parts;
    parts.isNull = isNull;
    parts.type = type;
    parts.content = content;
    parts.plainContentKey = plainContentKey;
    parts.value = value;
    return parts;
}

// The stored object of a reader's case: a stored null ("isNull" true), or the chosen parts of an object of the type
// with the value kStoredValue; read as it stands (a complete stream) or through the incremental view of it.
class CStoredTypedObject
{
public:
    static constexpr int kStoredValue = 7;

    CStoredTypedObject(bool storedNull, const char* typeId, const TypedParts& parts, bool incremental)
        : m_Incremental(m_Stored), m_ReadIncrementally(incremental)
    {
        m_Written = storedNull ? m_Stored.WriteBool("isNull", true)
                               : WriteTypedParts(m_Stored, typeId, kStoredValue, parts);
    }

    CStoredTypedObject(const CStoredTypedObject&) = delete;
    CStoredTypedObject& operator=(const CStoredTypedObject&) = delete;

    // False when the stored object could not be written.
    bool IsWritten() const { return m_Written; }
    const Zolva::Serialization::IReadDataStream& GetStream() const
    {
        if (m_ReadIncrementally)
            return m_Incremental;
        return m_Stored;
    }

private:
    Zolva::Serialization::CMemDataObject m_Stored;
    IncrementalReadStream m_Incremental;
    bool m_ReadIncrementally;
    bool m_Written;
};

} // namespace ZolvaTest

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<ZolvaTest::ITestShape>::s_pName;
template <> const char* TTypeInfo<ZolvaTest::ITestShape>::s_pId;
template <> const char* TTypeInfo<ZolvaTest::ITestLabel>::s_pName;
template <> const char* TTypeInfo<ZolvaTest::ITestLabel>::s_pId;
template <> const char* TTypeInfo<ZolvaTest::CTestSquare>::s_pName;
template <> const char* TTypeInfo<ZolvaTest::CTestSquare>::s_pId;
template <> const char* TTypeInfo<ZolvaTest::CTestCircle>::s_pName;
template <> const char* TTypeInfo<ZolvaTest::CTestCircle>::s_pId;
template <> const char* TTypeInfo<ZolvaTest::CTestLabel>::s_pName;
template <> const char* TTypeInfo<ZolvaTest::CTestLabel>::s_pId;

} // namespace Runtime
} // namespace Zolva
