/*
 * Takes a model's state through its whole cycle: the values of a dictionary's objects are captured
 * into sorted lists of named items, written to XML or undo streams, read back and applied to the
 * objects. A fixture supplies objects of each kind with known values and defaults, and many checks
 * compare the XML text of two states or the names in a list. Applying is either complete, which
 * resets objects the state lacks, or incremental, which keeps them. Objects must be in the
 * dictionary before a capture or an apply, because both find them there by id.
 */
#include "Zolva/SkinEngine/State/CModelState.h"

#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Core/Runtime/TStaticFactory.h"
#include "Zolva/Core/Serialization/Memory/CIncrementalMemDataObject.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"
#include "Zolva/DataModel/ICollection.h"
#include "Zolva/Math/Functions/CConstantBinaryFunction.h"
#include "Zolva/Math/Functions/CConstantFunction.h"
#include "Zolva/SkinEngine/Model/SkinModelTestSupport.h"
#include "Zolva/SkinEngine/Objects/CDynamicObjectsDictionary.h"
#include "Zolva/SkinEngine/Objects/CObjectsGroup.h"
#include "Zolva/SkinEngine/Objects/ModelObjectTestSupport.h"
#include "Zolva/SkinEngine/Objects/NumberPropertyValue.h"
#include "Zolva/SkinEngine/State/ModelStateTestSupport.h"

#include "Support/IncrementalReadStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>


namespace {

using Zolva::AppEngine::CModelState;
using Zolva::Serialization::CIncrementalMemDataObject;
using Zolva::Serialization::CXmlDataObject;
using Zolva::Serialization::IWriteDataStream;
using ZolvaTest::CNumberPropertyValue;
using ZolvaTest::CWrittenBy;
namespace Objects = Zolva::DataModel::Objects;

// The names of a list's items, in order, separated by spaces.
template <class List>
std::string NamesOf(const List& items)
{
    std::string names;
    for (const auto& item : items)
    {
        if (!names.empty())
            names += " ";
        // A null name text is added as an empty one, since appending a null pointer to a
        // std::string is undefined.
        names += item.GetName().GetString() ? item.GetName().GetString() : "";
    }
    return names;
}

// A collection that takes at most `limit` items.
class CLimitedCollection : public ZolvaTest::CTestCollection
{
public:
    explicit CLimitedCollection(int limit) : m_Limit(limit) {}
    void SetCount(int count) override
    {
        ++m_SetCalls;
        CTestCollection::SetCount(count < m_Limit ? count : m_Limit);
    }
    int m_SetCalls = 0;

private:
    int m_Limit;
};

// A collection that empties its partner whenever its own count is set.
class CEmptyingCollection : public ZolvaTest::CTestCollection
{
public:
    void SetCount(int count) override
    {
        ++m_SetCalls;
        CTestCollection::SetCount(count);
        // The partner is emptied through the base class's SetCount, named explicitly: the call
        // does not count in the partner's m_SetCalls and cannot come back here, so two partners do
        // not recurse into each other.
        if (m_pPartner && m_pPartner->GetCount() != 0)
            m_pPartner->CTestCollection::SetCount(0);
    }
    CEmptyingCollection* m_pPartner = nullptr;
    int m_SetCalls = 0;
};

std::unique_ptr<Zolva::Runtime::CDynamicObject> WrapCollection(Zolva::DataModel::ICollection& collection)
{
    std::unique_ptr<Zolva::Runtime::CDynamicObject> wrapper(new Zolva::Runtime::CDynamicObject(2));
    // The same collection is offered under its writable and its read-only interface, so code that
    // asks for either finds it.
    ZolvaTest::AddModelFace<Zolva::DataModel::ICollection>(*wrapper, &collection);
    ZolvaTest::AddModelFace<Zolva::DataModel::IConstCollection>(*wrapper, &collection);
    return wrapper;
}

int NumberOf(const Objects::IDynamicPropertyValue* value)
{
    // Null, an object without this class and a failed cast all end at -1000, a number no test here
    // uses as a value, so that a missing value cannot pass for a real one.
    const Zolva::Runtime::IDynamicObject* object = value ? value->GetObject(CNumberPropertyValue::ClassId) : nullptr;
    const auto* number = dynamic_cast<const CNumberPropertyValue*>(object);
    return number ? number->GetNumber() : -1000;
}

// The persistent objects of a model: three parameters, a string, a curve, a surface, a custom property, a
// read-only custom property, a collection and a group with a parameter and a string. Every object holds a value
// that differs from its descriptor's default.
class CModelStateTest : public ::testing::Test
{
protected:
    CModelStateTest() : dictionary(&log)
    {
        const char* const paramIds[] = {"a", "b", "c"};
        for (int i = 0; i < 3; ++i)
        {
            // Defaults are 1, 2 and 3 and values 4, 5 and 6 for a, b and c, so a test can tell
            // from the number alone whether a parameter was kept, reset or restored.
            SetUpParam(params[i], i + 1.0, i + 4.0);
            Add(paramIds[i], ZolvaTest::WrapParam(params[i]));
        }
        text.GetStringInfo().SetDefaultValue("default");
        text.SetValue("hello");
        Add("text", ZolvaTest::WrapString(text));
        curve.GetCurveInfo().SetDefaultCurve(Zolva::Math::CConstantFunction(-1.0));
        curve.SetValue(Zolva::Math::CConstantFunction(3.0));
        Add("curve", ZolvaTest::WrapCurve(curve));
        surface.GetSurfaceInfo().SetDefaultSurface(Zolva::Math::CConstantBinaryFunction(-2.0));
        surface.SetValue(Zolva::Math::CConstantBinaryFunction(4.0));
        Add("surface", ZolvaTest::WrapSurface(surface));
        property.GetCustomPropertyInfo().SetDefaultValue(CNumberPropertyValue(-3));
        property.SetValue(CNumberPropertyValue(5));
        Add("property", ZolvaTest::WrapCustomProperty(property));
        // fixed is an ordinary capture property that is wrapped with its const interface alone.
        // The fixture can set it directly, but code that goes through the dictionary can read it
        // and not write it.
        fixed.GetCustomPropertyInfo().SetDefaultValue(CNumberPropertyValue(-8));
        fixed.SetValue(CNumberPropertyValue(8));
        Add("fixed", ZolvaTest::WrapReadOnly<Objects::IConstCaptureCustomProperty>(fixed));
        collection.SetCount(1);
        Add("list", WrapCollection(collection));

        SetUpParam(gain, 0.0, 9.0);
        label.GetStringInfo().SetDefaultValue("none");
        label.SetValue("tag");
        // gain and label are kept in wrappers like the rest but put into the group and not into
        // the dictionary, so a state reaches them through the group alone.
        wrappers.push_back(ZolvaTest::WrapParam(gain));
        group.AddObject("gain", wrappers.back().get());
        wrappers.push_back(ZolvaTest::WrapString(label));
        group.AddObject("label", wrappers.back().get());
        Add("group", ZolvaTest::WrapGroup(group));
    }

