#pragma once

#include "Zolva/Core/Runtime/TTypeInfo.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Math/Functions/IBinaryFunction.h"
#include "Zolva/Math/FunctionsLibrary/ScalarFunctions.h"

namespace Zolva {
namespace Math {

// The function object of two variables over a scalar function F of two arguments of the functions library:
// GetValue(x, y) = F(x, y), x being F's first argument. It has no data, so it writes and reads nothing (both answer
// true) and every object of a class behaves alike. Each instance over a library function is a registered class of
// its own (class id and name text from its type information, registered under IBinaryFunction) with one
// process-wide shared instance returned by its getter in FunctionsLibrary (SharedBinaryFunctions.h); holders store
// that instance not owned and Clone it to get an object of their own. Evaluation is const and lock-free; any
// thread may evaluate at once.
template <double (*F)(double, double)>
class TBinaryFunction : public virtual IBinaryFunction
{
public:
    TBinaryFunction() {}

    bool Serialize(Zolva::Serialization::IWriteDataStream&) const override { return true; }

    const char* GetTypeId() const override
    {
        return Zolva::Runtime::TTypeInfo<TBinaryFunction>::GetInstance().GetId();
    }

    double GetValue(double x, double y) const override { return F(x, y); }

    // A new object of the same class (never a shared instance), owned by the caller.
    IBinaryFunction* Clone() const override { return new TBinaryFunction(); }

    bool DeSerialize(const Zolva::Serialization::IReadDataStream&) override { return true; }
};

} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

// The library classes of two variables, defined and registered with the shared instances
// (SharedBinaryFunctions.cpp).
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::Average>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::Average>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::Max>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::Max>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::Min>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::Min>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::Sum>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::Sum>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::Difference>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::Difference>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::Product>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::Product>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::Power>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::Power>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::Division>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::Division>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::Module>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::Module>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::Distance>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::Distance>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::Equality>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::Equality>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::NotEqual>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::NotEqual>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::LowerThan>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::LowerThan>>::s_pId;
template <>
const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::LowerThanEqual>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::LowerThanEqual>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::GreaterThan>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::GreaterThan>>::s_pId;
template <>
const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::GreaterThanEqual>>::s_pName;
template <>
const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::GreaterThanEqual>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::And>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::And>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::Or>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::Or>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::Modulo>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::Modulo>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::X>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::X>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::Y>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TBinaryFunction<&Zolva::Math::FunctionsLibrary::Y>>::s_pId;

} // namespace Runtime
} // namespace Zolva
