#pragma once

#include "Zolva/Math/Formula/CFormulaParser.h"
#include "Zolva/Math/Formula/TIFormulaBuilder.h"

namespace Zolva {
namespace Math {

// Parses a formula text (zero-terminated, taken byte by byte) and hands the root of its syntax tree to the
// builder. Returns the builder's result, owned by the caller, or null for a null text, a text with a syntax error
// (reported on the standard error stream, as are lexical errors), a text nested too deeply (CFormulaParser) or an
// exception thrown while parsing or building. Writes nothing to any message log. Each call creates and releases
// its own recognisers and tree, so any thread may call it at any time.
template <class R>
R* ParseFormula(TIFormulaBuilder<R>& builder, const char* text)
{
    if (!text)
        return nullptr;
    try
    {
        CFormulaParser parser(text);
        CFormulaNode root = parser.GetRoot();
        if (root.IsNull())
            return nullptr;
        return builder.Build(root);
    }
    catch (...)
    {
        return nullptr;
    }
}

} // namespace Math
} // namespace Zolva