    static void SetUpParam(Objects::CCaptureParam& param, double defaultValue, double value)
    {
        param.GetParamInfo().SetMin(-10.0);
        param.GetParamInfo().SetMax(10.0);
        param.GetParamInfo().SetDefaultValue(defaultValue);
        param.SetValue(value);
    }

    void Add(const char* id, std::unique_ptr<Zolva::Runtime::CDynamicObject> wrapper)
    {
        // The vector owns the wrapper and the dictionary gets the plain pointer. Growth of the
        // vector moves the unique_ptr and not the wrapper, so pointers handed out earlier stay
        // valid.
        wrappers.push_back(std::move(wrapper));
        dictionary.Add(id, wrappers.back().get(), false);
    }

    // Every value of the fixture changed away from what it holds now.
    void ChangeEveryValue()
    {
        for (Objects::CCaptureParam& param : params)
            param.SetValue(-5.0);
        text.SetValue("changed");
        curve.SetValue(Zolva::Math::CConstantFunction(7.0));
        surface.SetValue(Zolva::Math::CConstantBinaryFunction(7.0));
        property.SetValue(CNumberPropertyValue(7));
        gain.SetValue(-7.0);
        label.SetValue("changed");
        collection.SetCount(4);
    }

    void ExpectFixtureValues()
    {
        EXPECT_EQ(4.0, params[0].GetValue());
        EXPECT_EQ(5.0, params[1].GetValue());
        EXPECT_EQ(6.0, params[2].GetValue());
        EXPECT_STREQ("hello", text.GetValue());
        EXPECT_EQ(3.0, curve.GetValue().GetValue(0.5));
        EXPECT_EQ(4.0, surface.GetValue().GetValue(0.5, 0.5));
        EXPECT_EQ(5, NumberOf(&property.GetValue()));
        EXPECT_EQ(9.0, gain.GetValue());
        EXPECT_STREQ("tag", label.GetValue());
        EXPECT_EQ(1, collection.GetCount());
    }

