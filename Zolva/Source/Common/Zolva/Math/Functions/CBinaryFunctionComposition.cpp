/*
 * Pairs an outer function of one variable with an inner function of two, and lets the pair be
 * evaluated, cloned, stored and created by type. Every constructor fills both holders, and
 * GetValue relies on that by calling through them unchecked. DeSerialize keeps the same rule by
 * handing each read a callback that puts a shared default back. The definitions at the end supply
 * the type's name and id and register it with the factory.
 */
#include "Zolva/Math/Functions/CBinaryFunctionComposition.h"

#include "Zolva/Core/Runtime/TStaticFactory.h"
#include "Zolva/Core/Serialization/Typed/CTypeSerializer.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Core/Serialization/ReadHeldObject.h"
#include "Zolva/Math/FunctionsLibrary/SharedBinaryFunctions.h"
#include "Zolva/Math/FunctionsLibrary/SharedFunctions.h"

namespace Zolva {
namespace Math {

// Both flags are false because the shared instances are also used elsewhere and must outlive this
// object.
CBinaryFunctionComposition::CBinaryFunctionComposition()
    : m_Function(&FunctionsLibrary::GetIdentityFunction(), false),
      m_BinaryFunction(&FunctionsLibrary::GetAverageFunction(), false)
{
}

CBinaryFunctionComposition::CBinaryFunctionComposition(const IFunction* function,
                                                       const IBinaryFunction* binaryFunction, bool owned)
    : m_Function(function, owned), m_BinaryFunction(binaryFunction, owned)
{
}

// The virtual base is initialised here because the most derived class constructs it.
CBinaryFunctionComposition::CBinaryFunctionComposition(const CBinaryFunctionComposition& other)
    : IBinaryFunction(other), m_Function(other.m_Function), m_BinaryFunction(other.m_BinaryFunction)
{
}

bool CBinaryFunctionComposition::Serialize(Zolva::Serialization::IWriteDataStream& stream) const
{
    using Zolva::Serialization::CTypeSerializer;
    // Both results go into locals first, so a failed write of "function" does not make && skip
    // "binaryFunction".
    const bool function = stream.WriteObject("function", CTypeSerializer(m_Function.Get()));
    const bool binaryFunction = stream.WriteObject("binaryFunction", CTypeSerializer(m_BinaryFunction.Get()));
    return function && binaryFunction;
}

const char* CBinaryFunctionComposition::GetTypeId() const
{
    return Zolva::Runtime::TTypeInfo<CBinaryFunctionComposition>::GetInstance().GetId();
}

double CBinaryFunctionComposition::GetValue(double x, double y) const
{
    // With the defaults, (2, 6) gives 4 from the average, which the identity passes on unchanged.
    const double inner = m_BinaryFunction->GetValue(x, y);
    return m_Function->GetValue(inner);
}

IBinaryFunction* CBinaryFunctionComposition::Clone() const
{
    return new CBinaryFunctionComposition(*this);
}

bool CBinaryFunctionComposition::DeSerialize(const Zolva::Serialization::IReadDataStream& stream)
{
    using Zolva::Serialization::ReadHeldObject;
    const bool functionRead = ReadHeldObject(stream, "function", m_Function, [this] {
        m_Function.Set(&FunctionsLibrary::GetIdentityFunction(), false);
    });
    const bool binaryFunctionRead = ReadHeldObject(stream, "binaryFunction", m_BinaryFunction, [this] {
        m_BinaryFunction.Set(&FunctionsLibrary::GetAverageFunction(), false);
    });
    // Both reads have run by now, whatever the first returned. In a complete stream one unread key
    // gives false, although the object is still usable with its default in place.
    return (functionRead && binaryFunctionRead) || stream.IsIncremental();
}

} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Math::CBinaryFunctionComposition>::s_pName = "CBinaryFunctionComposition";
template <> const char* TTypeInfo<Zolva::Math::CBinaryFunctionComposition>::s_pId =
    "{D9BEEC6F-C530-46c7-A19C-FF009E5E2C26}";

// Static registration under IBinaryFunction; the factory makes the default object.
template <>
bool TStaticFactory<Zolva::Math::CBinaryFunctionComposition, Zolva::Math::IBinaryFunction>::registered =
    TStaticFactory<Zolva::Math::CBinaryFunctionComposition, Zolva::Math::IBinaryFunction>::Register();

} // namespace Runtime
} // namespace Zolva
