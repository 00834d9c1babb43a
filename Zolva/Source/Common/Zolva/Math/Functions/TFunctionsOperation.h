#pragma once

#include "Zolva/Core/Runtime/TTypeInfo.h"
#include "Zolva/Math/Functions/IFunction.h"
#include "Zolva/Math/Functions/TNFunctionsAggregate.h"
#include "Zolva/Math/FunctionsLibrary/ScalarFunctions.h"

namespace Zolva {
namespace Math {

// A list of functions of one variable whose values are folded with a library operation F of two arguments (Sum,
// Difference, Product or Division): GetValue(x) = F(...F(F(e0(x), e1(x)), e2(x))..., en(x)), empty places skipped.
// No entries give 0; an empty first place starts the fold at 0. There is no test for zero: Division by a zero value
// gives an IEEE infinity or NaN. The skin model factory makes these for the mux functions "+", "-", "*" and "/",
// and a multiple link uses a Sum as its default mux function. Ownership, stored data ("functions") and reading are
// those of TNFunctionsAggregate. Each of the four instances is a registered class of its own (registered under
// IFunction, class names "CFunctionsSum", "CFunctionsDiff", "CFunctionsProduct" and "CFunctionsRatio").
template <double (*F)(double, double)>
class TFunctionsOperation : public TNFunctionsAggregate<IFunction>
{
    typedef TNFunctionsAggregate<IFunction> Base;

public:
    // `count` empty entries; the default object (the registry's) has none and owns nothing.
    explicit TFunctionsOperation(int count = 0, bool owned = false) : Base(count, owned) {}
    // Owns clones of the other's entries.
    TFunctionsOperation(const TFunctionsOperation& other)
        : IFunction(other), Zolva::Containers::ICount(other), Base(other)
    {
    }

    const char* GetTypeId() const override
    {
        return Zolva::Runtime::TTypeInfo<TFunctionsOperation>::GetInstance().GetId();
    }

    double GetValue(double x) const override
    {
        const int count = GetCount();
        if (count == 0)
            return 0.0;
        const IFunction* first = GetFunction(0);
        double result = first ? first->GetValue(x) : 0.0;
        for (int i = 1; i < count; ++i)
        {
            const IFunction* function = GetFunction(i);
            if (function)
                result = F(result, function->GetValue(x));
        }
        return result;
    }

    Base* CloneAggregate() const override { return new TFunctionsOperation(*this); }
};

typedef TFunctionsOperation<&FunctionsLibrary::Sum> CFunctionsSum;
typedef TFunctionsOperation<&FunctionsLibrary::Difference> CFunctionsDiff;
typedef TFunctionsOperation<&FunctionsLibrary::Product> CFunctionsProduct;
typedef TFunctionsOperation<&FunctionsLibrary::Division> CFunctionsRatio;

} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

// Defined and registered in TFunctionsOperation.cpp.
template <> const char* TTypeInfo<Zolva::Math::CFunctionsDiff>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::CFunctionsDiff>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::CFunctionsProduct>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::CFunctionsProduct>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::CFunctionsRatio>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::CFunctionsRatio>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::CFunctionsSum>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::CFunctionsSum>::s_pId;

} // namespace Runtime
} // namespace Zolva
