#pragma once

#include "Zolva/Math/Formula/TParametrizedFunctionFormulaBuilder.h"
#include "Zolva/Math/Functions/IBinaryFunction.h"

// The parametrised builder of functions of two named variables, for FormulaToParametrizedBinaryFunction: the rules
// of CBinaryFunctionFormulaBuilder, with every other name a parameter of the target
// (TParametrizedFunctionFormulaBuilder).
class CParametrizedBinaryFunctionFormulaBuilder
    : public TParametrizedFunctionFormulaBuilder<Zolva::Math::IBinaryFunction>
{
public:
    // A null variable name is the empty name, which no identifier matches. The target is not owned.
    CParametrizedBinaryFunctionFormulaBuilder(const char* firstVariableName, const char* secondVariableName,
                                              TParametrizedFunction<Zolva::Math::IBinaryFunction>* target);
};
