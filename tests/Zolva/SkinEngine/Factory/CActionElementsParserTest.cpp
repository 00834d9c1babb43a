// The action elements of model descriptions: the OpenUrl function action, script actions, registered action types,
// action triggers and timers.

#include "SkinModelFactoryTestSupport.h"

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/System/ThreadingTestDoubles.h"
#include "Zolva/DataModel/Objects/Actions/CAction.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureString.h"
#include "Zolva/SkinEngine/Actions/CCustomActionWrapper.h"
#include "Zolva/SkinEngine/Actions/CustomActionTestSupport.h"
#include "Support/TestCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace SkinModelFactoryTest;
using namespace CustomActionTest;
using ZolvaTest::Threading::CRecordingTimerProvider;

namespace {

// What the model uses and must outlive it.
struct SActionTimersHolder
{
    CRecordingTimerProvider timers;
    Zolva::Core::CEventProvider eventA;
    Zolva::Core::CEventProvider eventB;
    int runs = 0;
    ZolvaTest::CFunctionCommand counted{[this] { ++runs; }};
};

// A model with a timer provider, two events "a" and "b" and an action "act" that counts its runs, when asked.
struct CActionsFixture : SActionTimersHolder, CFactoryFixture
{
    // The address of the timer provider points into SActionTimersHolder, which is the first base:
    // it is constructed before CFactoryFixture receives the pointer and destroyed after it. As
    // plain members of this struct, the providers would be destroyed before the model that uses
    // them.
    CActionsFixture() : CFactoryFixture(false, &timers) {}

    // With preParse a first pass collects the ids that something requires, and actions nobody
    // requires are then left out. Tests that expect an unreferenced action to be made therefore
    // pass false.
    bool Load(const std::string& elements, bool preParse = false)
    {
        return factory.ParseModelBuffer(ModelText(elements).c_str(), preParse);
    }
    // Parses elements as the skin builder does: the SKIN root has no end handler, so nothing is linked until
    // FinishModel.
    bool ParseWithoutFinishing(const std::string& elements)
    {
        // The entry "*" makes the factory treat the ids as required, since no pre-parse pass has
        // collected them here.
        factory.GetRequiredIds().Add("*");
        parser.SetRootElementName("SKIN");
        return parser.ParseBuffer(("<SKIN>" + elements + "</SKIN>").c_str());
    }
    // The assertions return only from this helper, so a test that calls it goes on even when one
    // of them fails.
    void AddEventsAndAction()
    {
        // The events are members of the fixture and are passed with false, while the action is
        // allocated here and handed over to the model with true.
        ASSERT_TRUE(model.AddEvent("a", &eventA, nullptr, false));
        ASSERT_TRUE(model.AddEvent("b", &eventB, nullptr, false));
        ASSERT_TRUE(model.AddAction("act", new Objects::CAction(&counted, false), nullptr, true));
    }
    // Gives null when the model has no action under the id, which is how tests show that an
    // element made nothing.
    Objects::IConstAction* Action(const char* id) { return Find<Objects::IConstAction>(model, id); }
    // Gives the error lines in the order they were logged. Tests often compare the whole list, so
    // an additional message fails them as well.
    std::vector<std::string> Errors() const { return log.Lines(IMessageLog::kError); }
};

} // namespace

TEST(CSkinModelFactoryFunctionAction, MissingOrWrongAttributesFailWithTheirMessage)
{
    const struct
    {
        const char* element;
        const char* error;
    } cases[] = {
        {"<FUNCTION_INVOKE_ACTION function='OpenUrl' arg_url=\"'x'\"/>", "Cannot create action, id field is empty."},
        {"<FUNCTION_INVOKE_ACTION id='' function='OpenUrl' arg_url=\"'x'\"/>",
         "Cannot create action, id field is empty."},
        {"<FUNCTION_INVOKE_ACTION id='go' arg_url=\"'x'\"/>", "Cannot create action, 'function' field is empty."},
        {"<FUNCTION_INVOKE_ACTION id='go' function='' arg_url=\"'x'\"/>",
         "Cannot create action, 'function' field is empty."},
        {"<FUNCTION_INVOKE_ACTION id='go' function='openurl' arg_url=\"'x'\"/>", "openurl: unkown function"},
        {"<FUNCTION_INVOKE_ACTION id='go' function='OpenUrl'/>", "Cannot create action, 'arg_url' field is empty."},
    };
    // Each case gets a fresh fixture, so its log holds the messages of that element alone. The
    // case of "openurl" shows that function names are compared with their exact case.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.element);
        CActionsFixture fixture;
        EXPECT_FALSE(fixture.Load(c.element));
        EXPECT_EQ(std::vector<std::string>({c.error, "Fatal error: model parsing failed"}), fixture.Errors());
        EXPECT_EQ(nullptr, fixture.Action("go"));
    }
}

