/*
 * Makes a replay stop at the placeholder: CreateInstance hands back a new instance without running
 * it, and the parent's RunChildren keeps it as its pending child.
 */
#include "Zolva/SkinEngine/Parser/Templates/CTemplateContentNode.h"

#include "Zolva/SkinEngine/Parser/Templates/CParsedTemplateContentNodeInstance.h"

namespace Zolva {
namespace AppEngine {

CParsedTemplateNodeInstance* CTemplateContentNode::CreateInstance(const Zolva::Containers::IConstNamedAttributes&,
                                                                  IParserElementHandler* sink)
{
    return new CParsedTemplateContentNodeInstance(this, sink);
}

} // namespace AppEngine
} // namespace Zolva
