// What the owner model bound to an item's object is released when the item goes, so that nothing keeps listening
// to an object the item deletes (the AddressSanitizer build proves it: each test changes the other ends after the
// item is gone).

#include "Zolva/Core/Runtime/IDynamicObject.h"
#include "Zolva/Core/System/ITimerProvider.h"
#include "Zolva/DataModel/Objects/Links/CMultipleCaptureParamLink.h"
#include "Zolva/SkinEngine/Collections/CSkinCollection.h"
#include "Zolva/SkinEngine/Factory/SkinModelFactoryTestSupport.h"
#include "Zolva/SkinEngine/Factory/TConnectByRefWithIdCommand.h"
#include "Zolva/SkinEngine/Model/RemoveModelObjects.h"
#include "Zolva/SkinEngine/Objects/CObjectsGroup.h"
#include "Support/TestCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace SkinModelFactoryTest;
using Zolva::AppEngine::CObjectsGroup;
using Zolva::AppEngine::CSkinCollection;
using Zolva::AppEngine::TConnectByRefWithIdCommand;
using Zolva::AppEngine::TConnectCommand;

namespace {

// A group whose members are added by reference, as its deferred connection hands them over.
class CReleaseTestGroup : public CObjectsGroup
{
public:
    void Add(const char* key, Zolva::Runtime::IDynamicObject& object) { AddObject(key, &object); }
};

// A timer provider whose test runs every registered command at once.
class CReleaseTestTimers : public Zolva::System::ITimerProvider
{
public:
    // The interval is ignored, as TickAll runs the commands on demand. The pointer is stored as it
    // is, and the command is deleted only if RemoveTimer is told to destroy it.
    void AddTimer(int, Zolva::Core::ICommand* command) override { m_Commands.push_back(command); }
    void RemoveTimer(Zolva::Core::ICommand* command, bool destroy) override
    {
        // The command leaves the list before it may be deleted, so m_Commands keeps no pointer to
        // a deleted command. A command that was added twice loses both entries.
        m_Commands.erase(std::remove(m_Commands.begin(), m_Commands.end(), command), m_Commands.end());
        if (destroy)
            delete command;
    }
    void TickAll()
    {
        // Runs from a copy, because a command may add or remove timers while it executes, which
        // would invalidate iterators into m_Commands. A timer added during a tick first runs in
        // the next one.
        const std::vector<Zolva::Core::ICommand*> commands(m_Commands);
        for (Zolva::Core::ICommand* command : commands)
            command->Execute();
    }

private:
    std::vector<Zolva::Core::ICommand*> m_Commands;
};

// Holds the timers in a base class so that they can come before CFactoryFixture. Bases are
// constructed in the order they are listed and destroyed in reverse, so the fixture receives a
// finished provider and the provider outlives it.
struct SReleaseTimersHolder
{
    CReleaseTestTimers timers;
};

// An owner model with a master parameter and the collection list of three items, each with a parameter x.
struct CReleaseFixture : SReleaseTimersHolder, CFactoryFixture
{
    CReleaseFixture() : CFactoryFixture(false, &timers) {}

    bool Load(const std::string& elements)
    {
        // The pre-parse argument is false, so the items' x parameters are created although they
        // carry no mark that requires them. The extra elements come after the list in the text and
        // refer to its items by id.
        return factory.ParseModelBuffer(
            ModelText("<PARAM id='master' max='10'/><PARAM id='other' max='10'/>"
                      "<COLLECTION id='list' count='3'><PARAM id='$item_id$.x' max='10'/></COLLECTION>" +
                      elements)
                .c_str(),
            false);
    }
    CSkinCollection& List()
    {
        // Call it only after a successful Load, since the result of the lookup is dereferenced at
        // once.
        return *dynamic_cast<CSkinCollection*>(Find<Zolva::DataModel::ICollection>(model, "list"));
    }
};

} // namespace