TEST(CSkinModelFactoryFunctionAction, AQuotedLiteralOpensAsWrittenAndAStringOnlyOnceLinked)
{
    // The opener is not passed to the fixture: it receives the opened addresses merely by
    // existing. Take returns the addresses recorded since the previous call.
    CRecordingUrlOpener opener;
    CActionsFixture fixture;
    // The quotes inside the attribute make 'x' a literal, while page without quotes is an id. The
    // string it names comes after the action, so it cannot be looked up until the whole text has
    // been read.
    ASSERT_TRUE(fixture.ParseWithoutFinishing("<FUNCTION_INVOKE_ACTION id='literal' function='OpenUrl' arg_url=\"'x'\"/>"
                                              "<FUNCTION_INVOKE_ACTION id='named' function='OpenUrl' arg_url='page'/>"
                                              "<STRING id='page' default='https://example.org/help'/>"));
    Objects::IConstAction* literal = fixture.Action("literal");
    Objects::IConstAction* named = fixture.Action("named");
    ASSERT_NE(nullptr, literal);
    ASSERT_NE(nullptr, named);
    // Both actions execute before linking. The literal needs no lookup and opens x, while the
    // named one has no string yet and opens nothing.
    literal->Execute();
    named->Execute();
    EXPECT_EQ(std::vector<std::string>{"x"}, opener.Take());

    // Linking connects the named action to its string. The two are then executed in the opposite
    // order, and the recorded list follows that order.
    ASSERT_TRUE(fixture.factory.FinishModel(false));
    named->Execute();
    literal->Execute();
    EXPECT_EQ((std::vector<std::string>{"https://example.org/help", "x"}), opener.Take());
    // The pre-parse pass requires a named string, never a literal.
    EXPECT_TRUE(fixture.Errors().empty());
}

TEST(CSkinModelFactoryFunctionAction, AModelStringOpensOnlyAWebAddress)
{
    const struct
    {
        const char* value;
        bool opened;
    } cases[] = {{"https://example.org", true}, {"HTTP://example.org", true}, {"mailto:help@example.org", true},
                 {"/Applications/Tool.app", false}, {"file:///etc/passwd", false}, {"", false},
                 {"http:", false}};
    // The scheme is matched without regard to case and mailto is accepted too. A file path, a file
    // address, an empty value and a scheme with nothing behind it are ignored.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        CRecordingUrlOpener opener;
        CActionsFixture fixture;
        ASSERT_TRUE(fixture.Load("<FUNCTION_INVOKE_ACTION id='go' function='OpenUrl' arg_url='page'/>"
                                 "<STRING id='page'/>"));
        // The value is set after the model has been linked, so the address has to be judged when
        // the action executes and not when its element is parsed.
        fixture.Find<Objects::ICaptureString>(fixture.model, "page")->SetValue(c.value);
        fixture.Action("go")->Execute();
        // An accepted address is opened exactly as it was set, so the upper-case HTTP is not
        // rewritten.
        EXPECT_EQ(c.opened ? std::vector<std::string>{c.value} : std::vector<std::string>{}, opener.Take());
    }
}

TEST(CSkinModelFactoryFunctionAction, ALoneQuoteIsAnIdAndAStringLeavingTheModelIsLetGo)
{
    CRecordingUrlOpener opener;
    {
        CActionsFixture fixture;
        // A literal needs an opening and a closing quote. A single quote character is therefore
        // taken as the id of a string, and linking fails because no object has that id.
        EXPECT_FALSE(fixture.Load("<FUNCTION_INVOKE_ACTION id='go' function='OpenUrl' arg_url=\"'\"/>"));
        EXPECT_TRUE(fixture.log.Has(IMessageLog::kError, "': Unknown identifier (object does not exist)."));
    }
    CActionsFixture fixture;
    ASSERT_TRUE(fixture.Load("<FUNCTION_INVOKE_ACTION id='go' function='OpenUrl' arg_url='page'/>"
                             "<STRING id='page' default='https://example.org'/>"));
    // The action was linked to this string, so it has to forget it on removal; executing it
    // afterwards opens nothing.
    fixture.model.RemoveObject("page");
    fixture.Action("go")->Execute();
    EXPECT_TRUE(opener.Take().empty());
}

