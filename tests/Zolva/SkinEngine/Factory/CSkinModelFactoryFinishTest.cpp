/*
 * Checks what a skin model factory does when FinishModel runs its queued work. The tests queue
 * pre-link, collection count and link commands by hand, call FinishModel, then read the return
 * value, the parameter values, the log and the list of executed link commands. Most scenarios use
 * the two helpers: one registers a parameter, the other queues a link whose two ends are given
 * only as ids. Since ids are resolved when the commands run, parameters may be registered before
 * or after the link, but before FinishModel.
 */
#include "SkinModelFactoryTestSupport.h"

#include "Zolva/DataModel/Objects/Links/CCaptureParamLink.h"
#include "Zolva/SkinEngine/Script/AppScriptEngineFactoryRegistry.h"
#include "Support/TestCommands.h"

#include <gtest/gtest.h>

using namespace SkinModelFactoryTest;
using Zolva::AppEngine::TConnectCommand;

namespace {

// A parameter registered in the model under the id, owned by it.
Objects::CCaptureParam* AddModelParam(ISkinModel& model, const char* id, double value = 0)
{
    // The maximum is set before the value, so test values belong in the range up to 1. A refused
    // registration marks the test as failed but does not stop it, and the pointer is returned all
    // the same.
    Objects::CCaptureParam* param = new Objects::CCaptureParam();
    param->GetParamInfo().SetMax(1);
    param->SetValue(value);
    EXPECT_TRUE(model.AddParam(id, param, nullptr, true));
    return param;
}

// A parameter link owned by the model whose ends are queued on the factory's link list.
Objects::CCaptureParamLink* QueueLink(CFactoryFixture& fixture, const char* from, const char* to)
{
    Objects::CCaptureParamLink* link = new Objects::CCaptureParamLink();
    // The model takes the link before anything can fail, so the callers never delete the returned
    // pointer.
    fixture.model.AddPausable(link, true);
    // This is the dictionary the factory itself uses: with a target model set, it is the target's
    // and not that of fixture.model.
    ISkinDynamicObjectsDictionary& dictionary = fixture.factory.GetObjectsDictionary();
    // The source command goes in before the target command. The tests rely on this order: for a
    // single link, executed[0] is the source end and executed[1] the target end.
    fixture.factory.AddLinkCommand(new TConnectCommand<Objects::CCaptureParamLink, Objects::IConstCaptureParam>(
        dictionary, link, &Objects::CCaptureParamLink::SetSource, from));
    fixture.factory.AddLinkCommand(new TConnectCommand<Objects::CCaptureParamLink, Objects::ICaptureParam>(
        dictionary, link, &Objects::CCaptureParamLink::SetTarget, to));
    // Enabled while both ends are still unconnected. A value passes only once the commands have
    // run and the model is enabled too.
    link->SetEnabled(true);
    return link;
}

} // namespace

TEST(CSkinModelFactoryFinish, ACommandWhoseIdIsRegisteredAfterItWasQueuedConnectsAtLinking)
{
    CFactoryFixture fixture;
    // Neither id exists yet, so a lookup made at queuing time would find nothing; the finish can
    // succeed only if the lookup waits until the command runs.
    QueueLink(fixture, "late.source", "late.target");
    AddModelParam(fixture.model, "late.source", 0.75);
    Objects::CCaptureParam* target = AddModelParam(fixture.model, "late.target");
    EXPECT_EQ(0.0, target->GetValue());
    EXPECT_TRUE(fixture.factory.FinishModel(false));
    // Nobody sets the source again after the finish, so the 0.75 arrives through the finish
    // itself.
    EXPECT_EQ(0.75, target->GetValue());
    // Each executed command keeps its target and the id it bound.
    const std::vector<CConnectCommand*>& executed = fixture.factory.GetExecutedLinks();
    // Fatal on a wrong size, because the lines below index the list.
    ASSERT_EQ(2u, executed.size());
    EXPECT_STREQ("late.source", executed[0]->GetId());
    EXPECT_STREQ("late.target", executed[1]->GetId());
    EXPECT_TRUE(executed[0]->IsConnected());
    // The target address is the object a command acts on, here the one link both commands were
    // queued for, and not the parameter called target.
    EXPECT_EQ(executed[0]->GetTargetAddress(), executed[1]->GetTargetAddress());
    auto* typed = dynamic_cast<TConnectCommand<Objects::CCaptureParamLink, Objects::ICaptureParam>*>(executed[1]);
    ASSERT_NE(nullptr, typed);
    // The command holds the parameter through its interface; the cast back to the concrete class
    // makes the two pointers comparable.
    EXPECT_EQ(target, dynamic_cast<Objects::CCaptureParam*>(typed->GetConnectedObject()));
    fixture.factory.ReleaseExecutedLinks();
    EXPECT_TRUE(fixture.factory.GetExecutedLinks().empty());
}

