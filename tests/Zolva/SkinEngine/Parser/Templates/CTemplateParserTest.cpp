// The recorder of templates and the replay and stored form of what it records.

#include "Zolva/SkinEngine/Parser/Templates/CTemplateParser.h"

#include "Zolva/SkinEngine/Parser/SkinParserTestSupport.h"

#include "Zolva/Core/Serialization/StreamTestSupport.h"

#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/NamedAttributes/CSerializableNamedAttributes.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"
#include "Zolva/SkinEngine/Parser/IParserElementHandler.h"
#include "Zolva/SkinEngine/Parser/Templates/CTemplateRootNode.h"
#include "Zolva/SkinEngine/Parser/Templates/IParsedTemplate.h"
#include "Zolva/SkinEngine/Parser/Templates/IParsedTemplateInstance.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Zolva::AppEngine::CTemplateParser;
using Zolva::AppEngine::CTemplateRootNode;
using Zolva::AppEngine::IParsedTemplate;
using Zolva::AppEngine::IParsedTemplateInstance;
using Zolva::AppEngine::IParserElementHandler;
using Zolva::Containers::CNamedAttributes;
using Zolva::Containers::IConstNamedAttributes;
using Zolva::Serialization::CMemDataObject;
using SkinParserTest::Events;

namespace {

// A sink that writes down what it is handed: "+NAME a=1" and "-NAME".
class CRecordingSink : public IParserElementHandler
{
public:
    // Answers true, so the replay is not refused by the sink; a false run in these tests therefore
    // comes from the template itself.
    bool StartElement(const char* name, const IConstNamedAttributes& attributes) override
    {
        const std::string text = SkinParserTest::AttributesText(attributes);
        m_Events.push_back(std::string("+") + name + (text.empty() ? "" : " " + text));
        return true;
    }
    bool EndElement(const char* name) override
    {
        m_Events.push_back(std::string("-") + name);
        return true;
    }

    Events m_Events;
};


class CTemplateParserTest : public ::testing::Test
{
protected:
    // The first name is the element that brackets a definition, the second the placeholder at
    // which a replay stops.
    CTemplateParserTest() : m_Recorder("TEMPLATE", "TEMPLATE_INNER_CONTENT", &m_Log) {}

    // Records T (default d='1'): <A v='$d$'/><CELL x='$x$'><TEMPLATE_INNER_CONTENT/></CELL><B/>.
    void RecordFrame()
    {
        // The id attribute names the template and d becomes a default for $d$. The stored form
        // further down lists d as the template's one attribute, without id.
        ASSERT_TRUE(m_Recorder.BeginTemplate(SkinParserTest::MakeAttributes({{"id", "T"}, {"d", "1"}})));
        m_Recorder.RecordStartElement("A", SkinParserTest::MakeAttributes({{"v", "$d$"}}));
        m_Recorder.RecordEndElement("A");
        m_Recorder.RecordStartElement("CELL", SkinParserTest::MakeAttributes({{"x", "$x$"}}));
        m_Recorder.RecordStartElement("TEMPLATE_INNER_CONTENT", SkinParserTest::MakeAttributes({}));
        m_Recorder.RecordEndElement("TEMPLATE_INNER_CONTENT");
        m_Recorder.RecordEndElement("CELL");
        m_Recorder.RecordStartElement("B", SkinParserTest::MakeAttributes({}));
        m_Recorder.RecordEndElement("B");
        // The end is asked about before it is recorded: when the answer is true, EndTemplate
        // closes the definition and no RecordEndElement is called for the outer element.
        EXPECT_TRUE(m_Recorder.IsRecordingEnd("TEMPLATE"));
        EXPECT_TRUE(m_Recorder.EndTemplate());
    }

