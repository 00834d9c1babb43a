#include "Zolva/Math/Formula/CParametrizedBinaryFunctionFormulaBuilder.h"

CParametrizedBinaryFunctionFormulaBuilder::CParametrizedBinaryFunctionFormulaBuilder(
    const char* firstVariableName, const char* secondVariableName,
    TParametrizedFunction<Zolva::Math::IBinaryFunction>* target)
    : TParametrizedFunctionFormulaBuilder<Zolva::Math::IBinaryFunction>(target, firstVariableName, secondVariableName)
{
}