TEST(CSkinModelFactoryFinish, EachFinishListsOnlyItsOwnLinksSoALoadAfterALoadKeepsNoGrowingList)
{
    CFactoryFixture fixture;
    AddModelParam(fixture.model, "first.source");
    AddModelParam(fixture.model, "first.target");
    AddModelParam(fixture.model, "second.source");
    AddModelParam(fixture.model, "second.target");
    QueueLink(fixture, "first.source", "first.target");
    EXPECT_TRUE(fixture.factory.FinishModel(false));
    ASSERT_EQ(2u, fixture.factory.GetExecutedLinks().size());
    // Every pass queues two commands. A list that kept growing after the first finish would hold
    // 4, 6 and 8 entries here instead of 2 each time.
    for (int load = 0; load < 3; ++load)
    {
        QueueLink(fixture, "second.source", "second.target");
        EXPECT_TRUE(fixture.factory.FinishModel(false));
        const std::vector<CConnectCommand*>& executed = fixture.factory.GetExecutedLinks();
        ASSERT_EQ(2u, executed.size());
        EXPECT_STREQ("second.source", executed[0]->GetId());
        EXPECT_STREQ("second.target", executed[1]->GetId());
    }
}

TEST(CSkinModelFactoryFinish, AnUnknownIdFailsTheFinishButTheOtherCommandsStillRun)
{
    CFactoryFixture fixture;
    // The link with the bad end is queued first, giving the order source, missing.target, source,
    // target. If the run stopped at the failure in second place, the good link would never connect
    // and its target would stay at 0.
    QueueLink(fixture, "source", "missing.target");
    QueueLink(fixture, "source", "target");
    AddModelParam(fixture.model, "source", 0.5);
    Objects::CCaptureParam* target = AddModelParam(fixture.model, "target");
    EXPECT_FALSE(fixture.factory.FinishModel(false));
    EXPECT_EQ(0.5, target->GetValue());
    EXPECT_EQ(std::vector<std::string>{"missing.target: Unknown identifier (object does not exist)."},
              fixture.log.Lines(IMessageLog::kError));
    // The failed command is kept too, unconnected; the model is still finished.
    EXPECT_FALSE(fixture.factory.GetExecutedLinks()[1]->IsConnected());
    EXPECT_TRUE(fixture.model.IsEnabled());
}

