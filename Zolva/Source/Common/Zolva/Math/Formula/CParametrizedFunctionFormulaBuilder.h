#pragma once

#include "Zolva/Math/Formula/TParametrizedFunctionFormulaBuilder.h"
#include "Zolva/Math/Functions/IFunction.h"

// The parametrised builder of functions of one named variable, for FormulaToParametrizedFunction: the rules of
// CFunctionFormulaBuilder, with every other name a parameter of the target (TParametrizedFunctionFormulaBuilder).
class CParametrizedFunctionFormulaBuilder : public TParametrizedFunctionFormulaBuilder<Zolva::Math::IFunction>
{
public:
    // A null variable name is the empty name, which no identifier matches. The target is not owned.
    CParametrizedFunctionFormulaBuilder(const char* variableName,
                                        TParametrizedFunction<Zolva::Math::IFunction>* target);
};
