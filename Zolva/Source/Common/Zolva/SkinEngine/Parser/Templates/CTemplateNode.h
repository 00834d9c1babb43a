#pragma once

#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Serialization/ISerializable.h"

#include <vector>

namespace Zolva {
namespace AppEngine {

class CParsedTemplateNodeInstance;
class IParserElementHandler;

// One recorded element: its name, a copy of its attributes as they were recorded and its recorded children (owned,
// in document order).
//
// Stored form: "name" (string), "attributes" (the attribute set's stored form), "childrenCount" (int) and each child
// as the object "child0", "child1", ... Reading appends the children read to the node's own; it stops at the first
// child that cannot be read (so a large stored count cannot run on).
class CTemplateNode : public virtual Zolva::Serialization::ISerializable
{
public:
    CTemplateNode();
    CTemplateNode(const char* name, const Zolva::Containers::IConstNamedAttributes& attributes);
    ~CTemplateNode() override;
    CTemplateNode(const CTemplateNode&) = delete;
    CTemplateNode& operator=(const CTemplateNode&) = delete;

    // True when "name", "attributes" and "childrenCount" were written; the children's results do not count.
    bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override;
    // Replays this node into the sink with the arguments: its start, its children, its end. Null when the replay
    // finished; otherwise the pending instance (owned by the caller), stopped at an inner-content placeholder.
    virtual CParsedTemplateNodeInstance* CreateInstance(const Zolva::Containers::IConstNamedAttributes& arguments,
                                                        IParserElementHandler* sink);
    // True when every key and every child was read.
    bool DeSerialize(const Zolva::Serialization::IReadDataStream& stream) override;

    const char* GetName() const { return m_Name.GetString(); }
    const Zolva::Containers::CNamedAttributes& GetAttributes() const { return m_Attributes; }
    Zolva::Containers::CNamedAttributes& GetAttributes() { return m_Attributes; }
    // Takes ownership of the child.
    void AddChild(CTemplateNode* child) { m_Children.push_back(child); }
    int GetChildCount() const { return static_cast<int>(m_Children.size()); }
    CTemplateNode* GetChild(int index) const { return m_Children[static_cast<size_t>(index)]; }

protected:
    Zolva::Core::CCharString m_Name;
    Zolva::Containers::CNamedAttributes m_Attributes;
    std::vector<CTemplateNode*> m_Children;
};

} // namespace AppEngine
} // namespace Zolva
