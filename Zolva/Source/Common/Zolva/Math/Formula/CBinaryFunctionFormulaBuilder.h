#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Math/Formula/TLocalFormulaBuilder.h"
#include "Zolva/Math/Functions/IBinaryFunction.h"

// Builds a function of two named variables (IBinaryFunction) from a formula, for FormulaToBinaryFunction: numbers
// become CConstantBinaryFunction objects, the first variable a clone of the library's X, the second a clone of Y,
// operators CBinaryFunctionsCombination and CBinaryFunctionComposition objects. The identifiers are "pi" and the
// two variable names; any other name makes the formula invalid. Made on the stack for one text; keeps its own
// copies of the names.
class CBinaryFunctionFormulaBuilder : public TLocalFormulaBuilder<Zolva::Math::IBinaryFunction>
{
public:
    // A null name is the empty name, which no identifier matches.
    explicit CBinaryFunctionFormulaBuilder(const char* firstVariableName = "x", const char* secondVariableName = "y");

    const char* GetFirstVariableName() const { return m_FirstVariableName.GetString(); }
    const char* GetSecondVariableName() const { return m_SecondVariableName.GetString(); }

protected:
    // "pi" gives a CConstantBinaryFunction of pi; the first variable name a clone of X, the second a clone of Y
    // (the first wins when both names are equal); any other name null.
    Zolva::Math::IBinaryFunction* BuildIdentifier(const Zolva::Math::CFormulaNode& node) override;

private:
    Zolva::Core::CCharString m_FirstVariableName;
    Zolva::Core::CCharString m_SecondVariableName;
};
