#pragma once

#include "Zolva/SkinEngine/Parser/Templates/CParsedTemplateNodeInstance.h"

namespace Zolva {
namespace AppEngine {

// The replay state of the inner-content placeholder: it is pending from its creation, and running it replays
// nothing and finishes at once, so that the replay resumes after the placeholder.
class CParsedTemplateContentNodeInstance : public CParsedTemplateNodeInstance
{
public:
    CParsedTemplateContentNodeInstance(CTemplateNode* node, IParserElementHandler* sink)
        : CParsedTemplateNodeInstance(node, sink)
    {
    }

    bool Run(const Zolva::Containers::IConstNamedAttributes& arguments) override;
};

} // namespace AppEngine
} // namespace Zolva