TEST(CSkinModelFactoryFunctionAction, NothingIsMadeForAnIdNothingRequires)
{
    CActionsFixture fixture;
    // The function "nonsense" would be an error in an action that is made. The load succeeds, so
    // the attributes of an action nobody requires are not checked. The second action is exposed
    // and thereby required, and it in turn requires the string page.
    ASSERT_TRUE(fixture.Load("<FUNCTION_INVOKE_ACTION id='go' function='nonsense'/><STRING id='page'/>"
                             "<FUNCTION_INVOKE_ACTION id='open' function='OpenUrl' arg_url='page' exposed='true'/>",
                             true));
    EXPECT_EQ(nullptr, fixture.Action("go"));
    // The string it names was required by the pre-parse pass.
    EXPECT_NE(nullptr, fixture.model.GetAllObjects().Find("page"));
}

TEST(CSkinModelFactoryScriptAction, AnUnrequiredIdCreatesNothingButExposesItsRequirements)
{
    CRecordingScriptEngineFactory engines;
    CActionsFixture fixture;
    fixture.factory.SetScriptEngineFactory(&engines);
    // Nothing refers to "run", so no action is made for it. Its requires list still counts: a and
    // b are prepared and bound for the script, while c is named by nobody and is left out.
    ASSERT_TRUE(fixture.Load("<ACTION type='Script' id='run' script='go();' requires='a;b'/>"
                             "<PARAM id='a'/><PARAM id='b'/><PARAM id='c'/>",
                             true));
    EXPECT_TRUE(fixture.Errors().empty());
    EXPECT_TRUE(fixture.log.Lines(IMessageLog::kWarning).empty());
    EXPECT_EQ(nullptr, fixture.Action("run"));
    ASSERT_NE(nullptr, engines.last);
    // The whole list is compared, so it also proves that no script command was created for the
    // action left out.
    EXPECT_EQ((std::vector<std::string>{"Create", "PrepareScriptModel a,b", "BindScriptModel a,b", "Build with log"}),
              engines.calls);
    EXPECT_NE(nullptr, fixture.model.GetExposedObjects().Find("a"));
    EXPECT_EQ(nullptr, fixture.model.GetAllObjects().Find("c"));
}

TEST(CSkinModelFactoryScriptAction, ARequiredIdRunsItsScriptUnderItsNameWithItsDescriptor)
{
    CRecordingScriptEngineFactory engines(true, true);
    CActionsFixture fixture;
    fixture.factory.SetScriptEngineFactory(&engines);
    // Loaded without a pre-parse pass, so the action is made although nothing refers to it.
    ASSERT_TRUE(fixture.Load("<ACTION type='Script' id='run' script='go();' name='Go' comment='Runs' enabled='false'"
                             " persistent='true' exposed='true'/>"));
    Objects::IConstAction* run = fixture.Action("run");
    ASSERT_NE(nullptr, run);
    EXPECT_STREQ("Go", run->GetInfo().GetName());
    EXPECT_STREQ("Runs", run->GetInfo().GetComment());
    EXPECT_FALSE(run->IsEnabled());
    EXPECT_NE(nullptr, fixture.model.GetExposedObjects().Find("run"));
    EXPECT_NE(nullptr, fixture.model.GetPersistentObjects().Find("run"));
    // Lookup gives the constant interface, which cannot enable, hence the cast. The element
    // disabled the action, and a disabled action would not reach the script.
    dynamic_cast<Objects::IAction*>(run)->SetEnabled(true);
    run->Execute();
    // The first call creates the engine and the second one the command. The command carries the id
    // "run", not the display name "Go".
    EXPECT_EQ("CreateScriptCommand go(); as run", engines.calls.at(1));
    EXPECT_EQ("run go();", engines.calls.back());
}

TEST(CSkinModelFactoryScriptAction, WithoutAnEngineOrAnIdTheElementFails)
{
    const struct
    {
        const char* element;
        bool engine;
        const char* error;
    } cases[] = {
        {"<ACTION type='Script' id='run' script='go();'/>", false,
         "no script engine available, cannot use script actions."},
        {"<ACTION type='Script' script='go();'/>", true, "cannot create script action, id field is empty"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.element);
        CRecordingScriptEngineFactory engines;
        CActionsFixture fixture;
        // A null factory is accepted and means that there is no engine; the error comes only when
        // a script element is parsed.
        fixture.factory.SetScriptEngineFactory(c.engine ? &engines : nullptr);
        EXPECT_FALSE(fixture.Load(c.element));
        EXPECT_EQ(std::vector<std::string>({c.error, "Fatal error: model parsing failed"}), fixture.Errors());
        EXPECT_EQ(nullptr, fixture.Action("run"));
    }
}

