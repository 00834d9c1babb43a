/*
 * Resolves the identifiers of a two-variable formula to function objects: a new constant for pi, a
 * clone of the shared X or Y function for a variable, null for the rest.
 */
#include "Zolva/Math/Formula/CBinaryFunctionFormulaBuilder.h"

#include "Zolva/Math/Functions/CConstantBinaryFunction.h"
#include "Zolva/Math/FunctionsLibrary/SharedBinaryFunctions.h"

#include <cstring>

CBinaryFunctionFormulaBuilder::CBinaryFunctionFormulaBuilder(const char* firstVariableName,
                                                             const char* secondVariableName)
    : m_FirstVariableName(firstVariableName ? firstVariableName : ""),
      m_SecondVariableName(secondVariableName ? secondVariableName : "")
{
}

Zolva::Math::IBinaryFunction* CBinaryFunctionFormulaBuilder::BuildIdentifier(const Zolva::Math::CFormulaNode& node)
{
    const char* name = GetIdentifierName(node);
    if (!name)
        return nullptr;
    // Tested before the variables, so a variable that is itself named "pi" still gives the
    // constant.
    if (std::strcmp(name, "pi") == 0)
        return new Zolva::Math::CConstantBinaryFunction(Pi);
    // A clone, since the library's X is shared and each formula needs its own object.
    if (IsVariable(name, m_FirstVariableName.GetString()))
        return Zolva::Math::FunctionsLibrary::GetXFunction().Clone();
    if (IsVariable(name, m_SecondVariableName.GetString()))
        return Zolva::Math::FunctionsLibrary::GetYFunction().Clone();
    return nullptr;
}
