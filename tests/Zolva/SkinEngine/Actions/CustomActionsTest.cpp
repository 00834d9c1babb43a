// The pieces of registered action types: the model views, the wrapper, the link step, and the command of the
// "OpenUrl" function action with the skin engine's URL opener.

#include "Zolva/SkinEngine/Actions/CustomActionTestSupport.h"

#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Core/System/ThreadingTestDoubles.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureString.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CConstCaptureString.h"
#include "Zolva/SkinEngine/Actions/CCustomActionConnect.h"
#include "Zolva/SkinEngine/Actions/CCustomActionWrapper.h"
#include "Zolva/SkinEngine/Actions/CLinkAppModel.h"
#include "Zolva/SkinEngine/Actions/COpenUrlFunctionWrapperCommand.h"
#include "Zolva/SkinEngine/Actions/CPreProAppModel.h"
#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"
#include "Zolva/SkinEngine/Model/CSkinModel.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace CustomActionTest;
using Zolva::AppEngine::CCustomActionConnect;
using Zolva::AppEngine::CCustomActionWrapper;
using Zolva::AppEngine::CLinkAppModel;
using Zolva::AppEngine::COpenUrlFunctionWrapperCommand;
using Zolva::AppEngine::CPreProAppModel;
using Zolva::AppEngine::CSkinModel;
using Zolva::AppEngine::CSkinModelFactory;
using Zolva::AppEngine::CSkinParser;

namespace {

// A model with timers and an invoker, a target model, and a factory over them.
struct SCustomActionModels
{
    // The target model is built in both cases, without timers or an invoker, but the factory gets
    // its address only when withTarget is set. Otherwise the factory gets null and works with the
    // model alone.
    explicit SCustomActionModels(bool withTarget = false)
        : target(nullptr, nullptr, &log), model(&timers, &invoker, &log), parser(&log),
          factory(&log, parser, model, TargetOrNull(target, withTarget))
    {
    }

    // An if rather than a conditional operator: GCC warns of an uninitialised temporary when the conversion to the
    // model's base is made inside one.
    static Zolva::AppEngine::ISkinModel* TargetOrNull(CSkinModel& target, bool withTarget)
    {
        if (withTarget)
            return &target;
        return nullptr;
    }

    // Members are built in this order and destroyed in reverse: the log, timers and invoker must
    // come before the models that take their addresses, and the factory comes last because it
    // refers to the parser and the models.
    ZolvaTest::Threading::CRecordingTimerProvider timers;
    ZolvaTest::Threading::CHoldingInvoker invoker;
    Zolva::CoreUtilities::CMemMessageLog log;
    CSkinModel target;
    CSkinModel model;
    CSkinParser parser;
    CSkinModelFactory factory;
};

} // namespace

// The lookup result is null even for an id that gets required, so an action sees nothing at this
// stage. What counts is the side effect on the model's required ids. A null id must be tolerated
// too.
TEST(CustomActionViews, ThePreParseViewRequiresWhatIsLookedUpAndFindsNothing)
{
    for (const bool withTarget : {false, true})
    {
        SCOPED_TRACE(withTarget ? "with a target" : "without a target");
        SCustomActionModels models(withTarget);
        CPreProAppModel view(models.factory);
        EXPECT_EQ(nullptr, view.FindObject("menu.file.open"));
        EXPECT_EQ(nullptr, view.FindObject(nullptr));
        // With a target the required ids land in the target, without one in the model itself.
        Zolva::AppEngine::ISkinModel& required = withTarget ? static_cast<Zolva::AppEngine::ISkinModel&>(models.target)
                                                            : models.model;
        // A single lookup of the dotted id requires its prefixes as well: "menu.file.open" also
        // gives "menu.file" and "menu".
        for (const char* id : {"menu.file.open", "menu.file", "menu"})
            EXPECT_TRUE(required.GetRequiredIds().Contains(id)) << id;
        // The target was built with null timers and a null invoker, so these two checks show that
        // the view takes both from the model even when there is a target.
        EXPECT_EQ(&models.timers, view.GetTimerProvider());
        EXPECT_EQ(&models.invoker, view.GetThreadInvoker());
    }
}