TEST(CSkinModelFactoryActionTypes, AnUnknownTypeFailsInBothPassesTheTypeComparedExactly)
{
    // With a pre-parse pass the element already fails in that first pass. The expected list is the
    // same for both rounds, so the message is not repeated by a second pass.
    for (const bool preParse : {false, true})
    {
        const struct
        {
            const char* element;
            const char* error;
        } cases[] = {{"<ACTION type='script' id='run'/>", "script: unkown action type"},
                     {"<ACTION id='run'/>", ": unkown action type"},
                     {"<ACTION type='OpenUrl ' id='run'/>", "OpenUrl : unkown action type"}};
        // Types are neither trimmed nor folded to one case: "script" is not "Script", and a
        // trailing space makes "OpenUrl " unknown. A missing type is reported as an empty name
        // before the colon.
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.element);
            SActionJournal journal;
            CActionsFixture fixture;
            // The type "OpenUrl" is registered, so the case with the trailing space can fail only
            // because of that space.
            ASSERT_TRUE(fixture.factory.AddCustomActionFactory("OpenUrl", new CFakeActionFactory(journal), true));
            EXPECT_FALSE(fixture.Load(c.element, preParse));
            EXPECT_EQ(std::vector<std::string>({c.error, "Fatal error: model parsing failed"}), fixture.Errors());
        }
    }
}

TEST(CSkinModelFactoryActionTypes, ThePreParsePassRequiresEveryIdTheActionLooksUpSilently)
{
    SActionJournal journal;
    CActionsFixture fixture;
    CFakeActionFactory factory(journal);
    ASSERT_TRUE(fixture.factory.AddCustomActionFactory("Copy", &factory, false));
    // Registering a factory also hands it the log of the model factory.
    EXPECT_EQ(&fixture.log, factory.GetLog());
    // Only the pre-parse pass runs here, so the collected ids can be examined before any element
    // is made for the model.
    ASSERT_TRUE(fixture.factory.PreParseModelBuffer(
        ModelText("<ACTION type='Copy' id='copy' targets='src.value;dst;menu.copy'/>").c_str()));
    // A dotted id requires itself and the part before the dot: "src.value" adds "src.value" and
    // "src", and "menu.copy" adds "menu.copy" and "menu". The plain "dst" adds only itself, which
    // makes five ids.
    for (const char* id : {"src.value", "src", "dst", "menu.copy", "menu"})
        EXPECT_TRUE(fixture.factory.GetRequiredIds().Contains(id)) << id;
    // The id itself is required only when marked; lookups found nothing and reported nothing.
    EXPECT_FALSE(fixture.factory.GetRequiredIds().Contains("copy"));
    EXPECT_TRUE(fixture.Errors().empty());
    // The pass learns the ids by connecting a temporary action, and it gives that action a null
    // log. With the real log, each lookup that finds nothing at this stage would be reported as an
    // error.
    EXPECT_EQ(std::vector<Zolva::Core::IMessageLog*>{nullptr}, journal.connectLogs);
    // The temporary action is taken apart again within the pass, and the empty place after
    // "connect" shows that it found no object.
    EXPECT_EQ((std::vector<std::string>{"create", "connect  -> 0", "disconnect", "destroyed"}), journal.events);
}

TEST(CSkinModelFactoryActionTypes, AParsedActionConnectsAtLinkingWithTheLogAndRunsWhatItFound)
{
    SActionJournal journal;
    CActionsFixture fixture;
    ASSERT_TRUE(fixture.factory.AddCustomActionFactory("Copy", new CFakeActionFactory(journal), true));
    // "gone" is missing: Connect reports it and fails the linking, and the action stays with what it found.
    EXPECT_FALSE(fixture.Load("<PARAM id='src'/><ACTION type='Copy' id='copy' targets='src;gone' name='Copy it'"
                              " enabled='false'/>"));
    EXPECT_TRUE(fixture.log.Has(IMessageLog::kError, "gone: not found"));
    // There is exactly one connection and it has the real log, because no pre-parse pass came
    // before it to connect a temporary action without one.
    EXPECT_EQ(std::vector<Zolva::Core::IMessageLog*>{&fixture.log}, journal.connectLogs);
    Objects::IConstAction* copy = fixture.Action("copy");
    ASSERT_NE(nullptr, copy);
    EXPECT_STREQ("Copy it", copy->GetInfo().GetName());
    // The element disabled the action, so this call must not reach the custom action. The journal
    // below holds a single "execute src" for the two calls.
    copy->Execute();
    EXPECT_FALSE(copy->IsEnabled());
    dynamic_cast<Objects::IAction*>(copy)->SetEnabled(true);
    copy->Execute();
    EXPECT_EQ((std::vector<std::string>{"create", "connect src -> 0", "execute src"}), journal.events);

    // Disconnected with the model, the action still runs, with none of the model's objects.
    fixture.model.DisconnectAll();
    copy->Execute();
    EXPECT_EQ((std::vector<std::string>{"create", "connect src -> 0", "execute src", "disconnect", "execute "}),
              journal.events);
}

