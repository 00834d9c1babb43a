#pragma once

#include "Zolva/Math/Formula/TLocalFormulaBuilder.h"
#include "Zolva/Math/Functions/IConstant.h"

// Builds a constant (IConstant) from a formula without variables, for FormulaToConstant: numbers become
// CConstant objects, operators CConstantsCombination and CConstantComposition objects. The only identifier is
// "pi"; any other name makes the formula invalid. Made on the stack for one text.
class CConstantFormulaBuilder : public TLocalFormulaBuilder<Zolva::Math::IConstant>
{
public:
    CConstantFormulaBuilder() {}

protected:
    // "pi" gives a CConstant of pi; any other name null.
    Zolva::Math::IConstant* BuildIdentifier(const Zolva::Math::CFormulaNode& node) override;
};
