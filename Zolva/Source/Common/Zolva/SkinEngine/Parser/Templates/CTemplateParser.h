#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/CoreUtilities/CCharEquals.h"
#include "Zolva/Core/CoreUtilities/CCharStringHash.h"
#include "Zolva/SkinEngine/Parser/Templates/IParsedTemplatesMap.h"

#include <boost/unordered_map.hpp>

#include <deque>

namespace Zolva {
namespace Containers {
class IConstNamedAttributes;
}
namespace Core {
class IMessageLog;
}
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

class CTemplateNode;
class CTemplateRootNode;

// The recorder of the skin parser's preprocessor: stores a stretch of elements as a tree (a TEMPLATE body, a
// REPEAT body, the content of a collection) instead of handing them on, under a template id. The parser feeds it
// the starts and ends inside the recording element; its open-node stack and its count of nested recording
// elements tell which end closes the recording (IsRecordingEnd).
//
// The element name is the element that opens a recording ("TEMPLATE", "REPEAT", or empty); the inner-content
// name marks the place of a template call's children ("TEMPLATE_INNER_CONTENT", or empty for none). Messages go
// to the log, level 0; without a log the recorder reports nothing (and fails nothing). Used by the thread that
// parses.
class CTemplateParser
{
public:
    // The templates by name, owning their root nodes.
    //
    // Stored form: "itemsCount" (int) and each template as the object "item0", "item1", ...: a named pointer,
    // "name" (the id) and "value" (the root node's stored form). Writing stops at the first item that fails.
    // Reading needs "itemsCount"; each item becomes a new root node added under its name; it stops, false, at the
    // first item that cannot be read or added (a name already held).
    class CTemplatesMap : public IParsedTemplatesMap
    {
    public:
        CTemplatesMap();
        ~CTemplatesMap() override;
        CTemplatesMap(const CTemplatesMap&) = delete;
        CTemplatesMap& operator=(const CTemplatesMap&) = delete;

        bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override;
        IParsedTemplate* Find(const char* name) const override;
        IParsedTemplate* Remove(const char* name) override;
        bool DeSerialize(const Zolva::Serialization::IReadDataStream& stream) override;

        // Takes ownership of the node, under a copy of the name; false (the node untouched, still the caller's)
        // when the name is null or already held.
        bool Add(const char* name, CTemplateRootNode* node);
        // Destroys every template.
        void Clear();
        int GetCount() const { return static_cast<int>(m_Templates.size()); }

    private:
        typedef boost::unordered_map<const char*, CTemplateRootNode*, Zolva::CoreUtilities::CCharStringHash,
                                     Zolva::CoreUtilities::CCharEquals>
            Templates;
        Templates m_Templates;
    };

    CTemplateParser(const char* elementName, const char* innerContentName, Zolva::Core::IMessageLog* log);
    virtual ~CTemplateParser();
    CTemplateParser(const CTemplateParser&) = delete;
    CTemplateParser& operator=(const CTemplateParser&) = delete;

    // Starts recording a template named by the "id" attribute, with the other attributes as default arguments.
    // An absent id logs "id attribute missing in template definition.", an id already recorded
    // "'<id>': template already defined." (both Errors, the answer false, nothing recorded until EndTemplate).
    virtual bool BeginTemplate(const Zolva::Containers::IConstNamedAttributes& attributes);
    // Closes the root node; true.
    virtual bool EndTemplate();
    // Records the element under the last open node and opens it. The first inner-content element of a template
    // becomes its placeholder; a second one warns "<inner-content name>: cannot be used multiple times within a
    // TEMPLATE" and is recorded as an ordinary element.
    virtual void RecordStartElement(const char* name, const Zolva::Containers::IConstNamedAttributes& attributes);
    // Closes the last open node; true when the name is the element name.
    virtual bool RecordEndElement(const char* name);
    // A new template of that id, the attributes without "id" as its defaults, open for recording; false (the
    // first one stays) when the id is already recorded.
    virtual bool AddTemplate(const char* id, const Zolva::Containers::IConstNamedAttributes& attributes);

    // Destroys every template and forgets the recording in progress.
    void Clear();
    IParsedTemplatesMap& GetTemplates() { return m_Templates; }
    const CTemplatesMap& GetTemplatesMap() const { return m_Templates; }

    // Elements nested deeper than this inside one recording (the root node counts) are dropped with everything
    // inside them: a recorded tree is replayed, stored and destroyed recursively.
    static const int kMaxRecordedDepth = 256;
    // Whether the template recorded last (or being recorded) lost elements nested too deep. The recorder with a
    // log reports it once per template: "<element name>: elements nested more than 256 deep are not recorded".
    bool HasDroppedElements() const { return m_DroppedElements; }

    // Whether the end of this name closes the recording rather than being recorded: only the root node is open,
    // or it is the end of the element name while no nested one is open.
    bool IsRecordingEnd(const char* name) const;

private:
    CTemplatesMap m_Templates;
    Zolva::Core::IMessageLog* m_pLog;
    std::deque<CTemplateNode*> m_OpenNodes;
    Zolva::Core::CCharString m_ElementName;
    Zolva::Core::CCharString m_InnerContentName;
    bool m_InnerContentSeen;
    int m_NestCount;
    // Levels of elements being dropped (nested too deep), and whether any was.
    int m_DroppedDepth;
    bool m_DroppedElements;
};

} // namespace AppEngine
} // namespace Zolva
