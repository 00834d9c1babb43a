/*
 * Checks a group of model objects from three sides: the dictionary of its members, the event it
 * raises when a member changes, and the writing and reading of its members' values. The fixture
 * wraps two parameters, a string and an action by hand and puts a counting listener on the group,
 * so a test can change a member and see how often the group reported it. Content goes into an
 * in-memory stream and comes back either through the group's serializer and deserializer directly
 * or through the functions that work on its wrapper. The group doesn't own these members, so it
 * has to let go of them while they still exist.
 */
#include "Zolva/SkinEngine/Objects/CObjectsGroup.h"

#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/SkinEngine/Objects/CObjectsGroupContentDeSerializer.h"
#include "Zolva/SkinEngine/Objects/CObjectsGroupContentSerializer.h"
#include "Zolva/SkinEngine/Objects/ModelObjectTestSupport.h"
#include "Zolva/SkinEngine/Objects/ModelObjectValue.h"
#include "Zolva/SkinEngine/Objects/TGetModelObject.h"

#include "Support/IncrementalReadStream.h"
#include "Support/TestCommands.h"

#include <gtest/gtest.h>

#include <memory>

using Zolva::AppEngine::CObjectsGroup;
using Zolva::AppEngine::CObjectsGroupContentDeSerializer;
using Zolva::AppEngine::CObjectsGroupContentSerializer;
using Zolva::AppEngine::DeSerializeModelObjectValue;
using Zolva::AppEngine::GetModelObjectDataType;
using Zolva::AppEngine::SerializeModelObjectValue;
using Zolva::Serialization::CMemDataObject;
namespace Objects = Zolva::DataModel::Objects;

namespace {

// Reads one nested level of a stream into a stream of its own, so that a test can look inside a nested object.
class CGroupLevelCopy : public Zolva::Serialization::IDeSerialize
{
public:
    // Takes the keys to look for as numbers. Just the pointers are kept, so the texts must outlive
    // this object, as string literals do.
    explicit CGroupLevelCopy(std::initializer_list<const char*> doubles) : m_Doubles(doubles) {}
    bool DeSerialize(const Zolva::Serialization::IReadDataStream& stream) override
    {
        for (const char* key : m_Doubles)
        {
            double value = 0.0;
            // A key that isn't there is left out of the copy, and the test notices when it reads
            // the copy.
            if (stream.ReadDouble(key, value))
                copy.WriteDouble(key, value);
        }
        // Succeeds even when keys were missing, so a gap shows up in the copy and not as a failed
        // read of the level.
        return true;
    }
    CMemDataObject copy;

private:
    std::vector<const char*> m_Doubles;
};

// A group of two parameters (one under an alias), a string and an action, as the GROUP element fills it.
class CObjectsGroupTest : public ::testing::Test
{
protected:
    // The lambda counts into changeCount, which is declared before changes and so is already 0
    // when the command is built.
    CObjectsGroupTest() : changes([this] { ++changeCount; })
    {
        for (Objects::CCaptureParam* param : {&gain, &pan})
        {
            // Range and default go in before the values, so 4 and -2 are set into a known range of
            // -10 to 10. The default of 1 differs from both, which lets a test tell a default from
            // a kept value.
            param->GetParamInfo().SetMin(-10.0);
            param->GetParamInfo().SetMax(10.0);
            param->GetParamInfo().SetDefaultValue(1.0);
        }
        gain.SetValue(4.0);
        pan.SetValue(-2.0);
        name.GetStringInfo().SetDefaultValue("untitled");
        name.SetValue("lead");
        gainObject = ZolvaTest::WrapParam(gain);
        panObject = ZolvaTest::WrapParam(pan);
        nameObject = ZolvaTest::WrapString(name);
        actionObject = ZolvaTest::WrapAction(action);
        groupObject = ZolvaTest::WrapGroup(group);
        // Attached while the group is still empty. Tests that expect a count of 1 after filling
        // the group and changing one member rely on AddObject raising no event.
        group.GetValueChangedEvent().AddListener(changes);
    }
    // Members must leave the group before they go (the group's own wrapper and the tests' local groups go first).
    ~CObjectsGroupTest() override
    {
        // One test puts groupObject into the group itself, and that wrapper is destroyed before
        // the group is, so emptying the group can't be left to the group's own destructor.
        group.Disconnect();
        // changes is declared last and therefore destroyed first, before the group whose event
        // refers to it, so it must be taken off here.
        group.GetValueChangedEvent().RemoveListener(&changes);
    }

    // Adds the three members that have a value; gain goes under the alias "g". A failed
    // ASSERT_TRUE leaves just this helper, and the calling test runs on.
    void FillWithValues()
    {
        ASSERT_TRUE(group.AddObject("g", gainObject.get()));
        ASSERT_TRUE(group.AddObject("pan", panObject.get()));
        ASSERT_TRUE(group.AddObject("name", nameObject.get()));
    }