    Zolva::CoreUtilities::CMemMessageLog m_Log;
    CTemplateParser m_Recorder;
    CRecordingSink m_Sink;
};

TEST_F(CTemplateParserTest, Instance_StopsAtThePlaceholderAndGoesOnFromThereWithItsArguments)
{
    RecordFrame();
    IParsedTemplate* frame = m_Recorder.GetTemplates().Find("T");
    ASSERT_TRUE(frame);
    {
        // The inner scope destroys the instance at its end, so that the count seen after it can
        // fall from 1 back to 0.
        const std::unique_ptr<IParsedTemplateInstance> instance(
            frame->Instantiate(SkinParserTest::MakeAttributes({{"x", "given"}}), &m_Sink));
        EXPECT_EQ(1, frame->GetInstanceCount());
        // False means that the run stopped at the placeholder. CELL has been started but not
        // ended, which leaves room for the caller's inner content; the next Run continues with
        // -CELL and answers true at the end of the template.
        EXPECT_FALSE(instance->Run());
        EXPECT_EQ((Events{"+A v=1", "-A", "+CELL x=given"}), m_Sink.m_Events);
        char* text = nullptr;
        // d comes from the template's default and x from the instance's arguments, while y is
        // known to neither and stays as written. The caller receives the text in an array it must
        // free with delete[].
        instance->ExpandVariables("$d$-$x$-$y$", &text);
        EXPECT_STREQ("1-given-$y$", text);
        delete[] text;
        EXPECT_TRUE(instance->Run());
        EXPECT_EQ((Events{"+A v=1", "-A", "+CELL x=given", "-CELL", "+B", "-B"}), m_Sink.m_Events);
    }
    EXPECT_EQ(0, frame->GetInstanceCount());
    // An instance destroyed while stopped lowers the count too.
    IParsedTemplateInstance* stopped = frame->Instantiate(SkinParserTest::MakeAttributes({{"d", "2"}}), &m_Sink);
    EXPECT_FALSE(stopped->Run());
    delete stopped;
    EXPECT_EQ(0, frame->GetInstanceCount());
}

TEST_F(CTemplateParserTest, Definition_NeedsAnIdOnceAndReportsOnlyWithALog)
{
    // A definition without an id is refused, and a new one may begin straight after it with no
    // EndTemplate between, as RecordFrame does.
    EXPECT_FALSE(m_Recorder.BeginTemplate(SkinParserTest::MakeAttributes({{"d", "1"}})));
    RecordFrame();
    EXPECT_FALSE(m_Recorder.BeginTemplate(SkinParserTest::MakeAttributes({{"id", "T"}})));
    // Nothing is recorded until the end of a refused definition.
    m_Recorder.RecordStartElement("X", SkinParserTest::MakeAttributes({}));
    // The recorder is still inside the refused definition: it ignores X and waits for the TEMPLATE
    // end, so that the body of a refused template is passed over whole.
    EXPECT_FALSE(m_Recorder.IsRecordingEnd("X"));
    m_Recorder.RecordEndElement("X");
    EXPECT_TRUE(m_Recorder.IsRecordingEnd("TEMPLATE"));
    m_Recorder.EndTemplate();
    ASSERT_EQ(2, m_Log.GetRecordCount());
    EXPECT_STREQ("id attribute missing in template definition.", m_Log.GetRecord(0).m_Text.GetString());
    EXPECT_STREQ("'T': template already defined.", m_Log.GetRecord(1).m_Text.GetString());

    // Without a log BeginTemplate answers true even for a missing or repeated id, so its result
    // does not tell whether a template is recorded. The map does: three calls leave the one
    // template S.
    CTemplateParser silent("TEMPLATE", "TEMPLATE_INNER_CONTENT", nullptr);
    EXPECT_TRUE(silent.BeginTemplate(SkinParserTest::MakeAttributes({})));
    EXPECT_TRUE(silent.BeginTemplate(SkinParserTest::MakeAttributes({{"id", "S"}})));
    silent.EndTemplate();
    EXPECT_TRUE(silent.BeginTemplate(SkinParserTest::MakeAttributes({{"id", "S"}})));
    EXPECT_EQ(1, silent.GetTemplatesMap().GetCount());
}

TEST_F(CTemplateParserTest, NestedRecordingElement_IsRecordedWithItsPlaceholderAndEndsOnlyAtTheOuterEnd)
{
    ASSERT_TRUE(m_Recorder.BeginTemplate(SkinParserTest::MakeAttributes({{"id", "OUTER"}})));
    m_Recorder.RecordStartElement("TEMPLATE", SkinParserTest::MakeAttributes({{"id", "INNER"}}));
    m_Recorder.RecordStartElement("TEMPLATE_INNER_CONTENT", SkinParserTest::MakeAttributes({}));
    m_Recorder.RecordEndElement("TEMPLATE_INNER_CONTENT");
    // The inner TEMPLATE is still open, so its end belongs to the recorded content and goes to
    // RecordEndElement. At the next check nothing is open below OUTER, and the same name ends the
    // recording.
    EXPECT_FALSE(m_Recorder.IsRecordingEnd("TEMPLATE"));
    EXPECT_TRUE(m_Recorder.RecordEndElement("TEMPLATE"));
    // The inner template's placeholder is not the outer one's.
    m_Recorder.RecordStartElement("TEMPLATE_INNER_CONTENT", SkinParserTest::MakeAttributes({}));
    m_Recorder.RecordEndElement("TEMPLATE_INNER_CONTENT");
    EXPECT_TRUE(m_Recorder.IsRecordingEnd("TEMPLATE"));
    m_Recorder.EndTemplate();
    EXPECT_TRUE(m_Log.GetRecordCount() == 0);

    const std::unique_ptr<IParsedTemplateInstance> instance(
        m_Recorder.GetTemplates().Find("OUTER")->Instantiate(SkinParserTest::MakeAttributes({}), &m_Sink));
    // The run passes over the inner placeholder, handing it to the sink as a plain element, and
    // stops at the one directly in OUTER. Nothing is recorded after that one, so the second Run
    // finishes the template and answers true.
    EXPECT_FALSE(instance->Run());
    EXPECT_EQ((Events{"+TEMPLATE id=INNER", "+TEMPLATE_INNER_CONTENT", "-TEMPLATE_INNER_CONTENT", "-TEMPLATE"}),
              m_Sink.m_Events);
    EXPECT_TRUE(instance->Run());
}

TEST_F(CTemplateParserTest, Remove_HandsTheTemplateOverAndClearForgetsEverything)
{
    RecordFrame();
    // Remove gives the template to the caller, who must delete it, here through the unique_ptr.
    std::unique_ptr<IParsedTemplate> removed(m_Recorder.GetTemplates().Remove("T"));
    EXPECT_TRUE(removed);
    EXPECT_EQ(nullptr, m_Recorder.GetTemplates().Find("T"));
    EXPECT_EQ(nullptr, m_Recorder.GetTemplates().Remove("T"));
    // T can be recorded again once it is removed, and again after Clear; a name still taken would
    // fail in RecordFrame and leave a message in the log.
    RecordFrame();
    m_Recorder.Clear();
    EXPECT_EQ(0, m_Recorder.GetTemplatesMap().GetCount());
    RecordFrame();
    EXPECT_TRUE(m_Log.GetRecordCount() == 0);
}

TEST_F(CTemplateParserTest, StoredMap_ReadsBackTemplatesThatReplayAlikeWithThePlaceholderAsAnOrdinaryElement)
{
    RecordFrame();
    CMemDataObject stored;
    ASSERT_TRUE(m_Recorder.GetTemplates().Serialize(stored));
    Zolva::Serialization::CXmlDataObject xml("templates");
    ASSERT_TRUE(m_Recorder.GetTemplates().Serialize(xml));
    const std::string text = ZolvaTest::SaveToString(xml);
    // T has three direct children: A, CELL and B. CELL's single child is the placeholder, stored
    // as an element like the others.
    EXPECT_NE(std::string::npos,
              text.find("<templates itemsCount=\"1\"><item0 name=\"T\"><value name=\"T\" childrenCount=\"3\">"
                        "<attributes><namedValues itemCount=\"1\"><item0 name=\"d\" value=\"1\"/></namedValues>"
                        "</attributes><child0 name=\"A\" childrenCount=\"0\"><attributes><namedValues "
                        "itemCount=\"1\"><item0 name=\"v\" value=\"$d$\"/></namedValues></attributes></child0>"
                        "<child1 name=\"CELL\" childrenCount=\"1\">"))
        << text;

    CTemplateParser::CTemplatesMap read;
    ASSERT_TRUE(read.DeSerialize(stored));
    ASSERT_EQ(1, read.GetCount());
    const std::unique_ptr<IParsedTemplateInstance> instance(
        read.Find("T")->Instantiate(SkinParserTest::MakeAttributes({{"x", "y"}}), &m_Sink));
    // The map read back was given no placeholder name, so the element is handed to the sink and
    // one Run goes through to the end. An x argument still replaces $x$.
    EXPECT_TRUE(instance->Run());
    EXPECT_EQ((Events{"+A v=1", "-A", "+CELL x=y", "+TEMPLATE_INNER_CONTENT", "-TEMPLATE_INNER_CONTENT", "-CELL",
                      "+B", "-B"}),
              m_Sink.m_Events);
}

TEST_F(CTemplateParserTest, BadStoredForms_StopAtTheFirstItemOrChildThatCannotBeRead)
{
    RecordFrame();
    CTemplateParser::CTemplatesMap read;
    EXPECT_FALSE(read.DeSerialize(CMemDataObject()));

    // A huge count with one readable item: the reading stops after it.
    CMemDataObject stored;
    ASSERT_TRUE(m_Recorder.GetTemplates().Serialize(stored));
    stored.WriteInt("itemsCount", 1000000000);
    EXPECT_FALSE(read.DeSerialize(stored));
    // The false result does not undo what was read: T stays in the map.
    EXPECT_EQ(1, read.GetCount());
    // The same name again is not added.
    stored.WriteInt("itemsCount", 1);
    // T is already there from the failed read, so a stored form that is valid by itself is refused
    // as a duplicate.
    EXPECT_FALSE(read.DeSerialize(stored));
    EXPECT_EQ(1, read.GetCount());

    CTemplateRootNode node;
    CMemDataObject nodeStream;
    nodeStream.WriteString("name", "N");
    CNamedAttributes none;
    nodeStream.WriteObject("attributes", Zolva::Serialization::CSerializableNamedAttributes(&none));
    nodeStream.WriteInt("childrenCount", 1000000000);
    // No child0 was written, so the announced billion children end at the first lookup and the
    // node holds none.
    EXPECT_FALSE(node.DeSerialize(nodeStream));
    EXPECT_EQ(0, node.GetChildCount());
    // A negative count reads as no children and is not an error; the name and attributes are the
    // same ones as before.
    nodeStream.WriteInt("childrenCount", -3);
    EXPECT_TRUE(node.DeSerialize(nodeStream));
    EXPECT_STREQ("N", node.GetName());
}

} // namespace