    Zolva::CoreUtilities::CMemMessageLog log;
    Objects::CCaptureParam params[3];
    Objects::CCaptureString text;
    Objects::CCaptureCurve curve;
    Objects::CCaptureSurface surface;
    Objects::CCaptureCustomProperty property;
    Objects::CCaptureCustomProperty fixed;
    ZolvaTest::CTestCollection collection;
    Objects::CCaptureParam gain;
    Objects::CCaptureString label;
    // Declared after the objects and before the group and the dictionary. Members are destroyed in
    // reverse order, so the dictionary and the group go first, then the wrappers they point to,
    // then the wrapped objects.
    std::vector<std::unique_ptr<Zolva::Runtime::CDynamicObject>> wrappers;
    Zolva::AppEngine::CObjectsGroup group;
    Zolva::AppEngine::CDynamicObjectsDictionary dictionary;
};

// ---- Stored form ---------------------------------------------------------------------------------------------

TEST(CModelState, WritesVersionFourAndEveryListWithItsCountAlsoWhenEmpty)
{
    const CModelState state;
    // Empty lists are written with a count of 0, which lets a reader tell an empty list from a
    // missing one. Count keys such as sCount repeat between lists, but each stands inside its own
    // list's element.
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><root version=\"4\"><params pCount=\"0\"/>"
              "<curves cCount=\"0\"/><surfaces sCount=\"0\"/><strings sCount=\"0\"/>"
              "<collectionCounts cCount=\"0\"/><properties pCount=\"0\"/><groups gCount=\"0\"/></root>",
              ZolvaTest::XmlTextOf(state));
}

TEST(CModelState, ItemsAreSortedByNameStablyAndWrittenInThatOrder)
{
    CModelState state;
    state.GetParams().push_back(CModelState::ParamItem("b", 2.0));
    state.GetParams().push_back(CModelState::ParamItem("a", 1.0));
    state.GetParams().push_back(CModelState::ParamItem("c", 3.0));
    // The second a arrives last with the value 4 and must end behind the first one with 1, giving
    // p0=1 and p1=4 below.
    state.GetParams().push_back(CModelState::ParamItem("a", 4.0));
    state.Sort();
    EXPECT_EQ("a a b c", NamesOf(state.GetParams()));
    EXPECT_EQ(1.0, state.GetParams().front().GetValue()); // equal names keep their order
    const std::string text = ZolvaTest::XmlTextOf(state);
    EXPECT_NE(std::string::npos, text.find("<params pCount=\"4\"><p0 name=\"a\" value=\"1\"/>"
                                           "<p1 name=\"a\" value=\"4\"/><p2 name=\"b\" value=\"2\"/>"
                                           "<p3 name=\"c\" value=\"3\"/></params>"))
        << text;
}

TEST_F(CModelStateTest, CapturesEveryKindUnderItsIdSortedByName)
{
    CModelState state;
    state.Capture(dictionary);
    EXPECT_EQ("a b c", NamesOf(state.GetParams()));
    EXPECT_EQ(5.0, std::next(state.GetParams().begin())->GetValue());
    EXPECT_EQ("curve", NamesOf(state.GetCurves()));
    EXPECT_EQ(3.0, state.GetCurves().front().GetValue()->GetValue(0.0));
    EXPECT_NE(&curve.GetValue(), state.GetCurves().front().GetValue()); // a clone
    EXPECT_EQ("surface", NamesOf(state.GetSurfaces()));
    EXPECT_EQ("text", NamesOf(state.GetStrings()));
    EXPECT_STREQ("hello", state.GetStrings().front().GetValue().GetString());
    // Read-only custom properties are captured too (but not applied, see below).
    EXPECT_EQ("fixed property", NamesOf(state.GetProperties()));
    // property entered the dictionary before fixed, so this order comes from sorting. The number 8
    // is the value of fixed, not its default of -8.
    EXPECT_EQ(8, NumberOf(state.GetProperties().front().GetValue()));
    // A collection is stored as its count alone, under its id with .count appended; applying has
    // to take that ending off again to find the object.
    EXPECT_EQ("list.count", NamesOf(state.GetCollectionCounts()));
    EXPECT_EQ(1, state.GetCollectionCounts().front().GetValue());
    ASSERT_EQ("group", NamesOf(state.GetGroups()));
    // Members are stored in a state of their own under their keys within the group, so the item is
    // gain and carries no group prefix.
    const CModelState& members = state.GetGroups().front().GetValue();
    EXPECT_EQ("gain", NamesOf(members.GetParams()));
    EXPECT_EQ(9.0, members.GetParams().front().GetValue());
    EXPECT_EQ("label", NamesOf(members.GetStrings()));
    EXPECT_TRUE(members.GetGroups().empty());
}