TEST(SkinModelBindingRelease, ALinkEndBoundToAnItemsObjectBecomesNone)
{
    CReleaseFixture fixture;
    // The links run in opposite directions, so list[2].x is the source of one and the target of
    // the other, and the shrink below has to release both kinds of link end.
    ASSERT_TRUE(fixture.Load("<PARAM_LINK from='list[2].x' to='master'/><PARAM_LINK from='master' to='list[2].x'/>"));
    fixture.Param("list[2].x")->SetValue(3);
    EXPECT_EQ(3, fixture.Param("master")->GetValue());
    fixture.Param("master")->SetValue(5);
    EXPECT_EQ(5, fixture.Param("list[2].x")->GetValue());

    fixture.List().SetCount(2);
    EXPECT_EQ(nullptr, fixture.Param("list[2].x"));
    // The master's link writes nowhere now, and nothing reads the gone input.
    fixture.Param("master")->SetValue(7);
    fixture.Param("master")->BeginCapture();
    fixture.Param("master")->EndCapture();
    EXPECT_EQ(7, fixture.Param("master")->GetValue());
    // Growing again makes a new item 2; the released links stay released.
    fixture.List().SetCount(3);
    fixture.Param("master")->SetValue(8);
    // A link bound again by id would have written 8 here; 0 is the new parameter's own starting
    // value.
    EXPECT_EQ(0, fixture.Param("list[2].x")->GetValue());
    EXPECT_TRUE(fixture.log.Lines(IMessageLog::kError).empty());
}

TEST(SkinModelBindingRelease, AGroupDropsAMemberBoundToAnItemsObject)
{
    CReleaseFixture fixture;
    CReleaseTestGroup* group = new CReleaseTestGroup();
    ASSERT_TRUE(fixture.model.AddGroup("group", group, nullptr, true));
    for (const char* id : {"list[2].x", "other"})
    {
        // The command is given an id rather than an object, because neither parameter exists yet.
        // Both come into being during the Load below, and by its end the group holds them.
        auto* command = new TConnectByRefWithIdCommand<CReleaseTestGroup, Zolva::Runtime::IDynamicObject>(
            fixture.factory.GetObjectsDictionary(), group, &CReleaseTestGroup::Add, id);
        // Names the method that undoes Add. It takes the object out of the group when its item
        // goes, so the group keeps no pointer to a deleted parameter.
        command->SetReleaseMember(&CObjectsGroup::RemoveObject);
        fixture.factory.AddLinkCommand(command);
    }
    ASSERT_TRUE(fixture.Load(""));
    EXPECT_NE(nullptr, group->GetObjects().Find("list[2].x"));
    int changes = 0;
    ZolvaTest::CFunctionCommand counted([&] { ++changes; });
    group->GetValueChangedEvent().AddListener(&counted);

    fixture.List().SetCount(2);
    EXPECT_EQ(nullptr, group->GetObjects().Find("list[2].x"));
    EXPECT_NE(nullptr, group->GetObjects().Find("other"));
    fixture.Param("other")->SetValue(2);
    // The counter was attached before the shrink, so a total of 1 also shows that dropping the
    // member raised no value change. The one notification comes from setting other.
    EXPECT_EQ(1, changes);
    // counted is declared after the fixture and so is destroyed before it, which is why it must
    // leave the group's event first.
    group->GetValueChangedEvent().RemoveListener(&counted);
}

