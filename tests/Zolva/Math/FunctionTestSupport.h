#pragma once

// Helpers for the tests of the function-holding classes: a function that counts its deletions, writers of stored
// members (by type, as a stored null, or with a damaged type), and evaluation of any function object at fixed
// sample points so that two objects can be compared as curves.

#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/Typed/CTypeSerializer.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/ISerialize.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Math/Functions/IBinaryFunction.h"
#include "Zolva/Math/Functions/IConstant.h"
#include "Zolva/Math/Functions/IFunction.h"
#include "Zolva/Math/FunctionsLibrary/SharedBinaryFunctions.h"
#include "Zolva/Math/FunctionsLibrary/SharedFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace ZolvaTest {

// The ids of the three function interfaces and of a few classes, quoted from the saved format.
constexpr const char* kIFunctionId = "{EC7456EE-AA8C-421c-B49E-3E5CA6519665}";
constexpr const char* kIBinaryFunctionId = "{C3FE0CFA-7AAC-413b-B803-A9B885B86EE1}";
constexpr const char* kIConstantId = "{EAD44198-7EE3-4880-BC12-476597EF40AA}";
constexpr const char* kIdentityId = "{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}";
constexpr const char* kSquareId = "{F31A0DDB-1670-420a-AA0B-4AED41271DBC}";
constexpr const char* kAverageId = "{9038848C-7E52-4f6e-AE4A-ED90434DA85A}";
constexpr const char* kConstantId = "{8794ACBA-1CC8-4ab8-902F-3A2C352E66CE}";
constexpr const char* kConstantFunctionId = "{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}";
constexpr const char* kConstantBinaryFunctionId = "{D21815E0-885C-4996-B493-90E08E953055}";
constexpr const char* kUnregisteredId = "{00000000-1111-2222-3333-444444444444}";

// The shared instances that the function holders fall back on: the identity and the average.
inline const Zolva::Math::IFunction* SharedIdentity()
{
    return &Zolva::Math::FunctionsLibrary::GetIdentityFunction();
}

inline const Zolva::Math::IBinaryFunction* SharedAverage()
{
    return &Zolva::Math::FunctionsLibrary::GetAverageFunction();
}

// x + offset; counts its deletions in the caller's counter (clones count in the same counter). Not registered.
class CCountedFunction : public virtual Zolva::Math::IFunction
{
public:
    CCountedFunction(double offset, int* deletes) : m_Offset(offset), m_pDeletes(deletes) {}
    CCountedFunction(const CCountedFunction& other)
        : Zolva::Math::IFunction(other), m_Offset(other.m_Offset), m_pDeletes(other.m_pDeletes)
    {
    }
    ~CCountedFunction() override
    {
        if (m_pDeletes)
            ++*m_pDeletes;
    }
    bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteDouble("offset", m_Offset);
    }
    const char* GetTypeId() const override { return "{C0C0C0C0-0000-4000-8000-000000000001}"; }
    double GetValue(double x) const override { return x + m_Offset; }
    Zolva::Math::IFunction* Clone() const override { return new CCountedFunction(*this); }
    bool DeSerialize(const Zolva::Serialization::IReadDataStream& stream) override
    {
        return stream.ReadDouble("offset", m_Offset) || stream.IsIncremental();
    }

private:
    double m_Offset;
    int* m_pDeletes;
};

// Runs a lambda as Serialize.
class CWriter : public Zolva::Serialization::ISerialize
{
public:
    explicit CWriter(std::function<bool(Zolva::Serialization::IWriteDataStream&)> body) : m_Body(body) {}
    bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override { return m_Body(stream); }

private:
    std::function<bool(Zolva::Serialization::IWriteDataStream&)> m_Body;
};

// Writes `object` by type under `key`.
inline bool WriteTyped(Zolva::Serialization::IWriteDataStream& stream, const char* key,
                       const Zolva::Serialization::ITypeSerializable* object)
{
    return stream.WriteObject(key, Zolva::Serialization::CTypeSerializer(object));
}

// The ways a stored member can be damaged.
enum class Damage
{
    MissingType,   // "isNull" false but no "type"
    UnknownType,   // a class id that is not registered
    WrongKind,     // a class id registered only under another function interface
    BadContent,    // a registered class of the right interface whose content fails to read
};

