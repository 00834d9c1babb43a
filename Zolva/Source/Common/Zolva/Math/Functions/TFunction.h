#pragma once

#include "Zolva/Core/Runtime/TTypeInfo.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Math/Functions/IFunction.h"
#include "Zolva/Math/FunctionsLibrary/ScalarFunctions.h"

namespace Zolva {
namespace Math {

// The function object of one variable over a scalar function F of the functions library: GetValue(x) = F(x). It
// has no data, so it writes and reads nothing (both answer true) and every object of a class behaves alike. Each
// instance over a library function is a registered class of its own (class id and name text from its type
// information, registered under IFunction) with one process-wide shared instance returned by its getter in
// FunctionsLibrary (SharedFunctions.h); holders store that instance not owned and Clone it to get an object of
// their own. Evaluation is const and lock-free; any thread may evaluate at once.
template <double (*F)(double)>
class TFunction : public virtual IFunction
{
public:
    TFunction() {}

    bool Serialize(Zolva::Serialization::IWriteDataStream&) const override { return true; }

    const char* GetTypeId() const override { return Zolva::Runtime::TTypeInfo<TFunction>::GetInstance().GetId(); }

    double GetValue(double x) const override { return F(x); }

    // A new object of the same class (never a shared instance), owned by the caller.
    IFunction* Clone() const override { return new TFunction(); }

    bool DeSerialize(const Zolva::Serialization::IReadDataStream&) override { return true; }
};

} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

// The library classes, defined and registered with the shared instances (SharedFunctions.cpp).
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::Identity>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::Identity>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::Negate>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::Negate>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::Square>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::Square>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::SquareRoot>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::SquareRoot>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::Exp>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::Exp>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::Log>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::Log>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::NormExp>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::NormExp>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::NormLog>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::NormLog>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::NormExp1>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::NormExp1>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::NormLog1>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::NormLog1>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::NormExp2>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::NormExp2>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::NormLog2>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::NormLog2>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::NormExp3>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::NormExp3>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::NormLog3>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::NormLog3>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::TodB>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::TodB>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::FromdB>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::FromdB>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::Not>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::Not>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::Cos>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::Cos>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::Sin>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::Sin>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::Tan>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::Tan>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::Cosh>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::Cosh>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::Sinh>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::Sinh>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::Tanh>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::Tanh>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::Floor>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::Floor>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::Ceil>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::Ceil>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::Round>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::Round>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::Abs>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TFunction<&Zolva::Math::FunctionsLibrary::Abs>>::s_pId;

} // namespace Runtime
} // namespace Zolva