TEST(SkinModelBindingRelease, AMultiLinkLetsGoOfAnInputAndAnOutputThatAnItemDeletes)
{
    CReleaseFixture fixture;
    Objects::CMultipleCaptureParamLink* inputs = new Objects::CMultipleCaptureParamLink();
    Objects::CMultipleCaptureParamLink* outputs = new Objects::CMultipleCaptureParamLink();
    fixture.model.AddPausable(inputs, true);
    fixture.model.AddPausable(outputs, true);
    ISkinDynamicObjectsDictionary& dictionary = fixture.factory.GetObjectsDictionary();
    typedef TConnectCommand<Objects::CMultipleCaptureParamLink, Objects::IConstCaptureParam> AddInput;
    typedef TConnectCommand<Objects::CMultipleCaptureParamLink, Objects::ICaptureParam> AddOutput;
    // With the inner loop below, each link gets two sources. The first reads list[2].x and
    // list[0].x and writes master; the second reads other and list[0].x and writes list[2].x. Item
    // 2 is thus a source of one and the target of the other, while list[0].x remains a source of
    // both.
    const struct
    {
        Objects::CMultipleCaptureParamLink* link;
        const char* from;
        const char* to;
    } links[] = {{inputs, "list[2].x", "master"}, {outputs, "other", "list[2].x"}};
    for (const auto& link : links)
    {
        for (const char* from : {link.from, "list[0].x"})
        {
            AddInput* input = new AddInput(dictionary, link.link, &Objects::CMultipleCaptureParamLink::AddSource, from);
            input->SetReleaseMember(&Objects::CMultipleCaptureParamLink::RemoveSource);
            fixture.factory.AddLinkCommand(input);
        }
        // Targets are bound as the writable ICaptureParam and have their own pair of add and
        // release methods, because the link keeps sources and targets in separate lists.
        AddOutput* output =
            new AddOutput(dictionary, link.link, &Objects::CMultipleCaptureParamLink::AddTarget, link.to);
        output->SetReleaseMember(&Objects::CMultipleCaptureParamLink::RemoveTarget);
        fixture.factory.AddLinkCommand(output);
        link.link->SetEnabled(true);
    }
    ASSERT_TRUE(fixture.Load(""));
    EXPECT_EQ(2u, inputs->GetSources().size());
    EXPECT_EQ(1u, outputs->GetTargets().size());

    fixture.List().SetCount(2);
    // Of two sources only list[0].x is left. The other link loses its single target but keeps its
    // sources, so a change of them has nowhere to go.
    EXPECT_EQ(1u, inputs->GetSources().size());
    EXPECT_TRUE(outputs->GetTargets().empty());
    // No values are checked from here on. These calls send changes and a capture through both
    // links, which would touch the deleted parameter if either link still held it.
    fixture.Param("list[0].x")->SetValue(4);
    fixture.Param("other")->SetValue(6);
    fixture.Param("list[0].x")->BeginCapture();
    fixture.Param("list[0].x")->EndCapture();
}

TEST(SkinModelBindingRelease, AFormulaNameWhoseObjectLeavesTheModelReturnsToItsPlaceholder)
{
    CReleaseFixture fixture;
    ASSERT_TRUE(fixture.Load("<FORMULA_PARAM id='twice' formula='other * 2 + master' max='100'/>"));
    auto* twice = CFactoryFixture::Find<Objects::IConstCaptureParam>(fixture.model, "twice");
    ASSERT_NE(nullptr, twice);
    fixture.Param("other")->SetValue(3);
    fixture.Param("master")->SetValue(1);
    // 3 * 2 + 1 = 7, so both names are bound before one of them is taken away.
    EXPECT_EQ(7, twice->GetValue());

    // The pointer is fetched first, because the id can no longer be looked up after RemoveObject,
    // while the test still has to change the parameter.
    Objects::ICaptureParam* other = fixture.Param("other");
    fixture.model.RemoveObject("other");
    // If the formula were still bound to this parameter, the result would be 5 * 2 + 2 = 12 once
    // master is 2.
    other->SetValue(5);
    fixture.Param("master")->SetValue(2);
    // "other" reads the model's placeholder now.
    EXPECT_EQ(2 + 2 * fixture.model.GetMissingParam().GetValue(), twice->GetValue());
}