TEST_F(CModelStateTest, CapturingTwiceGivesTheContentOfOneCapture)
{
    CModelState once;
    once.Capture(dictionary);
    CModelState twice;
    twice.Capture(dictionary);
    // The second capture replaces the lists of the first. If it appended, each name would occur
    // twice and the group list would hold 2 items.
    twice.Capture(dictionary);
    EXPECT_EQ(1u, twice.GetGroups().size());
    EXPECT_EQ(ZolvaTest::XmlTextOf(once), ZolvaTest::XmlTextOf(twice));
}

TEST_F(CModelStateTest, WrittenAndReadBackGivesTheSameStateOnXmlAndOnUndoStates)
{
    CModelState captured;
    captured.Capture(dictionary);
    const std::string expected = ZolvaTest::XmlTextOf(captured);

    CXmlDataObject xml("other");
    ASSERT_TRUE(ZolvaTest::ParseXml(xml, expected));
    CModelState fromXml;
    EXPECT_TRUE(fromXml.DeSerialize(xml));
    EXPECT_EQ(expected, ZolvaTest::XmlTextOf(fromXml));

    CIncrementalMemDataObject undo(nullptr, false, nullptr);
    ASSERT_TRUE(captured.Serialize(undo));
    CModelState fromUndo;
    EXPECT_TRUE(fromUndo.DeSerialize(undo));
    EXPECT_EQ(expected, ZolvaTest::XmlTextOf(fromUndo));
}

// Which lists a read takes, by the stored version. The stored state has one item named "new" in each list; the
// state read into holds one item named "old" in each.
TEST(CModelState, TheVersionDecidesWhichListsAreRead)
{
    CModelState stored;
    stored.GetParams().push_back(CModelState::ParamItem("new", 1.0));
    stored.GetCurves().push_back(CModelState::CurveItem("new", new Zolva::Math::CConstantFunction(1.0)));
    stored.GetSurfaces().push_back(CModelState::SurfaceItem("new", nullptr));
    stored.GetStrings().push_back(CModelState::StringItem("new", Zolva::Core::CCharString("x")));
    stored.GetCollectionCounts().push_back(CModelState::CountItem("new", 2));
    stored.GetProperties().push_back(CModelState::PropertyItem("new", new CNumberPropertyValue(1)));
    stored.GetGroups().push_back(CModelState::GroupItem("new", CModelState()));

    struct Case
    {
        int version; // -1: no "version" key
        bool incremental;
        const char* counts;
        const char* properties;
        const char* groups;
    };
    // Complete reads take counts from version 2, properties from 3 and groups from 4; a list below
    // its version stays as it was, so it shows old. No version reads like 1, and 7 reads like 4.
    // An incremental stream reads all the lists whatever the version, since a difference leaves an
    // unchanged version out.
    const Case cases[] = {
        {-1, false, "old", "old", "old"}, {1, false, "old", "old", "old"}, {2, false, "new", "old", "old"},
        {3, false, "new", "new", "old"},  {4, false, "new", "new", "new"}, {7, false, "new", "new", "new"},
        {-1, true, "new", "new", "new"},  {1, true, "new", "new", "new"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "version " << c.version << (c.incremental ? " incremental" : ""));
        CXmlDataObject xml("state");
        ASSERT_TRUE(stored.Serialize(xml));
        if (c.version < 0)
            xml.RemoveKey("version");
        else
            xml.WriteInt("version", c.version);

        CModelState state;
        state.GetParams().push_back(CModelState::ParamItem("old", 0.0));
        state.GetCurves().push_back(CModelState::CurveItem("old", nullptr));
        state.GetSurfaces().push_back(CModelState::SurfaceItem("old", nullptr));
        state.GetStrings().push_back(CModelState::StringItem("old", Zolva::Core::CCharString("y")));
        state.GetCollectionCounts().push_back(CModelState::CountItem("old", 1));
        state.GetProperties().push_back(CModelState::PropertyItem("old", new CNumberPropertyValue(2)));
        state.GetGroups().push_back(CModelState::GroupItem("old", CModelState()));

        const ZolvaTest::IncrementalReadStream incremental(xml);
        if (c.incremental)
            EXPECT_TRUE(state.DeSerialize(incremental));
        else
            EXPECT_TRUE(state.DeSerialize(xml));
        // These four lists are read at every version in the table. The name new alone, and not old
        // new, shows that the held item is replaced and not added to.
        EXPECT_EQ("new", NamesOf(state.GetParams()));
        EXPECT_EQ("new", NamesOf(state.GetCurves()));
        EXPECT_EQ("new", NamesOf(state.GetSurfaces()));
        EXPECT_EQ("new", NamesOf(state.GetStrings()));
        EXPECT_EQ(c.counts, NamesOf(state.GetCollectionCounts()));
        EXPECT_EQ(c.properties, NamesOf(state.GetProperties()));
        EXPECT_EQ(c.groups, NamesOf(state.GetGroups()));
    }
}

