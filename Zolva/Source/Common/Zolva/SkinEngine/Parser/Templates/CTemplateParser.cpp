/*
 * Builds trees of CTemplateNode from a stream of element starts and ends. BeginTemplate puts a
 * root on the open-node stack, each recorded start adds a child to the top node and becomes the
 * new top, and each recorded end pops it. The map owns the roots and through them the whole trees;
 * the stack only points into them. Callers ask IsRecordingEnd before passing on an end, because
 * the answer rests on the stack and nesting count that RecordEndElement changes.
 */
#include "Zolva/SkinEngine/Parser/Templates/CTemplateParser.h"

#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/SkinEngine/Parser/Templates/CTemplateContentNode.h"
#include "Zolva/SkinEngine/Parser/Templates/CTemplateRootNode.h"

#include <memory>

namespace Zolva {
namespace AppEngine {

using Zolva::Containers::IConstNamedAttributes;
using Zolva::Core::CCharString;
using Zolva::Core::IMessageLog;

CTemplateParser::CTemplateParser(const char* elementName, const char* innerContentName, IMessageLog* log)
    : m_pLog(log)
    , m_ElementName(elementName)
    , m_InnerContentName(innerContentName)
    , m_InnerContentSeen(false)
    , m_NestCount(0)
    , m_DroppedDepth(0)
    , m_DroppedElements(false)
{
}

CTemplateParser::~CTemplateParser()
{
    Clear();
}

bool CTemplateParser::BeginTemplate(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue("id");
    if (!id)
    {
        if (!m_pLog)
            return true;
        m_pLog->AddMessage(IMessageLog::kError, "id attribute missing in template definition.", 0);
        return false;
    }
    if (AddTemplate(id, attributes))
        return true;
    if (!m_pLog)
        return true;
    CCharString message("'");
    message.Append(id);
    message.Append("': template already defined.");
    m_pLog->AddMessage(IMessageLog::kError, message.GetString(), 0);
    return false;
}

bool CTemplateParser::EndTemplate()
{
    if (!m_OpenNodes.empty())
        m_OpenNodes.pop_back();
    m_InnerContentSeen = false;
    return true;
}

void CTemplateParser::RecordStartElement(const char* name, const IConstNamedAttributes& attributes)
{
    if (!name)
        name = "";
    // Counted before the check for an open node, so that nesting stays balanced in a refused
    // template too: there a nested TEMPLATE raises the count to 1, its end is not taken for the
    // closing one, and the next TEMPLATE end is.
    if (!m_ElementName.IsEmpty() && m_ElementName == name)
        ++m_NestCount;
    if (m_OpenNodes.empty())
        return;
    // With the root and 255 nested elements open, the next start makes m_DroppedDepth 1 and a
    // child of it 2. Their two ends bring it back to 0, and the end after that pops a recorded
    // node again.
    if (m_DroppedDepth > 0 || static_cast<int>(m_OpenNodes.size()) >= kMaxRecordedDepth)
    {
        ++m_DroppedDepth;
        if (!m_DroppedElements && m_pLog)
        {
            CCharString message(m_ElementName);
            message.Append(": elements nested more than 256 deep are not recorded");
            m_pLog->AddMessage(IMessageLog::kError, message.GetString(), 0);
        }
        m_DroppedElements = true;
        return;
    }
    CTemplateNode* node = nullptr;
    // A placeholder inside a nested recording element belongs to that inner template, so here it
    // is kept as an ordinary node.
    if (!m_InnerContentName.IsEmpty() && m_InnerContentName == name && m_NestCount == 0)
    {
        if (!m_InnerContentSeen || !m_pLog)
        {
            node = new CTemplateContentNode(name, attributes);
            m_InnerContentSeen = true;
        }
        else
        {
            CCharString message(m_InnerContentName);
            message.Append(": cannot be used multiple times within a TEMPLATE");
            m_pLog->AddMessage(IMessageLog::kWarning, message.GetString(), 0);
        }
    }
    if (!node)
        node = new CTemplateNode(name, attributes);
    m_OpenNodes.back()->AddChild(node);
    m_OpenNodes.push_back(node);
}

bool CTemplateParser::RecordEndElement(const char* name)
{
    if (m_DroppedDepth > 0)
        --m_DroppedDepth;
    else if (!m_OpenNodes.empty())
        m_OpenNodes.pop_back();
    if (!m_ElementName.IsEmpty() && m_ElementName == (name ? name : ""))
    {
        --m_NestCount;
        return true;
    }
    return false;
}

bool CTemplateParser::AddTemplate(const char* id, const IConstNamedAttributes& attributes)
{
    std::unique_ptr<CTemplateRootNode> root(new CTemplateRootNode(id, attributes));
    // The id names the template and must not become one of its default arguments.
    root->GetAttributes().RemoveValue("id");
    // The map takes the root only on success, so release() waits until then; on a refusal the
    // unique_ptr destroys it.
    if (!m_Templates.Add(id, root.get()))
        return false;
    m_DroppedDepth = 0;
    m_DroppedElements = false;
    m_OpenNodes.push_back(root.release());
    return true;
}

void CTemplateParser::Clear()
{
    m_Templates.Clear();
    m_NestCount = 0;
    m_OpenNodes.clear();
    m_InnerContentSeen = false;
    m_DroppedDepth = 0;
    m_DroppedElements = false;
}

bool CTemplateParser::IsRecordingEnd(const char* name) const
{
    // With only the root open, no recorded element is left for this end to close. Dropped elements
    // cannot confuse this, as the stack is at its full depth while they are counted.
    if (m_OpenNodes.size() == 1)
        return true;
    return !m_ElementName.IsEmpty() && m_ElementName == (name ? name : "") && m_NestCount <= 0;
}

} // namespace AppEngine
} // namespace Zolva
