#include "Zolva/Math/Formula/CFunctionFormulaBuilder.h"

#include "Zolva/Math/Functions/CConstantFunction.h"
#include "Zolva/Math/FunctionsLibrary/SharedFunctions.h"

#include <cstring>

CFunctionFormulaBuilder::CFunctionFormulaBuilder(const char* variableName)
    : m_VariableName(variableName ? variableName : "")
{
}

Zolva::Math::IFunction* CFunctionFormulaBuilder::BuildIdentifier(const Zolva::Math::CFormulaNode& node)
{
    const char* name = GetIdentifierName(node);
    if (!name)
        return nullptr;
    if (std::strcmp(name, "pi") == 0)
        return new Zolva::Math::CConstantFunction(Pi);
    if (IsVariable(name, m_VariableName.GetString()))
        return Zolva::Math::FunctionsLibrary::GetIdentityFunction().Clone();
    return nullptr;
}
