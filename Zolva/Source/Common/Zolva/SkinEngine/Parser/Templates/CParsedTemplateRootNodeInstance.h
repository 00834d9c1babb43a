#pragma once

#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/SkinEngine/Parser/Templates/CParsedTemplateNodeInstance.h"
#include "Zolva/SkinEngine/Parser/Templates/IParsedTemplateInstance.h"

namespace Zolva {
namespace AppEngine {

class CTemplateRootNode;

// The replay of a whole template: the root's children only, with the arguments it holds (the template's
// defaults overridden and completed by the call's). Counts itself among the template's live instances.
class CParsedTemplateRootNodeInstance : public CParsedTemplateNodeInstance, public IParsedTemplateInstance
{
public:
    CParsedTemplateRootNodeInstance(CTemplateRootNode* root, const Zolva::Containers::IConstNamedAttributes& arguments,
                                    IParserElementHandler* sink);
    ~CParsedTemplateRootNodeInstance() override;

    using CParsedTemplateNodeInstance::Run;
    // The root replay with the instance's own arguments.
    bool Run(const Zolva::Containers::IConstNamedAttributes& arguments) override;
    bool Run() override;
    void ExpandVariables(const char* text, char** out) override;

    const Zolva::Containers::CNamedAttributes& GetArguments() const { return m_Arguments; }

private:
    CTemplateRootNode* m_pTemplate;
    Zolva::Containers::CNamedAttributes m_Arguments;
};

} // namespace AppEngine
} // namespace Zolva
