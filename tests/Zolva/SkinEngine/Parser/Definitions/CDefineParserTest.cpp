// The element definitions store and its stored form.

#include "Zolva/SkinEngine/Parser/Definitions/CDefineParser.h"

#include "Zolva/SkinEngine/Parser/SkinParserTestSupport.h"

#include "Zolva/Core/Serialization/StreamTestSupport.h"

#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <string>

using Zolva::AppEngine::CDefineParser;
using Zolva::Containers::CNamedAttributes;
using Zolva::Serialization::CMemDataObject;

namespace {


// Resolving merges a definition into an element without overriding it. The element keeps its own
// image own.png over the definition's k.png, keeps param_id, and gains base_type=KNOB, which the
// definition alone supplies.
TEST(CDefineParser, Resolve_CompletesTheElementsAttributesAndAnswersTheBaseType)
{
    Zolva::CoreUtilities::CMemMessageLog log;
    CDefineParser definitions(&log);
    definitions.AddDefinition("MY_KNOB", SkinParserTest::MakeAttributes({{"base_type", "KNOB"}, {"image", "k.png"}}));
    CNamedAttributes element = SkinParserTest::MakeAttributes({{"image", "own.png"}, {"param_id", "gain"}});
    EXPECT_STREQ("KNOB", definitions.ResolveDefinition("MY_KNOB", element));
    EXPECT_EQ("base_type=KNOB image=own.png param_id=gain", SkinParserTest::AttributesText(element));
    CNamedAttributes other = SkinParserTest::MakeAttributes({{"a", "1"}});
    // KNOB is a base type here but has no definition of its own, so resolving it answers null, as
    // does a null name. In both cases the element's attributes stay a=1.
    EXPECT_EQ(nullptr, definitions.ResolveDefinition("KNOB", other));
    EXPECT_EQ(nullptr, definitions.ResolveDefinition(nullptr, other));
    EXPECT_EQ("a=1", SkinParserTest::AttributesText(other));
    EXPECT_STREQ("KNOB", definitions.GetBaseType("MY_KNOB"));
    // Names are matched with their case, so my_knob does not find MY_KNOB.
    EXPECT_EQ(nullptr, definitions.GetBaseType("my_knob"));
    definitions.RemoveDefinition("MY_KNOB");
    // Removing a name that is already gone does nothing; the record count below shows that it,
    // like the failed lookups above, logs no message.
    definitions.RemoveDefinition("MY_KNOB");
    EXPECT_EQ(nullptr, definitions.GetBaseType("MY_KNOB"));
    EXPECT_EQ(0, log.GetRecordCount());
}

TEST(CDefineParser, WithoutALog_RefusesQuietly)
{
    CDefineParser definitions(nullptr);
    // Two definitions are refused: A names itself as its base type, and B has no base_type.
    definitions.AddDefinition("A", SkinParserTest::MakeAttributes({{"base_type", "A"}}));
    definitions.AddDefinition("B", SkinParserTest::MakeAttributes({{"x", "1"}}));
    definitions.AddDefinition("C", SkinParserTest::MakeAttributes({{"base_type", "X"}}));
    // A name defined again replaces the earlier definition, so C ends with Y and the count is 1,
    // from C alone.
    definitions.AddDefinition("C", SkinParserTest::MakeAttributes({{"base_type", "Y"}}));
    EXPECT_EQ(1, definitions.GetCount());
    EXPECT_STREQ("Y", definitions.GetBaseType("C"));
    definitions.Clear();
    EXPECT_EQ(0, definitions.GetCount());
}

TEST(CDefineParser, StoredForm_ReadsBackEveryDefinitionAndStopsAtTheFirstBadItem)
{
    CDefineParser definitions(nullptr);
    definitions.AddDefinition("MY_KNOB", SkinParserTest::MakeAttributes({{"base_type", "KNOB"}, {"image", "k.png"}}));
    Zolva::Serialization::CXmlDataObject xml("definitions");
    ASSERT_TRUE(definitions.Serialize(xml));
    const std::string text = ZolvaTest::SaveToString(xml);
    EXPECT_NE(std::string::npos,
              text.find("<definitions itemsCount=\"1\"><item0 name=\"MY_KNOB\"><value><namedValues itemCount=\"2\">"
                        "<item0 name=\"base_type\" value=\"KNOB\"/><item1 name=\"image\" value=\"k.png\"/>"
                        "</namedValues></value></item0></definitions>"))
        << text;

    definitions.AddDefinition("SECOND", SkinParserTest::MakeAttributes({{"base_type", "CELL"}}));
    CMemDataObject stored;
    ASSERT_TRUE(definitions.Serialize(stored));
    CDefineParser read(nullptr);
    // KEPT is in the reader before the read, and reading adds to what is held instead of clearing
    // it: KEPT plus the stored MY_KNOB and SECOND makes 3.
    read.AddDefinition("KEPT", SkinParserTest::MakeAttributes({{"base_type", "CELL"}}));
    EXPECT_TRUE(read.DeSerialize(stored));
    EXPECT_EQ(3, read.GetCount());
    EXPECT_STREQ("KNOB", read.GetBaseType("MY_KNOB"));
    EXPECT_STREQ("CELL", read.GetBaseType("SECOND"));
    CNamedAttributes element;
    read.ResolveDefinition("MY_KNOB", element);
    EXPECT_STREQ("k.png", element.GetValue("image"));

    // A huge count: the reading stops at the first missing item.
    stored.WriteInt("itemsCount", 1000000000);
    // The stored object still has just two items under the raised count. Both are kept in the
    // reader although the read answers false, so a failed read can leave it partly filled.
    CDefineParser partial(nullptr);
    EXPECT_FALSE(partial.DeSerialize(stored));
    EXPECT_EQ(2, partial.GetCount());
    // An empty object has no count to read, which is a failure and not an empty store.
    EXPECT_FALSE(partial.DeSerialize(CMemDataObject()));
}

} // namespace