TEST(CustomActionViews, TheLinkViewFindsInTheDictionaryTheFactoryLinksWith)
{
    for (const bool withTarget : {false, true})
    {
        SCOPED_TRACE(withTarget ? "with a target" : "without a target");
        SCustomActionModels models(withTarget);
        Zolva::AppEngine::ISkinModel& holder = withTarget ? static_cast<Zolva::AppEngine::ISkinModel&>(models.target)
                                                          : models.model;
        ASSERT_TRUE(holder.AddString("title", new Zolva::DataModel::Objects::CCaptureString(), nullptr, true));
        CLinkAppModel view(models.factory);
        // The equality alone would also hold if both lookups returned null, hence the separate
        // check for a non-null result below.
        EXPECT_EQ(holder.GetAllObjects().Find("title"), view.FindObject("title"));
        EXPECT_NE(nullptr, view.FindObject("title"));
        EXPECT_EQ(nullptr, view.FindObject("other"));
        EXPECT_EQ(nullptr, view.FindObject(nullptr));
        EXPECT_EQ(&models.timers, view.GetTimerProvider());
        EXPECT_EQ(&models.invoker, view.GetThreadInvoker());
        // A failed lookup adds no record: reporting a missing id is left to the action, as
        // CFakeAction does in its Connect.
        EXPECT_EQ(0, models.log.GetRecordCount());
    }
}

// The link step swaps the factory's log in around the action's Connect and puts the action's own
// log back afterwards. With the targets "a;b" and only "a" in the model, Connect fails and leaves
// one record, for "b", in the factory's log.
TEST(CustomActionLinkStep, ConnectReportsToTheFactoryLogForThatCallOnly)
{
    SActionJournal journal;
    SCustomActionModels models;
    Zolva::CoreUtilities::CMemMessageLog own;
    CFakeAction action(journal, "a;b");
    action.SetMessageLog(&own);
    ASSERT_TRUE(models.model.AddString("a", new Zolva::DataModel::Objects::CCaptureString(), nullptr, true));
    CCustomActionConnect connect(models.factory, action);
    EXPECT_FALSE(connect.Execute());
    EXPECT_EQ(std::vector<Zolva::Core::IMessageLog*>{&models.log}, journal.connectLogs);
    EXPECT_EQ(1, models.log.GetRecordCount());
    EXPECT_STREQ("b: not found", models.log.GetRecord(0).m_Text.GetString());
    // SetMessageLog returns the log it replaces, which is how the test sees that the action's own
    // log was restored.
    EXPECT_EQ(&own, action.SetMessageLog(nullptr));
    EXPECT_EQ(&action, connect.GetTargetAddress());
    EXPECT_EQ(nullptr, connect.GetId());
}

TEST(CustomActionWrapper, RunsTheActionWhileEnabledAndKeepsRunningAfterDisconnect)
{
    // The journal lives outside the block because the wrapper deletes its action at the closing
    // brace, and the action's destructor still writes "destroyed" into it.
    SActionJournal journal;
    {
        CCustomActionWrapper wrapper(new CFakeAction(journal, ""));
        wrapper.Execute();
        // The Execute made while disabled leaves no event, so three calls give two "execute "
        // entries. The entries end in a space because the action has no targets and so has found
        // no ids.
        wrapper.SetEnabled(false);
        wrapper.Execute();
        wrapper.SetEnabled(true);
        wrapper.Disconnect();
        wrapper.Execute();
        EXPECT_FALSE(wrapper.IsRunning());
    }
    EXPECT_EQ((std::vector<std::string>{"execute ", "disconnect", "execute ", "destroyed"}), journal.events);
    // A wrapper around no action must accept the same calls and do nothing.
    CCustomActionWrapper empty(nullptr);
    empty.Execute();
    empty.Disconnect();
    EXPECT_EQ(nullptr, empty.GetCustomAction());
}

