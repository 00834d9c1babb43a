#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Math/Formula/TLocalFormulaBuilder.h"
#include "Zolva/Math/Functions/IFunction.h"

// Builds a function of one named variable (IFunction) from a formula, for FormulaToFunction: numbers become
// CConstantFunction objects, the variable a clone of the library's Identity, operators CFunctionsCombination and
// CFunctionsComposition objects. The identifiers are "pi" and the variable name; any other name makes the formula
// invalid. Made on the stack for one text; keeps its own copy of the name.
class CFunctionFormulaBuilder : public TLocalFormulaBuilder<Zolva::Math::IFunction>
{
public:
    // A null name is the empty name, which no identifier matches.
    explicit CFunctionFormulaBuilder(const char* variableName = "x");

    const char* GetVariableName() const { return m_VariableName.GetString(); }

protected:
    // "pi" gives a CConstantFunction of pi (so a variable named pi is never reached); the variable name a clone of
    // Identity; any other name null.
    Zolva::Math::IFunction* BuildIdentifier(const Zolva::Math::CFormulaNode& node) override;

private:
    Zolva::Core::CCharString m_VariableName;
};