TEST(CSkinModelFactoryFinish, TheTemplateFlagNeverEnablesStoresOrCounts)
{
    for (const bool templateItem : {false, true})
    {
        SCOPED_TRACE(templateItem ? "template item" : "real model");
        // A new fixture for each pass, so the log, the queues and the enabled state of one mode
        // cannot leak into the other.
        CFactoryFixture fixture;
        AddModelParam(fixture.model, "kept");
        AddModelParam(fixture.model, "shown");
        AddModelParam(fixture.model, "source", 1);
        Objects::CCaptureParam* target = AddModelParam(fixture.model, "target");
        fixture.factory.AddPersistentId("kept");
        // Exposed ids are entered on the model, persistent ids on the factory; the finish has to
        // turn both into stored objects.
        fixture.model.GetExposedIds().Add("shown");
        int counted = 0;
        int countDeleted = 0;
        fixture.factory.AddCollectionCountCommand(new ZolvaTest::CFunctionCommand([&] { ++counted; }, &countDeleted));
        int preLinkRuns = 0;
        int preLinkDeleted = 0;
        fixture.factory.AddPreLinkCommand(new CCountingConnectCommand(fixture.model.GetAllObjects(), true, &preLinkRuns,
                                                                      &preLinkDeleted));
        QueueLink(fixture, "source", "target");

        EXPECT_TRUE(fixture.factory.FinishModel(templateItem));
        EXPECT_EQ(!templateItem, fixture.model.IsEnabled());
        EXPECT_EQ(!templateItem, fixture.model.GetPersistentObjects().Find("kept") != nullptr);
        EXPECT_EQ(!templateItem, fixture.model.GetExposedObjects().Find("shown") != nullptr);
        EXPECT_EQ(templateItem ? 0 : 1, counted);
        // The count command is deleted in both modes, though it runs only for the real model.
        EXPECT_EQ(1, countDeleted);
        EXPECT_EQ(1, preLinkRuns);
        EXPECT_EQ(1, preLinkDeleted);
        // The link list always runs; only the enabled model runs the link.
        ASSERT_EQ(2u, fixture.factory.GetExecutedLinks().size());
        for (const CConnectCommand* command : fixture.factory.GetExecutedLinks())
            EXPECT_TRUE(command->IsConnected());
        EXPECT_EQ(templateItem ? 0.0 : 1.0, target->GetValue());
        // The whole list is compared, order included. The count line is logged for a template item
        // as well, although its count commands do not run; only the storing line depends on the
        // mode.
        std::vector<std::string> expected{"Pre-Linking objects (managing dynamic collections)...",
                                          "Pre-Compiling Collections...", "Setting up collections count...",
                                          "Linking objects..."};
        if (!templateItem)
            expected.push_back("Storing objects information...");
        expected.push_back("Cleaning...");
        EXPECT_EQ(expected, fixture.log.Lines(IMessageLog::kInfo));
    }
}

TEST(CSkinModelFactoryFinish, EnableAtFinishCanBeSwitchedOff)
{
    CFactoryFixture fixture;
    // The argument false below asks for a real model, which would otherwise end up enabled, so
    // this switch alone keeps it disabled.
    fixture.factory.SetEnableAtFinish(false);
    EXPECT_TRUE(fixture.factory.FinishModel(false));
    EXPECT_FALSE(fixture.model.IsEnabled());
}

TEST(CSkinModelFactoryFinish, AFailedPreLinkCommandFailsTheFinish)
{
    CFactoryFixture fixture;
    int runs = 0;
    int deleted = 0;
    // The first command reports failure, the second success. Both share the counters, so 2 runs
    // and 2 deletions show that a failure neither ends the list nor leaks a command.
    fixture.factory.AddPreLinkCommand(new CCountingConnectCommand(fixture.model.GetAllObjects(), false, &runs, &deleted));
    fixture.factory.AddPreLinkCommand(new CCountingConnectCommand(fixture.model.GetAllObjects(), true, &runs, &deleted));
    EXPECT_FALSE(fixture.factory.FinishModel(false));
    EXPECT_EQ(2, runs);
    EXPECT_EQ(2, deleted);
}

TEST(CSkinModelFactoryFinish, ResetDeletesQueuedCommandsWithoutRunningThem)
{
    // The counters live outside the block because the commands still write to them while the
    // fixture is being destroyed.
    int runs = 0;
    int deleted = 0;
    int countRuns = 0;
    int countDeleted = 0;
    {
        CFactoryFixture fixture;
        ISkinDynamicObjectsDictionary& dictionary = fixture.model.GetAllObjects();
        fixture.factory.AddPreLinkCommand(new CCountingConnectCommand(dictionary, true, &runs, &deleted));
        fixture.factory.AddLinkCommand(new CCountingConnectCommand(dictionary, true, &runs, &deleted));
        fixture.factory.AddCollectionCountCommand(new ZolvaTest::CFunctionCommand([&] { ++countRuns; }, &countDeleted));
        fixture.factory.AddPersistentId("kept");
        // A null command must not upset Reset or the deletion counts.
        fixture.factory.AddLinkCommand(nullptr);
        fixture.factory.Reset();
        EXPECT_EQ(2, deleted);
        EXPECT_EQ(1, countDeleted);
        EXPECT_FALSE(fixture.factory.GetPersistentIds().Contains("kept"));
        // The destructor deletes what was queued since.
        fixture.factory.AddLinkCommand(new CCountingConnectCommand(dictionary, true, &runs, &deleted));
    }
    EXPECT_EQ(0, runs);
    EXPECT_EQ(0, countRuns);
    // Two deletions come from Reset and the third from the destruction of the fixture.
    EXPECT_EQ(3, deleted);
}

