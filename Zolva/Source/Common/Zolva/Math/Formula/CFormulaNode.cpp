/*
 * Reads a syntax tree node through the ANTLR 3 C runtime's function pointers, which take the tree
 * itself as first argument, after checking for a null view.
 */
#include "Zolva/Math/Formula/CFormulaNode.h"

#include <antlr3.h>

namespace Zolva {
namespace Math {

int CFormulaNode::GetType() const
{
    if (!m_pTree)
        return 0;
    return static_cast<int>(m_pTree->getType(m_pTree));
}

const char* CFormulaNode::GetText() const
{
    if (!m_pTree)
        return nullptr;
    pANTLR3_STRING text = m_pTree->getText(m_pTree);
    if (!text || !text->chars)
        return nullptr;
    return reinterpret_cast<const char*>(text->chars);
}

int CFormulaNode::GetChildCount() const
{
    if (!m_pTree)
        return 0;
    return static_cast<int>(m_pTree->getChildCount(m_pTree));
}

CFormulaNode CFormulaNode::GetChild(int index) const
{
    // With three children, 0 to 2 pass; -1 and 3 give a null view. The sign test keeps negative
    // indexes from the unsigned cast below.
    if (!m_pTree || index < 0 || index >= GetChildCount())
        return CFormulaNode();
    return CFormulaNode(static_cast<pANTLR3_BASE_TREE>(m_pTree->getChild(m_pTree, static_cast<ANTLR3_UINT32>(index))));
}

} // namespace Math
} // namespace Zolva
