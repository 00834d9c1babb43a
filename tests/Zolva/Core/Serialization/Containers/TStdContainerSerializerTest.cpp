/*
 * Checks the XML that the container serializer produces: a count attribute named after the item
 * key, then one child element per item, numbered from 0. The results are compared as fragments of
 * the saved text, so the rest of the document does not matter. A last case makes an item
 * unwritable and checks that the count is kept.
 */
#include "Zolva/Core/Serialization/StreamTestSupport.h"

#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"
#include "Zolva/Core/Serialization/TSerializableNamedValue.h"
#include "Zolva/Core/Serialization/Containers/TStdContainerSerializer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <list>
#include <string>

using namespace Zolva::Serialization;
using ZolvaTest::SaveToString;

namespace {

typedef std::list<TSerializableNamedValue<int>> List;

} // namespace

TEST(TStdContainerSerializer, WritesTheCountAndOneObjectPerItem)
{
    List list;
    list.push_back(TSerializableNamedValue<int>("a", 1));
    list.push_back(TSerializableNamedValue<int>("b", 2));
    CXmlDataObject xml("root");
    ASSERT_TRUE(xml.WriteObject("list", TStdContainerSerializer<List>(list, "p")));
    EXPECT_NE(std::string::npos,
              SaveToString(xml).find("<list pCount=\"2\"><p0 name=\"a\" value=\"1\"/><p1 name=\"b\" value=\"2\"/></list>"))
        << SaveToString(xml);

    CXmlDataObject empty("root");
    // The temporary list lives until the end of the full expression, so it is still there while
    // WriteObject runs.
    ASSERT_TRUE(empty.WriteObject("list", TStdContainerSerializer<List>(List(), "item")));
    EXPECT_NE(std::string::npos, SaveToString(empty).find("<list itemCount=\"0\"/>")) << SaveToString(empty);
}

TEST(TStdContainerSerializer, AFailedWrite_MakesTheResultFalseAndTheOthersStillHappen)
{
    List list;
    list.push_back(TSerializableNamedValue<int>("a", 1));
    CXmlDataObject xml("root");
    // "0" is no XML name, so the item cannot be written; the count can.
    EXPECT_FALSE(xml.WriteObject("list", TStdContainerSerializer<List>(list, "")));
    // With an empty item key the count key is just "Count". The list element stays in the document
    // although the write answered false.
    EXPECT_NE(std::string::npos, SaveToString(xml).find("<list Count=\"1\"/>")) << SaveToString(xml);
}
