#pragma once

#include "Zolva/Math/Functions/IBinaryFunction.h"
#include "Zolva/Math/Functions/IFunction.h"

namespace Zolva {
namespace Math {

// The library functions that formula text names. Each answer is the library's process-wide shared instance (or
// null): the formula builders place a clone of it in the tree they build, never the instance itself. Thread-safe;
// names are compared exactly (case-sensitive).

// The function of one argument that a call with one argument names: "exp", "log", "cosh", "sinh", "tanh",
// "sqrt", "cos", "sin", "tan", "floor", "ceil", "round" or "abs"; null for any other name and for null.
const IFunction* FindFormulaFunction(const char* name);

// The function of two arguments that a call with two arguments names: "min" or "max"; null for any other name
// and for null.
const IBinaryFunction* FindFormulaBinaryFunction(const char* name);

// The function of two arguments of a binary operator node (EFormulaToken 7 to 20: "or" to "^"); null for any
// other node type.
const IBinaryFunction* FindFormulaOperator(int tokenType);

} // namespace Math
} // namespace Zolva
