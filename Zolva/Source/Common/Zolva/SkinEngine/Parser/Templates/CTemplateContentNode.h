#pragma once

#include "Zolva/SkinEngine/Parser/Templates/CTemplateNode.h"

namespace Zolva {
namespace AppEngine {

// The inner-content placeholder of a template (TEMPLATE_INNER_CONTENT): its replay stops there, so that the
// template call's own children go in its place. Neither it nor its children are ever replayed. Stored like any
// node, and read back as an ordinary one.
class CTemplateContentNode : public CTemplateNode
{
public:
    CTemplateContentNode(const char* name, const Zolva::Containers::IConstNamedAttributes& attributes)
        : CTemplateNode(name, attributes)
    {
    }

    // A content instance, pending, without replaying anything.
    CParsedTemplateNodeInstance* CreateInstance(const Zolva::Containers::IConstNamedAttributes& arguments,
                                                IParserElementHandler* sink) override;
};

} // namespace AppEngine
} // namespace Zolva