    Objects::CCaptureParam gain;
    Objects::CCaptureParam pan;
    Objects::CCaptureString name;
    Objects::CAction action;
    // The wrappers point at the data objects above without owning them. Being declared later, they
    // are destroyed earlier and don't outlive what they point at.
    std::unique_ptr<Zolva::Runtime::CDynamicObject> gainObject;
    std::unique_ptr<Zolva::Runtime::CDynamicObject> panObject;
    std::unique_ptr<Zolva::Runtime::CDynamicObject> nameObject;
    std::unique_ptr<Zolva::Runtime::CDynamicObject> actionObject;
    CObjectsGroup group;
    std::unique_ptr<Zolva::Runtime::CDynamicObject> groupObject;
    int changeCount = 0;
    ZolvaTest::CFunctionCommand changes;
};

TEST_F(CObjectsGroupTest, StartsEmptyWithAnEmptyDescriptorAndKeepsItsNameAndComment)
{
    EXPECT_STREQ("", group.GetInfo().GetName());
    EXPECT_EQ(0, ZolvaTest::CountEntries(group.GetObjects()));
    group.GetInfo().SetName("mix");
    group.GetInfo().SetComment("the mixer");
    const CObjectsGroup& constGroup = group;
    EXPECT_STREQ("mix", constGroup.GetInfo().GetName());
    EXPECT_STREQ("the mixer", constGroup.GetInfo().GetComment());
    EXPECT_STREQ("{0779F8E6-34E0-4DA5-9307-ECC37BE0FA8A}", GetModelObjectDataType(*groupObject));
}

TEST_F(CObjectsGroupTest, AddObject_TakenKey_KeepsTheFirstMemberSilently)
{
    Zolva::CoreUtilities::CMemMessageLog log;
    group.GetObjects().SetMessageLog(nullptr);
    ASSERT_TRUE(group.AddObject("g", gainObject.get()));
    // The refused add must not replace the entry: Find still gives the wrapper of gain and not
    // that of pan.
    EXPECT_FALSE(group.AddObject("g", panObject.get()));
    EXPECT_EQ(gainObject.get(), group.GetObjects().Find("g"));
    EXPECT_EQ(nullptr, group.GetObjects().GetMessageLog());
    // The same object under a second key is a second member.
    EXPECT_TRUE(group.AddObject("gain", gainObject.get()));
    EXPECT_EQ(2, ZolvaTest::CountEntries(group.GetObjects()));
}

TEST_F(CObjectsGroupTest, MemberChange_NotifiesTheGroupOnceAndNothingAfterDisconnect)
{
    FillWithValues();
    gain.SetValue(5.0);
    EXPECT_EQ(1, changeCount);
    name.SetValue("bass");
    EXPECT_EQ(2, changeCount);

    group.Disconnect();
    EXPECT_EQ(0, ZolvaTest::CountEntries(group.GetObjects()));
    gain.SetValue(6.0);
    name.SetValue("drums");
    // Still 2 after gain went to 6 and the name to "drums", so the group no longer listens to
    // either of them.
    EXPECT_EQ(2, changeCount);
    // The members were not deleted.
    EXPECT_EQ(6.0, gain.GetValue());
}

TEST_F(CObjectsGroupTest, MemberUnderTwoKeys_NotifiesOnceUntilItsLastKeyGoes)
{
    ASSERT_TRUE(group.AddObject("a", gainObject.get()));
    ASSERT_TRUE(group.AddObject("b", gainObject.get()));
    gain.SetValue(5.0);
    // The group has to listen once per object and not once per key; with a listener for each key
    // the count would be 2 here.
    EXPECT_EQ(1, changeCount);
    // The object is still held under "b", so its listener must stay. Dropping it along with the
    // first key would leave the count at 1.
    group.GetObjects().Remove("a");
    gain.SetValue(6.0);
    EXPECT_EQ(2, changeCount);
    group.GetObjects().Remove("b");
    gain.SetValue(7.0);
    EXPECT_EQ(2, changeCount);
}

TEST_F(CObjectsGroupTest, RemovedOrDetachedMember_NoLongerNotifies)
{
    FillWithValues();
    group.GetObjects().Remove("g");
    // Starts as true so that the false checked below can come from Detach alone.
    bool owned = true;
    EXPECT_EQ(panObject.get(), group.GetObjects().Detach("pan", owned));
    EXPECT_FALSE(owned);
    gain.SetValue(5.0);
    pan.SetValue(5.0);
    EXPECT_EQ(0, changeCount);
    // The string is still a member, and its change counts, so taking out the other two didn't cut
    // it off.
    name.SetValue("bass");
    EXPECT_EQ(1, changeCount);
}

TEST_F(CObjectsGroupTest, DestroyedGroup_LeavesNoListenerOnItsMembers)
{
    {
        // Goes at the end of this block without a call to Disconnect, so its destructor has to
        // take its listeners off the members.
        CObjectsGroup local;
        ASSERT_TRUE(local.AddObject("g", gainObject.get()));
        ASSERT_TRUE(local.AddObject("name", nameObject.get()));
    }
    // A forwarder left behind would run on a destroyed group here.
    gain.SetValue(5.0);
    name.SetValue("bass");
    EXPECT_EQ(5.0, gain.GetValue());
}

TEST_F(CObjectsGroupTest, Content_EachMemberUnderItsKeyAndReadBack)
{
    FillWithValues();
    CMemDataObject stream;
    EXPECT_TRUE(SerializeModelObjectValue(stream, "content", *groupObject));
    // Copies numbers only, which is why the string isn't listed; it is checked by the read back
    // further down.
    CGroupLevelCopy nested({"g", "pan"});
    ASSERT_TRUE(stream.ReadObject("content", nested));
    double value = 0.0;
    EXPECT_TRUE(nested.copy.ReadDouble("g", value));
    EXPECT_EQ(4.0, value);
    EXPECT_TRUE(nested.copy.ReadDouble("pan", value));
    EXPECT_EQ(-2.0, value);

    // Moves each member away from its stored value so that the read has something to restore.
    // These three changes are counted too, hence the reset of changeCount.
    gain.SetValue(0.0);
    pan.SetValue(0.0);
    name.SetValue("");
    changeCount = 0;
    EXPECT_TRUE(DeSerializeModelObjectValue(stream, "content", *groupObject));
    EXPECT_EQ(4.0, gain.GetValue());
    EXPECT_EQ(-2.0, pan.GetValue());
    EXPECT_STREQ("lead", name.GetValue());
    // One event for each member read: 0 to 4, 0 to -2 and "" to "lead".
    EXPECT_EQ(3, changeCount);
}

TEST_F(CObjectsGroupTest, Content_MissingKeysTakeDefaultsOrKeepValuesAndUnknownKeysAreIgnored)
{
    FillWithValues();
    CMemDataObject content;
    ASSERT_TRUE(content.WriteDouble("g", 9.0));
    ASSERT_TRUE(content.WriteDouble("nobody", 3.0));
    CObjectsGroupContentDeSerializer reader(group);

    // The incremental stream marks its content as partial: "g" is read, while pan and the name,
    // which it lacks, keep -2 and "lead".
    EXPECT_TRUE(reader.DeSerialize(ZolvaTest::IncrementalReadStream(content)));
    EXPECT_EQ(9.0, gain.GetValue());
    EXPECT_EQ(-2.0, pan.GetValue());
    EXPECT_STREQ("lead", name.GetValue());

    gain.SetValue(0.0);
    // The same content read as a complete stream: the missing keys now fall back to the defaults
    // of the descriptors, 1 for pan and "untitled" for the name.
    EXPECT_TRUE(reader.DeSerialize(content));
    EXPECT_EQ(9.0, gain.GetValue());
    EXPECT_EQ(1.0, pan.GetValue());
    EXPECT_STREQ("untitled", name.GetValue());
}

TEST_F(CObjectsGroupTest, Content_ActionMemberFailsButTheOthersAreWrittenAndRead)
{
    FillWithValues();
    ASSERT_TRUE(group.AddObject("run", actionObject.get()));
    CMemDataObject content;
    const CObjectsGroupContentSerializer writer(group);
    // The action makes the whole result false, but the three entries show that the others were
    // still written and that the action left none of its own.
    EXPECT_FALSE(writer.Serialize(content));
    EXPECT_EQ(3, content.GetCount());

    gain.SetValue(0.0);
    CObjectsGroupContentDeSerializer reader(group);
    EXPECT_FALSE(reader.DeSerialize(content));
    EXPECT_EQ(4.0, gain.GetValue());
    // The action is held and forwards nothing.
    changeCount = 0;
    action.Execute();
    EXPECT_EQ(0, changeCount);
}

TEST_F(CObjectsGroupTest, Content_EmptyGroupWritesAnEmptyObjectAndReadsItBack)
{
    CMemDataObject stream;
    EXPECT_TRUE(SerializeModelObjectValue(stream, "content", *groupObject));
    // With no keys to copy, this read proves just that an object was written under "content", even
    // for a group without members.
    CGroupLevelCopy nested({});
    EXPECT_TRUE(stream.ReadObject("content", nested));
    EXPECT_TRUE(DeSerializeModelObjectValue(stream, "content", *groupObject));
    // A group whose content is absent reads nothing: the result is the stream's.
    EXPECT_FALSE(DeSerializeModelObjectValue(CMemDataObject(), "content", *groupObject));
}

TEST_F(CObjectsGroupTest, Content_GroupInsideAGroupNestsUnderTheInnerKey)
{
    CObjectsGroup inner;
    const auto innerObject = ZolvaTest::WrapGroup(inner);
    ASSERT_TRUE(inner.AddObject("g", gainObject.get()));
    ASSERT_TRUE(group.AddObject("inner", innerObject.get()));
    ASSERT_TRUE(group.AddObject("pan", panObject.get()));

    CMemDataObject stream;
    EXPECT_TRUE(SerializeModelObjectValue(stream, "content", *groupObject));
    struct CInnerCopy : Zolva::Serialization::IDeSerialize
    {
        bool DeSerialize(const Zolva::Serialization::IReadDataStream& level) override
        {
            CGroupLevelCopy innerLevel({"g"});
            // Reads the number beside the nested object as well, to show that "pan" stays on the
            // outer level while "g" moves below "inner".
            const bool read = level.ReadObject("inner", innerLevel) && level.ReadDouble("pan", pan);
            innerLevel.copy.ReadDouble("g", gain);
            return read;
        }
        double gain = 0.0;
        double pan = 0.0;
    } copy;
    ASSERT_TRUE(stream.ReadObject("content", copy));
    EXPECT_EQ(4.0, copy.gain);
    EXPECT_EQ(-2.0, copy.pan);

    // A change inside the inner group reaches the outer one through the inner group's event, once.
    gain.SetValue(8.0);
    EXPECT_EQ(1, changeCount);
    EXPECT_TRUE(DeSerializeModelObjectValue(stream, "content", *groupObject));
    EXPECT_EQ(4.0, gain.GetValue());
    // inner and its wrapper end with this test, before the destructor of the fixture runs, so the
    // group must drop them now.
    group.Disconnect();
}

TEST_F(CObjectsGroupTest, Content_GroupThatContainsItself_FailsInsteadOfRecursing)
{
    FillWithValues();
    ASSERT_TRUE(group.AddObject("self", groupObject.get()));
    CMemDataObject stream;
    // The group meets itself while it is being written. That member alone fails: the read below
    // fails as well, yet still brings gain back from 0 to 4.
    EXPECT_FALSE(SerializeModelObjectValue(stream, "content", *groupObject));
    gain.SetValue(0.0);
    EXPECT_FALSE(DeSerializeModelObjectValue(stream, "content", *groupObject));
    EXPECT_EQ(4.0, gain.GetValue());
    // Its own change event does not loop either: the group's forwarder, listening to the group's own event, runs
    // one nested pass, which skips it.
    changeCount = 0;
    pan.SetValue(3.0);
    // One count comes from the pass that pan starts, the other from the nested pass started by the
    // group's own event.
    EXPECT_EQ(2, changeCount);
}

TEST_F(CObjectsGroupTest, ReadingAMemberWhoseListenerEmptiesTheGroup_StopsSafely)
{
    FillWithValues();
    CMemDataObject content;
    ASSERT_TRUE(content.WriteDouble("g", 9.0));
    ASSERT_TRUE(content.WriteDouble("pan", 8.0));
    ASSERT_TRUE(content.WriteString("name", "x"));
    // Runs inside the deserializer's walk over the members, as soon as the first value read raises
    // the group's event, so the walk loses its dictionary entries midway.
    ZolvaTest::CFunctionCommand disconnect([this] { group.Disconnect(); });
    group.GetValueChangedEvent().AddListener(disconnect);
    CObjectsGroupContentDeSerializer reader(group);
    EXPECT_TRUE(reader.DeSerialize(content));
    // disconnect is a local of this test and the group outlives it, so it can't stay registered.
    group.GetValueChangedEvent().RemoveListener(&disconnect);
    EXPECT_EQ(0, ZolvaTest::CountEntries(group.GetObjects()));
    // Exactly one member was read before the group emptied itself.
    EXPECT_EQ(1, (gain.GetValue() == 9.0) + (pan.GetValue() == 8.0) + (name.GetValue() == std::string("x")));
}

TEST_F(CObjectsGroupTest, LookupByKind_FindsTheGroupAndItsReadOnlyFace)
{
    Zolva::AppEngine::CDynamicObjectsDictionary model;
    ASSERT_TRUE(model.Add("mix", groupObject.get(), false));
    // Compares addresses: the lookup must hand back the very group that was wrapped.
    EXPECT_EQ(&group, Zolva::AppEngine::TGetModelObject<Zolva::DataModel::IObjectsGroup>(model, "mix", true));
    // The model holds nothing under "gain", and an id that isn't found gives null.
    EXPECT_EQ(nullptr, Zolva::AppEngine::TGetModelObject<Zolva::DataModel::IObjectsGroup>(model, "gain", false));
}

} // namespace
