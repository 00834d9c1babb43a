#pragma once

#include "Zolva/Math/Formula/CFormulaNode.h"

namespace Zolva {
namespace Math {

// Turns the syntax tree of one formula into an object of type R. ParseFormula calls Build once, on the thread
// that parses, with the root of a tree that parsed without error; the builder walks the tree from there. The tree
// is released when ParseFormula returns, so a builder keeps no node and no node text. Builders are made on the
// stack for one text and are never deleted through this interface.
template <class R>
class TIFormulaBuilder
{
public:
    // A new object the caller owns, or null when the tree means nothing to this builder. May throw; ParseFormula
    // turns an exception into a null result.
    virtual R* Build(const CFormulaNode& node) = 0;

protected:
    ~TIFormulaBuilder() = default;
};

} // namespace Math
} // namespace Zolva
