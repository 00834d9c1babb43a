#include "Zolva/Math/Formula/CParametrizedFunctionFormulaBuilder.h"

CParametrizedFunctionFormulaBuilder::CParametrizedFunctionFormulaBuilder(
    const char* variableName, TParametrizedFunction<Zolva::Math::IFunction>* target)
    : TParametrizedFunctionFormulaBuilder<Zolva::Math::IFunction>(target, variableName)
{
}