TEST(CSkinModelFactoryActionTypes, AnUnrequiredIdIsAcceptedWithNothingMadeAndAMissingIdFails)
{
    // The journal is declared outside the block so that it outlives the fixture and also shows
    // what happens when the fixture is destroyed.
    SActionJournal journal;
    {
        CActionsFixture fixture;
        ASSERT_TRUE(fixture.factory.AddCustomActionFactory("Copy", new CFakeActionFactory(journal), true));
        // The target x does not exist, yet the load succeeds, because an action that nobody
        // requires is never linked.
        ASSERT_TRUE(fixture.Load("<ACTION type='Copy' id='copy' targets='x'/>", true));
        EXPECT_EQ(nullptr, fixture.Action("copy"));
        EXPECT_EQ(nullptr, fixture.model.GetAllObjects().Find("x"));
    }
    // Made in each pass and destroyed at once; never connected to the model.
    EXPECT_EQ((std::vector<std::string>{"create", "connect  -> 0", "disconnect", "destroyed", "create", "destroyed"}),
              journal.events);
    // A missing id and an empty one are treated alike, and the message names the action type.
    for (const char* element : {"<ACTION type='Copy'/>", "<ACTION type='Copy' id=''/>"})
    {
        SCOPED_TRACE(element);
        CActionsFixture fixture;
        ASSERT_TRUE(fixture.factory.AddCustomActionFactory("Copy", new CFakeActionFactory(journal), true));
        EXPECT_FALSE(fixture.Load(element));
        EXPECT_EQ((std::vector<std::string>{"Cannot create action of type Copy: id field is empty.",
                                            "Fatal error: model parsing failed"}),
                  fixture.Errors());
    }
    // A factory that makes no action of the attributes fails the element in both passes, reporting nothing.
    for (const bool preParse : {false, true})
    {
        CActionsFixture fixture;
        ASSERT_TRUE(fixture.factory.AddCustomActionFactory("Copy", new CFakeActionFactory(journal), true));
        EXPECT_FALSE(fixture.Load("<ACTION type='Copy' id='copy' refuse='yes'/>", preParse));
        EXPECT_EQ(std::vector<std::string>{"Fatal error: model parsing failed"}, fixture.Errors());
    }
}

TEST(CSkinModelFactoryActionTypes, TheFirstRegistrationOfANameStaysAndRemovalDeletesAnOwnedFactory)
{
    SActionJournal journal;
    CActionsFixture fixture;
    ASSERT_TRUE(fixture.factory.AddCustomActionFactory("Copy", new CFakeActionFactory(journal, " first"), true));
    // A refused factory that was passed with ownership is deleted at once, so the caller must not
    // use it afterwards. The count of destroyed factories becomes 1, and the first registration
    // stays in place.
    EXPECT_FALSE(fixture.factory.AddCustomActionFactory("Copy", new CFakeActionFactory(journal, " second"), true));
    EXPECT_EQ(1, journal.factoriesDestroyed);
    CFakeActionFactory unowned(journal, " unowned");
    // An empty name and a null name are both refused. The factory passed without ownership is left
    // alone, while the owned one of the next call is deleted, which brings the count to 2.
    EXPECT_FALSE(fixture.factory.AddCustomActionFactory("", &unowned, false));
    EXPECT_FALSE(fixture.factory.AddCustomActionFactory(nullptr, new CFakeActionFactory(journal), true));
    EXPECT_EQ(2, journal.factoriesDestroyed);
    ASSERT_TRUE(fixture.Load("<ACTION type='Copy' id='copy'/>"));
    // The suffix in the journal tells which of the two factories made the action.
    EXPECT_EQ("create first", journal.events.at(0));

    // Removal deletes the owned first factory and raises the count from 2 to 3. Removing the name
    // again finds nothing and returns false.
    EXPECT_TRUE(fixture.factory.RemoveCustomActionFactory("Copy"));
    EXPECT_EQ(3, journal.factoriesDestroyed);
    EXPECT_FALSE(fixture.factory.RemoveCustomActionFactory("Copy"));
    EXPECT_FALSE(fixture.factory.RemoveCustomActionFactory(nullptr));
    // The name is free again after the removal. This factory lives on the stack and is registered
    // without ownership, so removing it must leave the count at 3.
    EXPECT_TRUE(fixture.factory.AddCustomActionFactory("Copy", &unowned, false));
    EXPECT_TRUE(fixture.factory.RemoveCustomActionFactory("Copy"));
    EXPECT_EQ(3, journal.factoriesDestroyed);
}