// A "params" list that announces three items and holds two, and one without its count, read into a state with no
// parameters or with the parameters x, y and z: complete streams on the XML data object and on a recorded undo
// state, an incremental one on the XML data object (undo differences below).
TEST(CModelState, ListsAnnouncingMoreItemsOrNoCount)
{
    // Each write comes before the && result, so both items are written even after a failed one,
    // and the result still reports the failure. The count is 3 while p2 is never written.
    const auto twoItems = [](IWriteDataStream& stream, bool withCount) {
        bool result = !withCount || stream.WriteInt("pCount", 3);
        result = stream.WriteObject("p0", CModelState::ParamItem("a", 1.0)) && result;
        return stream.WriteObject("p1", CModelState::ParamItem("b", 2.0)) && result;
    };
    struct Case
    {
        bool withCount;
        bool incremental;
        bool held; // the state holds x, y and z
        bool result;
        const char* names;
    };
    // Over x y z, the two stored items take the first two places and z stays. Without a count a
    // complete read leaves the list alone, while an incremental one goes by the held size: 3 items
    // for x y z, of which the missing p2 counts as unchanged, and 0 for an empty list, where a and
    // b are not read.
    const Case cases[] = {
        {true, false, false, false, "a b"},  {true, false, true, false, "a b z"},
        {false, false, true, false, "x y z"}, {false, true, true, true, "a b z"},
        {false, true, false, true, ""},
    };
    for (const Case& c : cases)
    {
        // Just the version and params are written, so the other lists are missing from the streams
        // as well. A complete read answers false in all the cases, an incremental one true.
        const CWrittenBy stored([&](IWriteDataStream& stream) {
            const CWrittenBy params([&](IWriteDataStream& list) { return twoItems(list, c.withCount); });
            return stream.WriteInt("version", 4) && stream.WriteObject("params", params);
        });
        CXmlDataObject xml("state");
        ASSERT_TRUE(stored.Serialize(xml));
        CIncrementalMemDataObject undo(nullptr, false, nullptr);
        ASSERT_TRUE(stored.Serialize(undo));
        const ZolvaTest::IncrementalReadStream incrementalXml(xml);
        std::vector<const Zolva::Serialization::IReadDataStream*> streams;
        if (c.incremental)
            streams.push_back(&incrementalXml);
        else
        {
            streams.push_back(&xml);
            streams.push_back(&undo);
        }
        for (const Zolva::Serialization::IReadDataStream* stream : streams)
        {
            SCOPED_TRACE(testing::Message() << (c.withCount ? "count 3" : "no count")
                                            << (c.incremental ? " incremental" : " complete")
                                            << (c.held ? " over x y z" : " over nothing")
                                            << (stream == &undo ? " undo state" : " XML"));
            CModelState state;
            if (c.held)
            {
                state.GetParams().push_back(CModelState::ParamItem("x", 10.0));
                state.GetParams().push_back(CModelState::ParamItem("y", 20.0));
                state.GetParams().push_back(CModelState::ParamItem("z", 30.0));
            }
            EXPECT_EQ(c.result, state.DeSerialize(*stream));
            EXPECT_EQ(c.names, NamesOf(state.GetParams()));
        }
    }
}

// The difference between two recorded undo states leaves out what did not change, counts included: read over the
// first state, it gives the second.
TEST_F(CModelStateTest, AnUndoDifferenceUpdatesWhatChangedAndKeepsTheRest)
{
    CModelState before;
    before.Capture(dictionary);
    CIncrementalMemDataObject first(nullptr, false, nullptr);
    ASSERT_TRUE(before.Serialize(first));

    // One parameter of the model and one string inside the group change, so the difference has to
    // reach into a nested state.
    params[1].SetValue(-1.0);
    label.SetValue("other");
    CModelState after;
    after.Capture(dictionary);
    CIncrementalMemDataObject second(&first, false, nullptr);
    ASSERT_TRUE(after.Serialize(second));

    CIncrementalMemDataObject difference(nullptr);
    ASSERT_TRUE(CIncrementalMemDataObject::BuildDifference(first, second, difference));
    ASSERT_TRUE(difference.IsIncremental());
    // The read starts from a copy of before, because a difference holds the changes alone. Read
    // into an empty state it would lack what stayed the same.
    CModelState state(before);
    EXPECT_TRUE(state.DeSerialize(difference));
    EXPECT_EQ(ZolvaTest::XmlTextOf(after), ZolvaTest::XmlTextOf(state));
}

