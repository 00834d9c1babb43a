/*
 * Keeps a recorded element as a tree node that can be written to a stream, read back and replayed.
 * Serialize and DeSerialize mirror each other key for key and recurse through the children, so a
 * key changed in one must change in the other. Replaying is left to a CParsedTemplateNodeInstance,
 * which is given a pointer to the node, so the node has to outlive an instance that is still
 * pending.
 */
#include "Zolva/SkinEngine/Parser/Templates/CTemplateNode.h"

#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Core/Serialization/NamedAttributes/CSerializableNamedAttributes.h"
#include "Zolva/Core/Serialization/ReadTextInto.h"
#include "Zolva/SkinEngine/Parser/IndexedKey.h"
#include "Zolva/SkinEngine/Parser/Templates/CParsedTemplateNodeInstance.h"

#include <memory>

namespace Zolva {
namespace AppEngine {

using Zolva::Core::CCharString;

CTemplateNode::CTemplateNode() {}

CTemplateNode::CTemplateNode(const char* name, const Zolva::Containers::IConstNamedAttributes& attributes)
    : m_Name(name), m_Attributes(attributes)
{
}

CTemplateNode::~CTemplateNode()
{
    for (CTemplateNode* child : m_Children)
        delete child;
}

bool CTemplateNode::Serialize(Zolva::Serialization::IWriteDataStream& stream) const
{
    const bool nameWritten = stream.WriteString("name", m_Name.GetString());
    // The wrapper takes a mutable pointer because DeSerialize fills a set through the same class;
    // the cast serves a const method that only writes the set out.
    const Zolva::Serialization::CSerializableNamedAttributes attributes(
        const_cast<Zolva::Containers::CNamedAttributes*>(&m_Attributes));
    const bool attributesWritten = stream.WriteObject("attributes", attributes);
    const bool countWritten = stream.WriteInt("childrenCount", GetChildCount());
    for (int index = 0; index < GetChildCount(); ++index)
        stream.WriteObject(IndexedKey("child", index).GetString(), *m_Children[static_cast<size_t>(index)]);
    return nameWritten && attributesWritten && countWritten;
}

CParsedTemplateNodeInstance* CTemplateNode::CreateInstance(const Zolva::Containers::IConstNamedAttributes& arguments,
                                                           IParserElementHandler* sink)
{
    CParsedTemplateNodeInstance* instance = new CParsedTemplateNodeInstance(this, sink);
    // True from Run means that the replay reached its end, so nothing is left to resume and the
    // instance goes at once.
    if (instance->Run(arguments))
    {
        delete instance;
        return nullptr;
    }
    return instance;
}

bool CTemplateNode::DeSerialize(const Zolva::Serialization::IReadDataStream& stream)
{
    const bool nameRead = Zolva::Serialization::ReadTextInto(stream, "name", m_Name);
    Zolva::Serialization::CSerializableNamedAttributes attributes(&m_Attributes);
    const bool attributesRead = stream.ReadObject("attributes", attributes);
    int count = 0;
    const bool countRead = stream.ReadInt("childrenCount", count);
    if (!(nameRead && attributesRead && countRead))
        return false;
    for (int index = 0; index < count; ++index)
    {
        // The child stays with the unique_ptr until it is read whole: a failed read destroys it,
        // while the children added before it remain in the node.
        std::unique_ptr<CTemplateNode> child(new CTemplateNode);
        if (!stream.ReadObject(IndexedKey("child", index).GetString(), *child))
            return false;
        m_Children.push_back(child.release());
    }
    return true;
}

} // namespace AppEngine
} // namespace Zolva