TEST(CSkinModelFactoryActionTrigger, EveryEventOfTheListGetsATriggerRunningTheAction)
{
    // Either attribute may hold a list separated by semicolons. When both are present event_ids
    // wins: x is no event of the model, and still no error is logged.
    for (const char* events : {"event_ids='a;b'", "event_id='a;b'", "event_id='x' event_ids='a;b'"})
    {
        SCOPED_TRACE(events);
        CActionsFixture fixture;
        fixture.AddEventsAndAction();
        ASSERT_TRUE(fixture.Load(std::string("<ACTION_TRIGGER action_id='act' ") + events + "/>"));
        fixture.eventA.Notify();
        EXPECT_EQ(1, fixture.runs);
        fixture.eventB.Notify();
        EXPECT_EQ(2, fixture.runs);
        EXPECT_TRUE(fixture.Errors().empty());
    }
}

TEST(CSkinModelFactoryActionTrigger, AnInvalidConditionFailsAndItsTriggersRunAtEveryFiring)
{
    CActionsFixture fixture;
    fixture.AddEventsAndAction();
    // The broken formula fails the load, but it does not stop the triggers from being made. They
    // have no condition and so run at each firing, which gives two runs for the two events below.
    EXPECT_FALSE(fixture.Load("<ACTION_TRIGGER action_id='act' event_ids='a;b' condition_formula='1 +'/>"));
    EXPECT_TRUE(fixture.log.Has(IMessageLog::kError, "Cannot create action trigger, invalid condition formula."));
    fixture.eventA.Notify();
    fixture.eventB.Notify();
    EXPECT_EQ(2, fixture.runs);
}

TEST(CSkinModelFactoryActionTrigger, AConditionSharedByTheTriggersDecidesEachRun)
{
    CActionsFixture fixture;
    fixture.AddEventsAndAction();
    // The escaped character makes the formula read "gate > 0.5". The one element gives two
    // triggers, and both follow the same parameter.
    ASSERT_TRUE(fixture.Load("<PARAM id='gate' max='1'/>"
                             "<ACTION_TRIGGER action_id='act' event_ids='a;b' condition_formula='gate &gt; 0.5'/>"));
    fixture.eventA.Notify();
    fixture.eventB.Notify();
    EXPECT_EQ(0, fixture.runs);
    // Raising the gate from below the threshold to 1 opens it for both triggers, so the two
    // firings take the runs from 0 to 2.
    fixture.Param("gate")->SetValue(1);
    fixture.eventA.Notify();
    fixture.eventB.Notify();
    EXPECT_EQ(2, fixture.runs);
    // The condition lets go of a parameter that leaves the model: it reads the placeholder from then on.
    Objects::ICaptureParam* gate = fixture.Param("gate");
    // The parameter is looked up before this line because its id no longer leads to it after the
    // removal.
    fixture.model.RemoveObject("gate");
    // If the condition still read this parameter, the 0 would keep the action from running.
    gate->SetValue(0);
    fixture.eventA.Notify();
    // The expected count follows the placeholder's own value: above 0.5 the third firing runs the
    // action and gives 3, otherwise the count stays at 2.
    EXPECT_EQ(fixture.model.GetMissingParam().GetValue() > 0.5 ? 3 : 2, fixture.runs);
}

TEST(CSkinModelFactoryActionTrigger, AScriptRunsInPlaceOfTheActionWhenThereIsAnEngine)
{
    {
        CRecordingScriptEngineFactory engines(true, true);
        CActionsFixture fixture;
        fixture.factory.SetScriptEngineFactory(&engines);
        fixture.AddEventsAndAction();
        // Both an action and a script are given. The script is run and the action's count stays at
        // 0. The parameter named in requires becomes exposed, as it does for script actions.
        ASSERT_TRUE(fixture.Load("<PARAM id='p'/><ACTION_TRIGGER action_id='act' script='tick();' requires='p'"
                                 " event_id='a'/>"));
        fixture.eventA.Notify();
        EXPECT_EQ(0, fixture.runs);
        EXPECT_EQ("run tick();", engines.calls.back());
        EXPECT_NE(nullptr, fixture.model.GetExposedObjects().Find("p"));
    }
    {
        // An empty script is none.
        CRecordingScriptEngineFactory engines(true, true);
        CActionsFixture fixture;
        fixture.factory.SetScriptEngineFactory(&engines);
        fixture.AddEventsAndAction();
        // With an empty script the trigger falls back to its action, and no engine is created at
        // all.
        ASSERT_TRUE(fixture.Load("<ACTION_TRIGGER action_id='act' script='' event_id='a'/>"));
        fixture.eventA.Notify();
        EXPECT_EQ(1, fixture.runs);
        EXPECT_EQ(0, engines.created);
    }
    CActionsFixture fixture;
    fixture.factory.SetScriptEngineFactory(nullptr);
    fixture.AddEventsAndAction();
    // Unlike a script action, a trigger whose script has no engine does not fail the load. The
    // error is logged once and the trigger runs its action instead.
    EXPECT_TRUE(fixture.Load("<ACTION_TRIGGER action_id='act' script='tick();' event_id='a'/>"));
    EXPECT_EQ(std::vector<std::string>{"no script engine available, cannot use script actions."}, fixture.Errors());
    fixture.eventA.Notify();
    EXPECT_EQ(1, fixture.runs);
}