TEST(CSkinModelFactoryFinish, ATargetModelReceivesTheObjectsAndLooksIdsUpInItsOwnDictionary)
{
    CFactoryFixture fixture(true);
    EXPECT_EQ(&fixture.target.GetAllObjects(), &fixture.factory.GetObjectsDictionary());
    EXPECT_EQ(&fixture.target.GetRequiredIds(), &fixture.factory.GetRequiredIds());
    AddModelParam(fixture.model, "item.value", 0.25);
    Objects::CCaptureParam* owner = AddModelParam(fixture.target, "owner.value");
    // The two ends start in different models. Both ids are looked up in the target's dictionary,
    // so item.value has to be moved there before the link commands run, or the owner would not
    // receive 0.25.
    QueueLink(fixture, "item.value", "owner.value");
    fixture.factory.AddPersistentId("item.value");
    EXPECT_TRUE(fixture.factory.FinishModel(false));
    EXPECT_NE(nullptr, fixture.target.GetAllObjects().Find("item.value"));
    EXPECT_EQ(0.25, owner->GetValue());
    // Stored on the target model.
    EXPECT_NE(nullptr, fixture.target.GetPersistentObjects().Find("item.value"));
    EXPECT_EQ(nullptr, fixture.model.GetPersistentObjects().Find("item.value"));
    // Not the log line of a model without target.
    EXPECT_FALSE(fixture.log.Has(IMessageLog::kInfo, "Pre-Compiling Collections..."));

    // Back to the model itself.
    fixture.factory.SetSkinModel(nullptr);
    EXPECT_EQ(&fixture.model.GetAllObjects(), &fixture.factory.GetObjectsDictionary());
    EXPECT_EQ(&fixture.model.GetExposedIds(), &fixture.factory.GetExposedIds());
    EXPECT_EQ(nullptr, fixture.factory.GetTargetModel());

    // An item takes its objects back out of the owner's model before it deletes them.
    fixture.target.RemoveObject("item.value");
}

TEST(CSkinModelFactoryFinish, ADuplicateIdInTheTargetModelFailsTheFinish)
{
    CFactoryFixture fixture(true);
    AddModelParam(fixture.model, "clash", 0.25);
    Objects::CCaptureParam* first = AddModelParam(fixture.target, "clash", 0.5);
    EXPECT_FALSE(fixture.factory.FinishModel(false));
    // The object that held the id first stays registered; the newcomer does not replace it.
    EXPECT_EQ(first, dynamic_cast<Objects::CCaptureParam*>(
                         CFactoryFixture::Find<Objects::ICaptureParam>(fixture.target, "clash")));
    EXPECT_TRUE(fixture.log.Has(IMessageLog::kError,
                                "'clash' : this object identifier already exists, use another identifier."));
}

TEST(CSkinModelFactoryFinish, ACommandQueuedWhileTheLinkListRunsIsDeletedUnrun)
{
    CFactoryFixture fixture;
    int runs = 0;
    int deleted = 0;
    // A target whose member queues another command when it is connected.
    struct CQueuingTarget
    {
        // Called from inside FinishModel while the link list is being run, so the new command
        // arrives in the middle of that run.
        void Connect(Objects::IConstCaptureParam*)
        {
            fixture->factory.AddLinkCommand(
                new CCountingConnectCommand(fixture->model.GetAllObjects(), true, runs, deleted));
        }
        // The order of these three members must match the initializer list after the closing
        // brace.
        CFactoryFixture* fixture;
        int* runs;
        int* deleted;
    } target{&fixture, &runs, &deleted};
    AddModelParam(fixture.model, "source");
    fixture.factory.AddLinkCommand(new TConnectCommand<CQueuingTarget, Objects::IConstCaptureParam>(
        fixture.model.GetAllObjects(), &target, &CQueuingTarget::Connect, "source"));
    EXPECT_TRUE(fixture.factory.FinishModel(false));
    EXPECT_EQ(0, runs);
    // Checked while the fixture is still alive, so the late command is deleted by the finish and
    // not by the destructor. It is not listed as executed either: only the outer command is.
    EXPECT_EQ(1, deleted);
    EXPECT_EQ(1u, fixture.factory.GetExecutedLinks().size());
}
