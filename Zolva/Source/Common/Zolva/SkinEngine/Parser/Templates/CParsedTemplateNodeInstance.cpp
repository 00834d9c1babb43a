/*
 * Replays a recorded element into a sink and can pause inside it. Run sends the start, lets
 * RunChildren go through the children and sends the end once no child is pending. After a false
 * result the same object must be run again; m_Started, m_Position and m_pPending hold the place
 * where it goes on.
 */
#include "Zolva/SkinEngine/Parser/Templates/CParsedTemplateNodeInstance.h"

#include "Zolva/Core/Containers/AttributeVariables.h"
#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/Containers/IConstValueIterator.h"
#include "Zolva/SkinEngine/Parser/IParserElementHandler.h"
#include "Zolva/SkinEngine/Parser/Templates/CTemplateNode.h"

#include <memory>

namespace Zolva {
namespace AppEngine {

using Zolva::Containers::IConstNamedAttributes;

CParsedTemplateNodeInstance::CParsedTemplateNodeInstance(CTemplateNode* node, IParserElementHandler* sink)
    : m_pSink(sink), m_pNode(node), m_Position(0), m_pPending(nullptr), m_Started(false)
{
}

CParsedTemplateNodeInstance::~CParsedTemplateNodeInstance()
{
    delete m_pPending;
}

bool CParsedTemplateNodeInstance::Run(const IConstNamedAttributes& arguments)
{
    if (!m_Started)
    {
        // Set at once so that a resumed Run goes straight to the children and does not send the
        // start twice.
        m_Started = true;
        // The recorded attributes with the arguments substituted, in the recorded order.
        Zolva::Containers::CNamedAttributes attributes;
        const IConstNamedAttributes& recorded = m_pNode->GetAttributes();
        const std::unique_ptr<Zolva::Containers::IConstValueIterator<const char*>> names(
            recorded.CreateNamesIterator());
        const std::unique_ptr<Zolva::Containers::IConstValueIterator<const char*>> values(
            recorded.CreateValuesIterator());
        Zolva::Core::CCharString value;
        for (names->MoveToFirst(), values->MoveToFirst(); !names->IsAtEnd(); names->MoveToNext(), values->MoveToNext())
        {
            value.Assign(values->GetCurrent(), false);
            // An expansion that is too long is reported, yet the attribute is still passed on with
            // its recorded value.
            if (Zolva::Containers::ExpandAttributeVariablesWithin(arguments, value, '$',
                                                                  IParserElementHandler::kMaxSubstitutedLength) ==
                Zolva::Containers::kExpansionTooLong)
                m_pSink->SubstitutionTooLong(m_pNode->GetName(), names->GetCurrent());
            attributes.SetValue(names->GetCurrent(), value.GetString());
        }
        // The sink gets a local set it may change; the recorded attributes stay intact for the
        // next replay.
        m_pSink->StartElement(m_pNode->GetName(), attributes);
    }
    if (!RunChildren(arguments))
        return false;
    m_pSink->EndElement(m_pNode->GetName());
    return true;
}

bool CParsedTemplateNodeInstance::RunChildren(const IConstNamedAttributes& arguments)
{
    // The call descends through the pending children to the placeholder where the replay stopped.
    // For children A, placeholder, B, the first Run replays A and stops with m_Position at 2; the
    // second finishes the placeholder and replays B.
    if (m_pPending && m_pPending->Run(arguments))
    {
        delete m_pPending;
        m_pPending = nullptr;
    }
    // A sink that stopped takes nothing more: the rest of the body is left out.
    while (!m_pPending && m_Position < static_cast<size_t>(m_pNode->GetChildCount()) && !m_pSink->IsStopped())
    {
        CTemplateNode* child = m_pNode->GetChild(static_cast<int>(m_Position));
        // Advanced before the child runs, so that a resumed replay starts with the next sibling.
        ++m_Position;
        // Null means the child is done and the loop goes on; an instance means it stopped, and
        // this object now owns it.
        m_pPending = child->CreateInstance(arguments, m_pSink);
    }
    return !m_pPending;
}

} // namespace AppEngine
} // namespace Zolva
