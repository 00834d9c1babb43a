#pragma once

#include "Zolva/SkinEngine/Parser/Templates/CTemplateNode.h"
#include "Zolva/SkinEngine/Parser/Templates/IParsedTemplate.h"

namespace Zolva {
namespace AppEngine {

class IParsedTemplateInstance;

// The root of a recorded template: its name is the template id, its attributes are the default arguments, its
// children the body. The recorded TEMPLATE or REPEAT element itself is never replayed. Counts its live instances,
// which must all be destroyed before it.
class CTemplateRootNode : public CTemplateNode, public IParsedTemplate
{
public:
    CTemplateRootNode() : m_InstanceCount(0) {}
    CTemplateRootNode(const char* name, const Zolva::Containers::IConstNamedAttributes& defaults)
        : CTemplateNode(name, defaults), m_InstanceCount(0)
    {
    }

    IParsedTemplateInstance* Instantiate(const Zolva::Containers::IConstNamedAttributes& arguments,
                                         IParserElementHandler* sink) override;
    int GetInstanceCount() const override { return m_InstanceCount; }

    // Kept by the instances: one more, one less.
    void AddInstance() { ++m_InstanceCount; }
    void RemoveInstance() { --m_InstanceCount; }

private:
    int m_InstanceCount;
};

} // namespace AppEngine
} // namespace Zolva
