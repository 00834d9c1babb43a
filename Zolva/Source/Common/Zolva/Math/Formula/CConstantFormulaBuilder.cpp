/*
 * Resolves pi, the one identifier of a variable-free formula, to a new constant; a missing or
 * different name gives null.
 */
#include "Zolva/Math/Formula/CConstantFormulaBuilder.h"

#include "Zolva/Math/Functions/CConstant.h"

#include <cstring>

Zolva::Math::IConstant* CConstantFormulaBuilder::BuildIdentifier(const Zolva::Math::CFormulaNode& node)
{
    const char* name = GetIdentifierName(node);
    if (name && std::strcmp(name, "pi") == 0)
        return new Zolva::Math::CConstant(Pi);
    return nullptr;
}
