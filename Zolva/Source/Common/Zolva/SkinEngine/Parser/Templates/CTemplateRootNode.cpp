/*
 * Makes a new replay of a recorded template on each Instantiate call, bound to this root node, the
 * given arguments and the element sink.
 */
#include "Zolva/SkinEngine/Parser/Templates/CTemplateRootNode.h"

#include "Zolva/SkinEngine/Parser/Templates/CParsedTemplateRootNodeInstance.h"

namespace Zolva {
namespace AppEngine {

IParsedTemplateInstance* CTemplateRootNode::Instantiate(const Zolva::Containers::IConstNamedAttributes& arguments,
                                                        IParserElementHandler* sink)
{
    return new CParsedTemplateRootNodeInstance(this, arguments, sink);
}

} // namespace AppEngine
} // namespace Zolva