TEST(CSkinModelFactoryActionTrigger, ATriggerNeedsAnActionOrAScriptAndAnEvent)
{
    const struct
    {
        const char* element;
        const char* error;
    } cases[] = {
        {"<ACTION_TRIGGER event_id='a'/>", "Cannot create action trigger: empty 'action_id' and 'script' attributes."},
        {"<ACTION_TRIGGER action_id='' script='' event_id='a'/>",
         "Cannot create action trigger: empty 'action_id' and 'script' attributes."},
        {"<ACTION_TRIGGER action_id='act'/>", "Cannot create action trigger: 'event_id' field is empty."},
        {"<ACTION_TRIGGER action_id='act' event_id='' event_ids=''/>",
         "Cannot create action trigger: 'event_id' field is empty."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.element);
        CActionsFixture fixture;
        // The events and the action exist in each case, so an element can fail only because of its
        // own empty or missing attributes.
        fixture.AddEventsAndAction();
        EXPECT_FALSE(fixture.Load(c.element));
        EXPECT_EQ(std::vector<std::string>({c.error, "Fatal error: model parsing failed"}), fixture.Errors());
        // A firing after the failure shows that no half-made trigger was left listening to the
        // event.
        fixture.eventA.Notify();
        EXPECT_EQ(0, fixture.runs);
    }
}

TEST(CSkinModelFactoryActionTrigger, AnAsynchronousTriggerPostsItsRunToTheModelsInvoker)
{
    // The model is put together by hand here because it needs an invoker that keeps its runs. The
    // invoker, the event and the command are declared before the model and so outlive it.
    ZolvaTest::Threading::CHoldingInvoker invoker;
    Zolva::Core::CEventProvider event;
    int runs = 0;
    ZolvaTest::CFunctionCommand counted([&] { ++runs; });
    CPassLog log;
    CSkinModel model(nullptr, &invoker, &log);
    CSkinParser parser(&log);
    CSkinModelFactory factory(&log, parser, model, nullptr);
    ASSERT_TRUE(model.AddEvent("a", &event, nullptr, false));
    ASSERT_TRUE(model.AddAction("act", new Objects::CAction(&counted, false), nullptr, true));
    // Only the exact value "true" makes a trigger asynchronous. The second trigger, with "TRUE",
    // runs at once.
    ASSERT_TRUE(factory.ParseModelBuffer(ModelText("<ACTION_TRIGGER action_id='act' event_id='a' async='true'/>"
                                                   "<ACTION_TRIGGER action_id='act' event_id='a' async='TRUE'/>")
                                             .c_str(),
                                         false));
    // One firing reaches both triggers: the synchronous one brings the count to 1, and the posted
    // run of the other brings it to 2 after RunPosted.
    event.Notify();
    EXPECT_EQ(1, runs);
    invoker.RunPosted();
    EXPECT_EQ(2, runs);
}

// An action or timer whose id is taken is refused by the model's dictionary, which reports it; the element itself
// is valid, so the parse goes on and succeeds, and the object first registered under the id stays.
TEST(CSkinModelFactoryActionElements, ATakenIdIsReportedWithoutFailingTheParse)
{
    const struct
    {
        const char* elements;
        const char* taken;
    } cases[] = {
        {"<STRING id='go'/><FUNCTION_INVOKE_ACTION id='go' function='OpenUrl' arg_url=\"'x'\"/>", "go"},
        {"<STRING id='clock.elapsed'/><TIMER id='clock'/>", "clock.elapsed"},
        {"<STRING id='copy'/><ACTION type='Copy' id='copy'/>", "copy"},
        {"<ACTION type='Copy' id='copy'/><ACTION type='Copy' id='copy'/>", "copy"},
    };
    // For a timer the clash is over the id of its event, "clock.elapsed", and not over "clock"
    // itself. The other cases clash over the id of the element.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.elements);
        SActionJournal journal;
        CActionsFixture fixture;
        ASSERT_TRUE(fixture.factory.AddCustomActionFactory("Copy", new CFakeActionFactory(journal), true));
        EXPECT_TRUE(fixture.Load(c.elements));
        const std::vector<std::string> errors = fixture.Errors();
        ASSERT_FALSE(errors.empty());
        // Only the first error is compared, since further ones may follow it. The loop below
        // merely makes sure that none of them ended the parse.
        EXPECT_EQ("'" + std::string(c.taken) + "' : this object identifier already exists, use another identifier.",
                  errors.front());
        for (const std::string& error : errors)
            EXPECT_EQ(std::string::npos, error.find("Fatal error")) << error;
        EXPECT_NE(nullptr, fixture.model.GetAllObjects().Find(c.taken));
    }
    // The first of two timers under one id keeps the published event; both tick.
    CActionsFixture fixture;
    fixture.AddEventsAndAction();
    ASSERT_TRUE(fixture.Load("<TIMER id='clock'/><TIMER id='clock'/>"
                             "<ACTION_TRIGGER action_id='act' event_id='clock.elapsed'/>"));
    // The second timer loses only its published event. It is still made and registered with the
    // provider, hence two registrations.
    EXPECT_EQ(2u, fixture.timers.Count());
}

