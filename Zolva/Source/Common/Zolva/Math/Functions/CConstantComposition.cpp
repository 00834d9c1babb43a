/*
 * Evaluates a one-variable function at a constant and saves, restores and copies that pair.
 * GetValue uses both holders without a null test, so every constructor and every read has to leave
 * both filled. Serialize and DeSerialize share the two keys, and each read passes a callback that
 * installs a default when there is nothing usable to keep.
 */
#include "Zolva/Math/Functions/CConstantComposition.h"

#include "Zolva/Core/Runtime/TStaticFactory.h"
#include "Zolva/Core/Serialization/Typed/CTypeSerializer.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Core/Serialization/ReadHeldObject.h"
#include "Zolva/Math/Functions/CConstant.h"
#include "Zolva/Math/FunctionsLibrary/SharedFunctions.h"

namespace Zolva {
namespace Math {

// The flag true makes the holder delete its function, so it gets a clone; the shared instance
// itself must not be deleted.
CConstantComposition::CConstantComposition()
    : m_Function(FunctionsLibrary::GetIdentityFunction().Clone(), true), m_Constant(new CConstant(0.0), true)
{
}

CConstantComposition::CConstantComposition(const IFunction* function, const IConstant* constant, bool owned)
    : m_Function(function, owned), m_Constant(constant, owned)
{
}

CConstantComposition::CConstantComposition(const CConstantComposition& other)
    : IConstant(other), m_Function(other.m_Function), m_Constant(other.m_Constant)
{
}

bool CConstantComposition::Serialize(Zolva::Serialization::IWriteDataStream& stream) const
{
    using Zolva::Serialization::CTypeSerializer;
    const bool function = stream.WriteObject("function", CTypeSerializer(m_Function.Get()));
    // Runs even if the first write failed, since the results are joined only at the return.
    const bool constant = stream.WriteObject("constFunction", CTypeSerializer(m_Constant.Get()));
    return function && constant;
}

const char* CConstantComposition::GetTypeId() const
{
    return Zolva::Runtime::TTypeInfo<CConstantComposition>::GetInstance().GetId();
}

double CConstantComposition::GetValue() const
{
    // With a constant of 4 and a square root function, 4 is fetched first and the result is 2.
    const double value = m_Constant->GetValue();
    return m_Function->GetValue(value);
}

IConstant* CConstantComposition::Clone() const
{
    return new CConstantComposition(*this);
}

bool CConstantComposition::DeSerialize(const Zolva::Serialization::IReadDataStream& stream)
{
    using Zolva::Serialization::ReadHeldObject;
    const bool functionRead = ReadHeldObject(stream, "function", m_Function, [this] {
        // Held with false because this is the shared instance itself, unlike the constructor's
        // clone.
        m_Function.Set(&FunctionsLibrary::GetIdentityFunction(), false);
    });
    const bool constantRead =
        ReadHeldObject(stream, "constFunction", m_Constant, [this] { m_Constant.Set(new CConstant(0.0), true); });
    // Joining stored results lets a failed function read still be followed by the constant's read.
    return functionRead && constantRead;
}

} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Math::CConstantComposition>::s_pName = "CConstantComposition";
template <> const char* TTypeInfo<Zolva::Math::CConstantComposition>::s_pId =
    "{83F37E7C-0ABF-4083-9F35-DD6310CC0951}";

// Static registration under IConstant; the factory makes the default object.
template <> bool TStaticFactory<Zolva::Math::CConstantComposition, Zolva::Math::IConstant>::registered =
    TStaticFactory<Zolva::Math::CConstantComposition, Zolva::Math::IConstant>::Register();

} // namespace Runtime
} // namespace Zolva