// ---- Apply -------------------------------------------------------------------------------------------------

TEST_F(CModelStateTest, ApplyingACaptureRestoresEveryValue)
{
    CModelState state;
    state.Capture(dictionary);
    ChangeEveryValue();
    // The second argument chooses the form: false is a complete apply, which also resets what the
    // state lacks, true an incremental one.
    state.Apply(dictionary, false);
    ExpectFixtureValues();
    EXPECT_EQ(8, NumberOf(&fixed.GetValue()));
    // The read-only custom property was captured but cannot be applied.
    EXPECT_EQ("Error: fixed: Unknown custom property identifier (wrong object type).\n", ZolvaTest::MessagesOf(log));
}

TEST_F(CModelStateTest, ACompleteApplyResetsWhatTheStateLacksAndAnIncrementalOneKeepsIt)
{
    CModelState state;
    state.GetParams().push_back(CModelState::ParamItem("a", 7.0));

    state.Apply(dictionary, true);
    EXPECT_EQ(7.0, params[0].GetValue());
    // b is absent from the state and keeps its 5; the complete apply below sets it to its default
    // of 2.
    EXPECT_EQ(5.0, params[1].GetValue());
    EXPECT_STREQ("hello", text.GetValue());
    EXPECT_EQ(5, NumberOf(&property.GetValue()));

    params[0].SetValue(0.0);
    state.Apply(dictionary, false);
    EXPECT_EQ(7.0, params[0].GetValue());
    EXPECT_EQ(2.0, params[1].GetValue());
    EXPECT_EQ(3.0, params[2].GetValue());
    EXPECT_STREQ("default", text.GetValue());
    EXPECT_EQ(-1.0, curve.GetValue().GetValue(0.0));
    EXPECT_EQ(-2.0, surface.GetValue().GetValue(0.0, 0.0));
    EXPECT_EQ(-3, NumberOf(&property.GetValue()));
    // Read-only objects, collections and the group's members are not reset here.
    EXPECT_EQ(8, NumberOf(&fixed.GetValue()));
    EXPECT_EQ(1, collection.GetCount());
    EXPECT_EQ(9.0, gain.GetValue());
    EXPECT_EQ("", ZolvaTest::MessagesOf(log));
}

TEST_F(CModelStateTest, CountsComeBeforeGroupsResetsAndValues)
{
    std::string order;
    ZolvaTest::CFunctionCommand onCount([&] { order += "count "; });
    ZolvaTest::CFunctionCommand onGain([&] { order += "group "; });
    ZolvaTest::CFunctionCommand onB([&] { order += "reset "; });
    ZolvaTest::CFunctionCommand onA([&] { order += "value "; });
    collection.GetCountChangedEvent().AddListener(&onCount);
    gain.GetValueChangedEvent().AddListener(&onGain);
    // b is not in the state and is reset from 5 to 2, while a is, and goes from 4 to 7. Had a been
    // reset to 1 first, value would appear twice in the order.
    params[1].GetValueChangedEvent().AddListener(&onB);
    params[0].GetValueChangedEvent().AddListener(&onA);

    CModelState state;
    state.GetParams().push_back(CModelState::ParamItem("a", 7.0));
    state.GetCollectionCounts().push_back(CModelState::CountItem("list.count", 3));
    CModelState members;
    members.GetParams().push_back(CModelState::ParamItem("gain", 1.0));
    state.GetGroups().push_back(CModelState::GroupItem("group", members));
    state.Apply(dictionary, false);

    EXPECT_EQ("count group reset value ", order);
    EXPECT_EQ(3, collection.GetCount());
    EXPECT_EQ(1.0, gain.GetValue());
    // The commands are locals and the events belong to the fixture, which outlives them, so the
    // listeners are taken off before the commands go.
    collection.GetCountChangedEvent().RemoveListener(&onCount);
    gain.GetValueChangedEvent().RemoveListener(&onGain);
    params[1].GetValueChangedEvent().RemoveListener(&onB);
    params[0].GetValueChangedEvent().RemoveListener(&onA);
}