TEST(SkinModelBindingRelease, RemovingObjectsOfAnotherModelSparesAnIdTheTargetKeptForItsOwnObject)
{
    CSkinModel target(nullptr, nullptr, nullptr);
    CSkinModel source(nullptr, nullptr, nullptr);
    Objects::CCaptureParam* own = new Objects::CCaptureParam();
    Objects::CCaptureParam* shared = new Objects::CCaptureParam();
    // source holds this object under the id own, while target has a different object under the
    // same id.
    Objects::CCaptureParam* clash = new Objects::CCaptureParam();
    ASSERT_TRUE(target.AddParam("own", own, nullptr, true));
    ASSERT_TRUE(source.AddParam("shared", shared, nullptr, true));
    ASSERT_TRUE(source.AddParam("own", clash, nullptr, true));
    target.GetAllObjects().Add("shared", source.GetAllObjects().Find("shared"), false);

    // With the last argument true, an id goes only if both models hold the same object under it.
    // That is so for shared, which target took over from source, but not for own.
    Zolva::AppEngine::RemoveModelObjects(target, source, true);
    EXPECT_EQ(nullptr, target.GetAllObjects().Find("shared"));
    EXPECT_NE(nullptr, target.GetAllObjects().Find("own"));
    // By id alone every id of the source goes; a missing one is ignored.
    Zolva::AppEngine::RemoveModelObjects(target, source);
    EXPECT_EQ(nullptr, target.GetAllObjects().Find("own"));
    EXPECT_NE(nullptr, source.GetAllObjects().Find("own"));
}

TEST(SkinModelBindingRelease, DerivedValuesAnimatorsAndHistoriesLetGoOfAnItemsParameter)
{
    CReleaseFixture fixture;
    // The value parameters name ramp and plane before those elements appear in the text, so the
    // order of elements must not matter for the binding. Every consumer here reads list[2].x, the
    // parameter of the item removed below.
    ASSERT_TRUE(fixture.Load("<CURVE_VALUE_PARAM id='atX' curve_id='ramp' x_param_id='list[2].x'/>"
                             "<SURFACE_VALUE_PARAM id='atXY' surface_id='plane' x_param_id='list[2].x'"
                             " y_param_id='list[2].x'/>"
                             "<FORMULA_CURVE id='ramp' formula='x*2'/><FORMULA_SURFACE id='plane' formula='x*y'/>"
                             "<CURVE_FROM_PARAM_OVER_TIME id='history' param_id='list[2].x'/>"
                             "<PARAM_ANIMATOR id='animator' param_id='list[2].x'/>"));
    auto* atX = CFactoryFixture::Find<Objects::IConstCaptureParam>(fixture.model, "atX");
    auto* atXY = CFactoryFixture::Find<Objects::IConstCaptureParam>(fixture.model, "atXY");
    Objects::ICaptureParam* animator = fixture.Param("animator");
    ASSERT_NE(nullptr, atX);
    ASSERT_NE(nullptr, atXY);
    ASSERT_NE(nullptr, animator);
    fixture.Param("list[2].x")->SetValue(3);
    // ramp gives 3 * 2 = 6, and plane receives the same parameter as x and as y, so it gives 3 * 3
    // = 9.
    EXPECT_EQ(6, atX->GetValue());
    EXPECT_EQ(9, atXY->GetValue());

    fixture.List().SetCount(2);
    // The value parameters read their placeholders again; the animator and the history have no source.
    const double missing = fixture.model.GetMissingParam().GetValue();
    EXPECT_EQ(missing * 2, atX->GetValue());
    // Two separate bindings led to the same parameter, and missing * missing shows that x and y
    // were both released.
    EXPECT_EQ(missing * missing, atXY->GetValue());
    animator->SetValue(1);
    // Runs the commands registered with the fixture's timers without waiting for an interval, so
    // that timed work gets its chance to touch the removed parameter.
    fixture.timers.TickAll();
    fixture.timers.TickAll();
    EXPECT_EQ(nullptr, fixture.Param("list[2].x"));
}
