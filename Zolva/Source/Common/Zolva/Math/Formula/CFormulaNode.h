#pragma once

struct ANTLR3_BASE_TREE_struct;

namespace Zolva {
namespace Math {

// A read-only view of one node of a formula's syntax tree: its type (an EFormulaToken), its text and its
// children. A view does not own its node; it is valid only while the CFormulaParser that made the tree lives,
// which for a formula builder means during its Build call. A null view (no node) has type 0, no text and no
// children. Reading a node allocates its text once per call inside the parser's string store; nothing is
// synchronised, and a tree is read only by the thread that parsed it.
class CFormulaNode
{
public:
    CFormulaNode() : m_pTree(nullptr) {}
    explicit CFormulaNode(ANTLR3_BASE_TREE_struct* tree) : m_pTree(tree) {}

    bool IsNull() const { return m_pTree == nullptr; }

    // The node's token type, 0 for a null view.
    int GetType() const;

    // The node's text as written in the formula (imaginary nodes: "PARAM", "NEGATE"), or null when the node has
    // none. Valid as long as the tree.
    const char* GetText() const;

    int GetChildCount() const;

    // The child at index (0 first); a null view when the index is out of range.
    CFormulaNode GetChild(int index) const;

private:
    ANTLR3_BASE_TREE_struct* m_pTree;
};

} // namespace Math
} // namespace Zolva