TEST_F(CModelStateTest, ACollectionThatLimitsItsCountEndsTheCountsStep)
{
    CLimitedCollection limited(2);
    Add("limited", WrapCollection(limited));
    CModelState state;
    state.GetCollectionCounts().push_back(CModelState::CountItem("limited.count", 3));
    // The count asked for is 3 and the limit 2. The first call raises the count to 2, and the
    // change starts the step over; the second leaves 2 as it is, and without a change there is no
    // further try.
    state.Apply(dictionary, true);
    EXPECT_EQ(2, limited.GetCount());
    // Set once to 2, then once more without a change, which ends the step.
    EXPECT_EQ(2, limited.m_SetCalls);
}

TEST_F(CModelStateTest, CollectionsThatUndoOneAnothersCountsCannotHoldTheLoad)
{
    CEmptyingCollection left, right;
    left.m_pPartner = &right;
    right.m_pPartner = &left;
    Add("left", WrapCollection(left));
    Add("right", WrapCollection(right));
    CModelState state;
    // Setting left to 1 empties right and setting right to 1 empties left, so there is no point at
    // which both counts hold and the step has to end by its limit. With 2 counts that is 1 pass
    // and 3 restarts, one set in each, 4 sets in all.
    state.GetCollectionCounts().push_back(CModelState::CountItem("left.count", 1));
    state.GetCollectionCounts().push_back(CModelState::CountItem("right.count", 1));
    state.Apply(dictionary, true);
    // One pass, then at most one restart more than there are counts.
    EXPECT_EQ(4, left.m_SetCalls + right.m_SetCalls);
}

TEST_F(CModelStateTest, MissingObjectsAndOtherKindsAreSkippedAndReported)
{
    CModelState state;
    state.GetParams().push_back(CModelState::ParamItem("nothing", 1.0));
    state.GetParams().push_back(CModelState::ParamItem("text", 1.0));
    state.GetCollectionCounts().push_back(CModelState::CountItem("abc", 4));
    // a.count loses its ending and finds a, which is a parameter. abc is shorter than the ending
    // .count, and nothing is left of it, so the lookup is for an empty id, seen as the blank name
    // in the second message.
    state.GetCollectionCounts().push_back(CModelState::CountItem("a.count", 4));
    state.Sort();
    state.Apply(dictionary, true);
    EXPECT_STREQ("hello", text.GetValue());
    EXPECT_EQ(1, collection.GetCount());
    // Counts are reported before parameters, following the order of the apply. Within the counts
    // a.count sorts before abc, as the dot comes before the letter b.
    EXPECT_EQ("Error: a: Unknown collection identifier (wrong object type).\n"
              "Error: : Unknown identifier (object does not exist).\n"
              "Error: nothing: Unknown identifier (object does not exist).\n"
              "Error: text: Unknown parameter identifier (wrong object type).\n",
              ZolvaTest::MessagesOf(log));
}

TEST_F(CModelStateTest, ValuesWithoutObjectsLeaveTheirObjectAlsoInACompleteApply)
{
    CModelState state;
    state.Capture(dictionary);
    state.GetCurves().front().SetValue(nullptr);
    // The list is sorted as fixed, property, so back is property.
    state.GetProperties().back().SetValue(nullptr);
    ChangeEveryValue();
    state.Apply(dictionary, false);
    // The curve keeps the changed 7 and is neither restored to 3 nor reset to -1: its item names
    // it as present in the state but has no value to set. The parameter a shows that the other
    // values are still applied.
    EXPECT_EQ(7.0, curve.GetValue().GetValue(0.0));
    EXPECT_EQ(7, NumberOf(&property.GetValue()));
    EXPECT_EQ(4.0, params[0].GetValue());
}

TEST_F(CModelStateTest, AGroupsStateReachesItsMembersUnderTheirKeys)
{
    CModelState state;
    state.Capture(dictionary);
    CModelState& members = state.GetGroups().front().GetValue();
    members.GetParams().push_back(CModelState::ParamItem("gone", 1.0));
    members.Sort();
    ChangeEveryValue();
    state.Apply(dictionary, false);
    EXPECT_EQ(9.0, gain.GetValue());
    EXPECT_STREQ("tag", label.GetValue());
    // A key the group no longer has is skipped; the group's members have no message log.
    EXPECT_EQ("Error: fixed: Unknown custom property identifier (wrong object type).\n", ZolvaTest::MessagesOf(log));

    // A complete nested apply resets the members the nested state lacks.
    members.GetStrings().clear();
    // With label gone from the nested state, the complete apply resets it from tag to its default
    // none. The log was checked before this apply, since fixed is reported again by it.
    state.Apply(dictionary, false);
    EXPECT_STREQ("none", label.GetValue());
}

