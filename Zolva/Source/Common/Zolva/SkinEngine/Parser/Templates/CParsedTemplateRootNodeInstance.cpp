#include "Zolva/SkinEngine/Parser/Templates/CParsedTemplateRootNodeInstance.h"

#include "Zolva/Core/Containers/AttributeVariables.h"
#include "Zolva/Core/Containers/IConstValueIterator.h"
#include "Zolva/SkinEngine/Parser/IParserElementHandler.h"
#include "Zolva/SkinEngine/Parser/Templates/CTemplateRootNode.h"

#include <memory>

namespace Zolva {
namespace AppEngine {

using Zolva::Containers::IConstNamedAttributes;

CParsedTemplateRootNodeInstance::CParsedTemplateRootNodeInstance(CTemplateRootNode* root,
                                                                 const IConstNamedAttributes& arguments,
                                                                 IParserElementHandler* sink)
    : CParsedTemplateNodeInstance(root, sink), m_pTemplate(root), m_Arguments(root->GetAttributes())
{
    // The call's attributes override the defaults of the same name and add the others.
    const std::unique_ptr<Zolva::Containers::IConstValueIterator<const char*>> names(arguments.CreateNamesIterator());
    const std::unique_ptr<Zolva::Containers::IConstValueIterator<const char*>> values(
        arguments.CreateValuesIterator());
    for (names->MoveToFirst(), values->MoveToFirst(); !names->IsAtEnd(); names->MoveToNext(), values->MoveToNext())
        m_Arguments.SetValue(names->GetCurrent(), values->GetCurrent());
    m_pTemplate->AddInstance();
}

CParsedTemplateRootNodeInstance::~CParsedTemplateRootNodeInstance()
{
    // The pending children hold pointers into the template: they go first.
    delete m_pPending;
    m_pPending = nullptr;
    m_pTemplate->RemoveInstance();
}

bool CParsedTemplateRootNodeInstance::Run(const IConstNamedAttributes& arguments)
{
    // The root element itself is never replayed, only its children.
    return RunChildren(arguments);
}

bool CParsedTemplateRootNodeInstance::Run()
{
    return Run(m_Arguments);
}

void CParsedTemplateRootNodeInstance::ExpandVariables(const char* text, char** out)
{
    Zolva::Core::CCharString expanded(text ? text : "");
    // A result that would be too long leaves the text as it is.
    Zolva::Containers::ExpandAttributeVariablesWithin(m_Arguments, expanded, '$',
                                                      IParserElementHandler::kMaxSubstitutedLength);
    *out = expanded.Duplicate();
}

} // namespace AppEngine
} // namespace Zolva