// Writes under `key` a member stored by type with the damage, for a member read through interface `interfaceId`.
inline bool WriteDamaged(Zolva::Serialization::IWriteDataStream& stream, const char* key, Damage damage,
                         const char* interfaceId)
{
    const std::string interface = interfaceId;
    const char* typeId = nullptr;
    switch (damage)
    {
    case Damage::MissingType:
        break;
    case Damage::UnknownType:
        typeId = kUnregisteredId;
        break;
    case Damage::WrongKind:
        typeId = interface == kIFunctionId ? kAverageId : interface == kIBinaryFunctionId ? kConstantId : kIdentityId;
        break;
    case Damage::BadContent:
        // Classes with a value, stored with an empty content: their read fails in a complete stream.
        typeId = interface == kIFunctionId         ? kConstantFunctionId
                 : interface == kIBinaryFunctionId ? kConstantBinaryFunctionId
                                                   : kConstantId;
        break;
    }
    return stream.WriteObject(key, CWriter([typeId](Zolva::Serialization::IWriteDataStream& member) {
                                  bool ok = member.WriteBool("isNull", false);
                                  if (!typeId)
                                      return ok;
                                  ok = member.WriteString("type", typeId) && ok;
                                  std::unique_ptr<char[]> contentKey(
                                      Zolva::Serialization::CTypeSerializer::MakeContentKey(typeId));
                                  return member.WriteObject(contentKey.get(), CWriter([](auto&) { return true; })) &&
                                         ok;
                              }));
}

// Writes "isNull" true under `key`.
inline bool WriteStoredNull(Zolva::Serialization::IWriteDataStream& stream, const char* key)
{
    return WriteTyped(stream, key, nullptr);
}

// The kinds of function objects.
enum class Kind
{
    Function,
    BinaryFunction,
    Constant
};

inline const char* InterfaceIdOf(Kind kind)
{
    return kind == Kind::Function ? kIFunctionId : kind == Kind::BinaryFunction ? kIBinaryFunctionId : kIConstantId;
}

// The values of a function object at fixed sample points (x, or (x, y) pairs, or the one value of a constant).
inline std::vector<double> Samples(const Zolva::Serialization::ITypeSerializable& object)
{
    static const double xs[] = {-2.5, -1.0, 0.0, 0.5, 1.0, 3.0};
    std::vector<double> values;
    if (const Zolva::Math::IFunction* function = dynamic_cast<const Zolva::Math::IFunction*>(&object))
    {
        for (double x : xs)
            values.push_back(function->GetValue(x));
    }
    else if (const Zolva::Math::IBinaryFunction* binary = dynamic_cast<const Zolva::Math::IBinaryFunction*>(&object))
    {
        for (double x : xs)
            for (double y : xs)
                values.push_back(binary->GetValue(x, y));
    }
    else if (const Zolva::Math::IConstant* constant = dynamic_cast<const Zolva::Math::IConstant*>(&object))
    {
        values.push_back(constant->GetValue());
    }
    return values;
}

// True when both lists hold the same values (NaN equal to NaN).
inline bool SameValues(const std::vector<double>& a, const std::vector<double>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i]))))
            return false;
    return true;
}

// The two functions give the very same value at x = from, from + step, ... up to to.
inline void ExpectSameValues(const Zolva::Math::IFunction& expected, const Zolva::Math::IFunction& actual, double from,
                             double to, double step)
{
    for (double x = from; x <= to; x += step)
        EXPECT_EQ(expected.GetValue(x), actual.GetValue(x)) << x;
}

// A function class without data (TFunction, TBinaryFunction) writes no key and reads back from a stream without keys.
template <class Function>
void ExpectWritesAndReadsNothing(Function& function)
{
    Zolva::Serialization::CMemDataObject stream;
    EXPECT_TRUE(function.Serialize(stream));
    EXPECT_EQ(0, stream.GetCount());
    EXPECT_TRUE(function.DeSerialize(stream));
}

// The clone of a function object is a new object of the same class with the same type id; the caller checks its
// values.
template <class Function>
std::unique_ptr<typename std::remove_pointer<decltype(std::declval<const Function&>().Clone())>::type>
ExpectCloneOfTheSameClass(const Function& function)
{
    typedef typename std::remove_pointer<decltype(function.Clone())>::type Interface;
    std::unique_ptr<Interface> clone(function.Clone());
    EXPECT_NE(nullptr, clone);
    EXPECT_NE(static_cast<const Interface*>(&function), clone.get());
    EXPECT_NE(nullptr, dynamic_cast<Function*>(clone.get()));
    if (clone)
    {
        EXPECT_STREQ(function.GetTypeId(), clone->GetTypeId());
    }
    return clone;
}

} // namespace ZolvaTest