TEST(CSkinModelFactoryTimer, TheElapsedEventExistsWhateverIsRequiredAndFiresTheTriggers)
{
    CActionsFixture fixture;
    fixture.AddEventsAndAction();
    // Nothing refers to "off.elapsed", and the pre-parse pass is on, yet the event is published.
    // The enabled state of clock is not referred to either, and that one is left out.
    ASSERT_TRUE(fixture.Load("<TIMER id='clock' refresh_time_ms='40'/><TIMER id='off' enabled='false'/>"
                             "<ACTION_TRIGGER action_id='act' event_id='clock.elapsed'/>",
                             true));
    EXPECT_NE(nullptr, fixture.model.GetAllObjects().Find("off.elapsed"));
    EXPECT_EQ(nullptr, fixture.model.GetAllObjects().Find("clock.enabled"));
    // The timer "off" is disabled and so is not registered. The assertion stops the test before
    // Single is asked for the one timer there should be.
    ASSERT_EQ(1u, fixture.timers.Count());
    EXPECT_EQ(40, fixture.timers.PeriodOf(fixture.timers.Single()));
    ASSERT_TRUE(fixture.timers.Tick());
    ASSERT_TRUE(fixture.timers.Tick());
    EXPECT_EQ(2, fixture.runs);
}

TEST(CSkinModelFactoryTimer, ItsEnabledStateAndPeriodArePublishedWhenRequired)
{
    CActionsFixture fixture;
    // The two links name "clock.enabled" and "clock.refresh_time_ms" as their targets. That makes
    // the pre-parse pass require both, so the timer publishes them and the links have something to
    // write to.
    ASSERT_TRUE(fixture.Load("<PARAM id='on' max='1'/><PARAM id='period' max='1000'/>"
                             "<TIMER id='clock' refresh_time_ms='40' enabled='false'/>"
                             "<PARAM_LINK from='on' to='clock.enabled'/>"
                             "<PARAM_LINK from='period' to='clock.refresh_time_ms'/>",
                             true));
    EXPECT_EQ(0u, fixture.timers.Count());
    // Writing 1 through the link enables the timer and registers it. The period written next
    // reaches a timer that is already running, and there is still one registration afterwards, now
    // at 25.
    fixture.Param("on")->SetValue(1);
    fixture.Param("period")->SetValue(25);
    ASSERT_EQ(1u, fixture.timers.Count());
    EXPECT_EQ(25, fixture.timers.PeriodOf(fixture.timers.Single()));
}

TEST(CSkinModelFactoryTimer, AnEmptyIdOrAModelWithoutTimersFails)
{
    {
        CActionsFixture fixture;
        // Parsing goes on after the first faulty timer, so each of the two gives its own message,
        // and the fatal error follows once at the end.
        EXPECT_FALSE(fixture.Load("<TIMER/><TIMER id=''/>"));
        EXPECT_EQ((std::vector<std::string>{"Cannot create timer, id field is empty.",
                                            "Cannot create timer, id field is empty.",
                                            "Fatal error: model parsing failed"}),
                  fixture.Errors());
    }
    // The plain fixture is made without a timer provider, unlike CActionsFixture, so even a timer
    // with a valid id fails.
    CFactoryFixture fixture;
    EXPECT_FALSE(fixture.factory.ParseModelBuffer(ModelText("<TIMER id='clock'/>").c_str(), false));
    EXPECT_TRUE(fixture.log.Has(IMessageLog::kError, "Cannot create timer, the model has no timer provider."));
    EXPECT_EQ(nullptr, fixture.model.GetAllObjects().Find("clock.elapsed"));
}
