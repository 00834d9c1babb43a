#pragma once

#include "Zolva/Math/Formula/TIParametrizedFunction.h"
#include "Zolva/Math/Functions/IBinaryFunction.h"
#include "Zolva/Math/Functions/IConstant.h"
#include "Zolva/Math/Functions/IFunction.h"

// The formula entry functions: formula text (zero-terminated, 8-bit) in, a new function object out. The result
// belongs to the caller, who deletes it through its interface; null means an invalid formula, which the caller
// reports in its own message (nothing is written to any message log; syntax errors go to the standard error
// stream, see ParseFormula).
//
// A formula is invalid when the text is null or has a syntax error, nests deeper than CFormulaParser::MaxNesting
// (parentheses) or CFormulaParser::MaxTreeDepth (tree levels), contains a string or date-time literal, calls a
// function with no argument, with three (the library has no function of three arguments, so if(c, a, b) is
// invalid) or with more, calls a name that is not a library function (plain forms), or names an identifier that
// is neither "pi" nor a variable (plain forms). Number literals
// are read with "." as the decimal point whatever the process locale. Library calls: exp, log, cosh, sinh, tanh,
// sqrt, cos, sin, tan, floor, ceil, round and abs of one argument; min and max of two. Names are case-sensitive; a
// null variable name is the empty name, which no identifier matches.
//
// Nothing is shared between calls beyond the library's shared instances, so formulas may be built on any number
// of threads at once. No exception leaves these functions; a failed build keeps nothing.

namespace Zolva {
namespace Math {

// A formula without variables ("pi" is the only identifier).
IConstant* FormulaToConstant(const char* text);

// A formula of one variable; "pi" wins over a variable of that name.
IFunction* FormulaToFunction(const char* text, const char* variableName);

// A formula of two variables (x and y of GetValue(x, y)); the first wins when both names are equal.
IBinaryFunction* FormulaToBinaryFunction(const char* text, const char* firstVariableName,
                                         const char* secondVariableName);

// The parametrised forms: every identifier that is neither "pi" nor a variable becomes a named constant parameter
// (value 0 until set), every call of another name with one argument a named function parameter (the identity
// until set) and with two arguments a named parameter that is a function of two variables (the average of the
// arguments until set). The parameters are listed and set through the result (TIParametrizedFunction).
TIParametrizedFunction<IConstant>* FormulaToParametrizedConstant(const char* text);
TIParametrizedFunction<IFunction>* FormulaToParametrizedFunction(const char* text, const char* variableName);
TIParametrizedFunction<IBinaryFunction>* FormulaToParametrizedBinaryFunction(const char* text,
                                                                            const char* firstVariableName,
                                                                            const char* secondVariableName);

} // namespace Math
} // namespace Zolva