TEST_F(CModelStateTest, AListenerThatRemovesAnEntryDuringTheResetDoesNotDisturbIt)
{
    int removals = 0;
    // The reset of b from 5 to 2 triggers this in the middle of the pass over the dictionary, so
    // the entries c and text disappear while the pass is under way. An iteration that held on to
    // the entries would then use ones that are gone.
    ZolvaTest::CFunctionCommand removeOthers([&] {
        ++removals;
        dictionary.Remove("c");
        dictionary.Remove("text");
    });
    params[1].GetValueChangedEvent().AddListener(&removeOthers);
    CModelState state;
    state.GetParams().push_back(CModelState::ParamItem("a", 7.0));
    state.Apply(dictionary, false);
    params[1].GetValueChangedEvent().RemoveListener(&removeOthers);

    EXPECT_EQ(1, removals);
    EXPECT_EQ(2.0, params[1].GetValue());
    EXPECT_EQ(7.0, params[0].GetValue());
    // The entry is gone, but the parameter belongs to the fixture and can still be read below: 3
    // is its default, 6 its untouched value.
    EXPECT_EQ(nullptr, dictionary.Find("c"));
    // Reset before the removal or skipped after it.
    EXPECT_TRUE(params[2].GetValue() == 3.0 || params[2].GetValue() == 6.0);
    EXPECT_EQ(-3, NumberOf(&property.GetValue()));
}

// ---- Ownership -----------------------------------------------------------------------------------------------

TEST_F(CModelStateTest, ACopyClonesItsValuesAndNestedStates)
{
    CModelState members;
    members.GetCurves().push_back(CModelState::CurveItem("inner", new Zolva::Math::CConstantFunction(2.0)));
    CModelState original;
    original.Capture(dictionary);
    original.GetGroups().push_back(CModelState::GroupItem("more", members));

    std::unique_ptr<CModelState> copy(new CModelState(original));
    EXPECT_NE(original.GetCurves().front().GetValue(), copy->GetCurves().front().GetValue());
    EXPECT_NE(original.GetProperties().front().GetValue(), copy->GetProperties().front().GetValue());
    EXPECT_NE(original.GetGroups().back().GetValue().GetCurves().front().GetValue(),
              copy->GetGroups().back().GetValue().GetCurves().front().GetValue());
    EXPECT_EQ(ZolvaTest::XmlTextOf(original), ZolvaTest::XmlTextOf(*copy));
    // The copy is destroyed first; the value read from the original after that would be freed
    // memory if the two shared it.
    copy.reset();
    EXPECT_EQ(2.0, original.GetGroups().back().GetValue().GetCurves().front().GetValue()->GetValue(0.0));

    CModelState assigned;
    assigned = original;
    // The source lies inside the object being assigned to. Its content has to be copied before the
    // target's old lists are freed, or the source would disappear half way.
    assigned = assigned.GetGroups().back().GetValue(); // from one of its own nested states
    EXPECT_EQ("inner", NamesOf(assigned.GetCurves()));
    original.Clear();
    EXPECT_EQ(2.0, assigned.GetCurves().front().GetValue()->GetValue(0.0));
}

// Read over a state that holds values: replaced, surplus and dropped items free their values once (the sanitiser
// reports a leak or a second delete).
TEST_F(CModelStateTest, ReadingOverHeldValuesFreesEachOnce)
{
    CModelState stored;
    stored.Capture(dictionary);
    CModelState members;
    members.GetCurves().push_back(CModelState::CurveItem("x", new Zolva::Math::CConstantFunction(1.0)));
    members.GetCurves().push_back(CModelState::CurveItem("y", new Zolva::Math::CConstantFunction(2.0)));
    stored.GetGroups().push_back(CModelState::GroupItem("more", members));
    CXmlDataObject xml("state");
    ASSERT_TRUE(stored.Serialize(xml));

    CModelState state;
    // Three held curves meet one stored curve: one item is replaced and two are surplus, so all
    // three old functions have to be freed.
    for (int i = 0; i < 3; ++i)
        state.GetCurves().push_back(CModelState::CurveItem("old", new Zolva::Math::CConstantFunction(i)));
    EXPECT_TRUE(state.DeSerialize(xml));
    EXPECT_EQ("curve", NamesOf(state.GetCurves()));
    // The second read goes over the result of the first, with the nested curves x and y held this
    // time too, and must give the same text again.
    EXPECT_TRUE(state.DeSerialize(xml));
    EXPECT_EQ(ZolvaTest::XmlTextOf(stored), ZolvaTest::XmlTextOf(state));
}

} // namespace
