#pragma once

#include "Zolva/Math/Functions/CBinaryFunctionComposition.h"
#include "Zolva/Math/Functions/CBinaryFunctionsCombination.h"
#include "Zolva/Math/Functions/CConstant.h"
#include "Zolva/Math/Functions/CConstantBinaryFunction.h"
#include "Zolva/Math/Functions/CConstantComposition.h"
#include "Zolva/Math/Functions/CConstantFunction.h"
#include "Zolva/Math/Functions/CConstantsCombination.h"
#include "Zolva/Math/Functions/CFunctionsCombination.h"
#include "Zolva/Math/Functions/CFunctionsComposition.h"
#include "Zolva/Math/Functions/IBinaryFunction.h"
#include "Zolva/Math/Functions/IConstant.h"
#include "Zolva/Math/Functions/IFunction.h"

#include <memory>

namespace Zolva {
namespace Math {

// What the formula builders and the functions with named parameters need to know about one kind of function
// object I (IConstant, IFunction or IBinaryFunction): the class of its constants, and how to join two objects of
// the kind with a function of two variables or to apply a function of one variable to one of them. Only the three
// specialisations below exist.
//
// Ownership: NewCombination and NewComposition take ownership of the objects they are given once they return; if
// they throw (allocation failure), they own nothing and the caller keeps its objects.
template <class I>
struct TFunctionKindTraits;

template <>
struct TFunctionKindTraits<IConstant>
{
    typedef CConstant Constant;

    // c(first, second).
    static IConstant* NewCombination(const IConstant* first, const IConstant* second, const IBinaryFunction* c)
    {
        return new CConstantsCombination(first, second, c, true);
    }

    // outer(inner).
    static IConstant* NewComposition(const IConstant* inner, const IFunction* outer)
    {
        return new CConstantComposition(outer, inner, true);
    }
};

template <>
struct TFunctionKindTraits<IFunction>
{
    typedef CConstantFunction Constant;

    // c(first(x), second(x)).
    static IFunction* NewCombination(const IFunction* first, const IFunction* second, const IBinaryFunction* c)
    {
        return new CFunctionsCombination(first, second, c, true);
    }

    // outer(inner(x)): the chain (inner, outer).
    static IFunction* NewComposition(const IFunction* inner, const IFunction* outer)
    {
        std::unique_ptr<CFunctionsComposition> composition(new CFunctionsComposition(2, true));
        composition->SetFunction(0, inner);
        composition->SetFunction(1, outer);
        return composition.release();
    }
};

template <>
struct TFunctionKindTraits<IBinaryFunction>
{
    typedef CConstantBinaryFunction Constant;

    // c(first(x, y), second(x, y)).
    static IBinaryFunction* NewCombination(const IBinaryFunction* first, const IBinaryFunction* second,
                                           const IBinaryFunction* c)
    {
        return new CBinaryFunctionsCombination(first, second, c, true);
    }

    // outer(inner(x, y)).
    static IBinaryFunction* NewComposition(const IBinaryFunction* inner, const IFunction* outer)
    {
        return new CBinaryFunctionComposition(outer, inner, true);
    }
};

} // namespace Math
} // namespace Zolva