TEST(OpenUrlFunctionCommand, OnlyWebAddressesCountAsSuch)
{
    // The scheme is compared without regard to case. "http" and "https" need both slashes after
    // the colon, so "http:/a" fails, while "mailto:" is enough by itself. Leading blanks are not
    // skipped, and an empty or null text is no web address.
    const struct
    {
        const char* text;
        bool web;
    } cases[] = {{"http://a", true},         {"https://a", true},    {"HtTpS://a", true}, {"mailto:a@b", true},
                 {"MAILTO:", true},          {"http:/a", false},     {"https:", false},   {"ftp://a", false},
                 {"file:///etc/hosts", false}, {"/bin/sh", false},   {" http://a", false}, {"", false},
                 {nullptr, false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.web, COpenUrlFunctionWrapperCommand::IsWebAddress(c.text)) << (c.text ? c.text : "(null)");
}

TEST(OpenUrlFunctionCommand, OpensTheConnectedValueOrNothing)
{
    CRecordingUrlOpener opener;
    Zolva::DataModel::Objects::CCaptureString page;
    COpenUrlFunctionWrapperCommand web;
    EXPECT_TRUE(web.OpensWebAddressesOnly());
    // Of the four Execute calls here one opens something: the first has nothing connected, the
    // second finds a path that is no web address, and the last comes after Disconnect.
    web.Execute();
    web.Connect(page);
    page.SetValue("/Applications/Tool.app");
    web.Execute();
    // The value is changed after Connect, so the command must read it at each Execute rather than
    // keep a copy from the time of connecting.
    page.SetValue("https://example.org");
    web.Execute();
    web.Disconnect();
    web.Execute();
    EXPECT_EQ(std::vector<std::string>{"https://example.org"}, opener.Take());

    // A literal of the model file opens as written, but an empty one opens nothing.
    Zolva::DataModel::Objects::CConstCaptureString literal("help/manual.pdf");
    Zolva::DataModel::Objects::CConstCaptureString empty("");
    // Passing false turns the web address check off, which lets the relative path through. Take
    // emptied the record above, so the next expectation sees the openings of this command alone.
    COpenUrlFunctionWrapperCommand asWritten(false);
    asWritten.Connect(literal);
    asWritten.Execute();
    asWritten.Connect(empty);
    asWritten.Execute();
    EXPECT_EQ(std::vector<std::string>{"help/manual.pdf"}, opener.Take());
}

TEST(OpenUrlFunctionCommand, WithoutAnOpenerNothingIsOpened)
{
    // The opener is shared by the whole process, so the previous one is kept and put back by the
    // last line. The checks in between are EXPECTs, which do not leave the test early and skip
    // that step.
    const Zolva::AppEngine::UrlOpenerFunction previous = Zolva::AppEngine::RegisterUrlOpener(nullptr);
    EXPECT_EQ(nullptr, Zolva::AppEngine::GetUrlOpener());
    EXPECT_FALSE(Zolva::AppEngine::OpenUrlWithDefaultApplication("https://example.org"));
    Zolva::DataModel::Objects::CConstCaptureString page("https://example.org");
    COpenUrlFunctionWrapperCommand command;
    command.Connect(page);
    command.Execute();
    {
        // This recorder finds a null opener and must reinstate it at the end of the block. The
        // final RegisterUrlOpener returns the opener it replaces, which proves that it did.
        CRecordingUrlOpener opener;
        EXPECT_EQ(&RecordUrlOpening, Zolva::AppEngine::GetUrlOpener());
        EXPECT_TRUE(Zolva::AppEngine::OpenUrlWithDefaultApplication("x"));
        EXPECT_EQ(std::vector<std::string>{"x"}, opener.Take());
    }
    EXPECT_EQ(nullptr, Zolva::AppEngine::RegisterUrlOpener(previous));
}
