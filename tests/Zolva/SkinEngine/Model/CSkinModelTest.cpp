/*
 * Checks how a skin model registers objects under ids, finds them by interface, and manages their
 * lifetime and connections. Most tests build a model over local test doubles, add objects with or
 * without a set of required ids, and then read counters or a shared text that records the order of
 * calls. They fix the rules that callers depend on: an owned object belongs to the model even when
 * the add is refused, DisconnectAll disables the model before it cuts connections, and Clear
 * deletes adopted objects newest first but leaves the model usable.
 */
#include "Zolva/SkinEngine/Model/CSkinModel.h"

#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Core/CoreUtilities/TDestroyAdapter.h"
#include "Zolva/Core/Runtime/CDynamicObject.h"
#include "Zolva/DataModel/TCaptureValueWrapper.h"
#include "Zolva/SkinEngine/Model/SkinModelTestSupport.h"
#include "Zolva/SkinEngine/Objects/CObjectsGroup.h"
#include "Zolva/SkinEngine/Objects/CSkinModelExposure.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace ZolvaTest;
using Zolva::AppEngine::CSkinModelExposure;
using Zolva::CoreUtilities::CMemMessageLog;

TEST(CSkinModel, StartsDisabledUnnamedAndEmpty)
{
    CSkinModel model(nullptr, nullptr, nullptr);
    EXPECT_FALSE(model.IsEnabled());
    EXPECT_STREQ("", model.GetName());
    model.SetName("editor");
    EXPECT_STREQ("editor", model.GetName());
    // A null name is accepted and reads back as an empty string, so GetName can be used as text
    // without a null check here.
    model.SetName(nullptr);
    EXPECT_STREQ("", model.GetName());
    EXPECT_EQ(nullptr, model.GetTimerProvider());
    EXPECT_EQ(nullptr, model.GetThreadInvoker());
    EXPECT_EQ(nullptr, model.GetAllObjects().Find("?"));
    EXPECT_FALSE(model.GetRequiredIds().Contains("gain"));
}

// The placeholders can be read like real objects, with texts that say what was not found. They are
// reached through the GetMissing methods and do not live in the dictionary of all objects.
TEST(CSkinModel, PlaceholdersDescribeWhatIsMissingAndAreNeverFound)
{
    CSkinModel model(nullptr, nullptr, nullptr);
    const Objects::IConstParamInfo& param = model.GetMissingParam().GetInfo();
    EXPECT_EQ(2, param.GetType());
    EXPECT_EQ(0.0, param.GetMin());
    EXPECT_EQ(0.0, param.GetMax());
    EXPECT_STREQ("?", param.GetName());
    EXPECT_STREQ("?", param.GetUnit());
    EXPECT_STREQ("Parameter not found", param.GetComment());
    EXPECT_EQ(0.0, model.GetMissingParam().GetValue());

    EXPECT_STREQ("Curve not found", model.GetMissingCurve().GetInfo().GetComment());
    EXPECT_STREQ("?", model.GetMissingCurve().GetInfo().GetName());
    EXPECT_STREQ("?", model.GetMissingCurve().GetInfo().GetYInfo().GetUnit());
    EXPECT_STREQ("Surface not found", model.GetMissingSurface().GetInfo().GetComment());
    EXPECT_STREQ("?", model.GetMissingSurface().GetInfo().GetZInfo().GetName());
    EXPECT_STREQ("String not found", model.GetMissingString().GetInfo().GetComment());
    EXPECT_STREQ("?", model.GetMissingString().GetValue());
    EXPECT_STREQ("Action not found", model.GetMissingAction().GetInfo().GetComment());
    EXPECT_STREQ("?", model.GetMissingAction().GetInfo().GetName());

    // Looking up "?" must fail too, although that is the name the placeholders give themselves;
    // otherwise a lookup could mistake one for a registered object.
    for (const char* id : {"?", "", "missing"})
        EXPECT_EQ(nullptr, model.GetAllObjects().Find(id)) << id;
}

// When a set of required ids is passed and lacks the id, the add still returns true but registers
// nothing. True therefore means that nothing went wrong, not that the object can be found.
TEST(CSkinModel, UnrequiredAddRegistersNothingAndAnOwnedObjectDiesAtClear)
{
    CSkinModelExposure required;
    required.Add("other");
    CCountedParam kept;
    CSkinModel model(nullptr, nullptr, nullptr);
    CAddedIds added(model);

    EXPECT_TRUE(model.AddParam("gain", &kept, &required, false));
    int deleted = 0;
    // Ownership passes to the model although the id is skipped: the count of deletions stays 0
    // after the add and becomes 1 at Clear.
    EXPECT_TRUE(model.AddParam("owned", new CCountedParam(&deleted), &required, true));
    EXPECT_TRUE(added.Get().empty());
    EXPECT_EQ(0, deleted);
    model.Clear();
    EXPECT_EQ(1, deleted);
}

// Unlike the parameters above, an event is registered even when the required set does not hold its
// id: the set has just "other", yet "tick" is found.
TEST(CSkinModel, AddEventRegistersWhateverTheSetHolds)
{
    CSkinModelExposure required;
    required.Add("other");
    Zolva::Core::CEventProvider kept;
    CSkinModel model(nullptr, nullptr, nullptr);
    EXPECT_TRUE(model.AddEvent("tick", &kept, &required, false));
    EXPECT_EQ(&kept, FindFace<Zolva::Core::IEventProvider>(model, "tick"));

    // Owned: the dictionary entry deletes the event (the sanitiser build checks the delete).
    EXPECT_TRUE(model.AddEvent("owned", new Zolva::Core::CEventProvider, &required, true));
    model.RemoveObject("owned");
    EXPECT_EQ(nullptr, model.GetAllObjects().Find("owned"));
    // A null event is refused with false, which sets it apart from an event that is merely not
    // required.
    EXPECT_FALSE(model.AddEvent("null", nullptr, nullptr, false));
}

// The model takes over an owned object before the outcome is known to the caller, so a caller must
// not delete it after a false result. The first object keeps the id.
TEST(CSkinModel, ATakenIdAnswersFalseLogsOnceAndStillAdoptsTheSecondObject)
{
    CMemMessageLog log;
    Objects::CCaptureParam first;
    CSkinModel model(nullptr, nullptr, &log);
    EXPECT_TRUE(model.AddConstParam("gain", &first, nullptr, false));
    int deleted = 0;
    EXPECT_FALSE(model.AddConstParam("gain", new CCountedParam(&deleted), nullptr, true));
    // A parameter also brings derived ids such as gain.max, yet a clash is reported in a single
    // message for the main id.
    ASSERT_EQ(1, log.GetMessageCount());
    EXPECT_STREQ("'gain' : this object identifier already exists, use another identifier.",
                 log.GetRecord(0).m_Text.GetString());
    EXPECT_EQ(&first, FindFace<Objects::IConstCaptureParam>(model, "gain"));
    model.Clear();
    EXPECT_EQ(1, deleted);
}

// Each kind of add decides which interfaces a lookup will answer to. A writable kind also answers
// to its read-only interface, while an object added as constant does not reveal the writable one,
// even if its class implements it.
TEST(CSkinModel, KindsAnswerToTheirInterfaces)
{
    Objects::CCaptureParam param;
    Objects::CCaptureString string;
    CTestParamProxy timerProxy;
    CTestCollection collection;
    CSkinModel model(nullptr, nullptr, nullptr);
    ASSERT_TRUE(model.AddParam("param", &param, nullptr, false));
    ASSERT_TRUE(model.AddConstString("string", &string, nullptr, false));
    ASSERT_TRUE(model.AddParamTimerProxy("timer", &timerProxy, nullptr, false));
    ASSERT_TRUE(model.AddCollection("list", &collection, nullptr, false));

    EXPECT_NE(nullptr, FindFace<Objects::ICaptureParam>(model, "param"));
    EXPECT_NE(nullptr, FindFace<Objects::IConstCaptureParam>(model, "param"));
    EXPECT_NE(nullptr, FindFace<Zolva::Core::IValueChangedEventProvider>(model, "param"));
    // A plain parameter has no refresh time; that interface comes with the timer proxy below.
    EXPECT_EQ(nullptr, FindFace<Zolva::Core::IRefreshTime>(model, "param"));

    EXPECT_NE(nullptr, FindFace<Objects::IConstCaptureString>(model, "string"));
    EXPECT_EQ(nullptr, FindFace<Objects::ICaptureString>(model, "string"));

    Zolva::Core::IRefreshTime* refresh = FindFace<Zolva::Core::IRefreshTime>(model, "timer");
    ASSERT_NE(nullptr, refresh);
    // Setting the time through the interface that was found and reading it from the proxy proves
    // that the lookup leads to the same object.
    refresh->SetRefreshTime(40);
    EXPECT_EQ(40, timerProxy.m_RefreshTime);
    EXPECT_NE(nullptr, FindFace<Objects::ICaptureParam>(model, "timer"));

    EXPECT_NE(nullptr, FindFace<Zolva::DataModel::ICollection>(model, "list"));
    EXPECT_NE(nullptr, FindFace<Zolva::DataModel::IConstCollection>(model, "list"));
    // A collection does not answer to the value-changed interface; its changes are reported
    // through a count-changed event instead.
    EXPECT_EQ(nullptr, FindFace<Zolva::Core::IValueChangedEventProvider>(model, "list"));
}

// An object joins the connection list only if its id was required and free. Here shown and list
// qualify, hidden and unlisted fail on the required set, and duplicate fails because its id is
// taken.
TEST(CSkinModel, ConnectedObjectsAreDisconnectedOnlyWhenRequiredAndRegistered)
{
    CSkinModelExposure required;
    required.Add("shown");
    CTestConnectedParam shown, hidden;
    CTestCollection list, unlisted;
    CSkinModel model(nullptr, nullptr, nullptr);
    EXPECT_TRUE(model.AddConnectedParam("shown", &shown, &required, false));
    EXPECT_TRUE(model.AddConnectedParam("hidden", &hidden, &required, false));
    EXPECT_TRUE(model.AddConstCollection("unlisted", &unlisted, &required, false));
    EXPECT_TRUE(model.AddCollection("list", &list, nullptr, false));
    CTestConnectedParam duplicate;
    // The null set means that no id is filtered out, so this add fails purely because "shown" is
    // in use.
    EXPECT_FALSE(model.AddConnectedParam("shown", &duplicate, nullptr, false));

    model.DisconnectAll();
    EXPECT_EQ(1, shown.m_Disconnects);
    EXPECT_EQ(0, hidden.m_Disconnects);
    EXPECT_EQ(1, list.m_Disconnects);
    EXPECT_EQ(0, unlisted.m_Disconnects);
    EXPECT_EQ(0, duplicate.m_Disconnects);
    // The lists are forgotten.
    model.DisconnectAll();
    EXPECT_EQ(1, shown.m_Disconnects);
}

// A switch with a change event, as a widget is, and the owned wrappers that publish it in a model.
struct CTestSwitch
{
    bool IsOn() const { return m_On; }
    void SetOn(bool on) { m_On = on; }
    bool m_On = true;
    Zolva::Core::CEventProvider m_Changed;
};
// The writable and the read-only wrapper each keep a pointer to the switch and its event, and the
// test watches when that pointer is dropped.
typedef Zolva::DataModel::TCaptureValueWrapper<CTestSwitch, Objects::IConstParamInfo, Objects::CParamInfo, bool,
                                               bool, Zolva::Core::IEventProvider>
    CTestSwitchParam;
typedef Zolva::DataModel::TConstCaptureValueWrapper<CTestSwitch, Objects::IConstParamInfo, Objects::CParamInfo,
                                                    bool, Zolva::Core::IEventProvider>
    CTestConstSwitchParam;

TEST(CSkinModel, AnOwnedConnectedObjectIsDisconnectedAtOnceWhenRefused)
{
    // Refused or not, the model deletes the owned wrapper at Clear, and the switch may be gone by then; only what
    // it accepted is in its connection list.
    struct Case
    {
        const char* label;
        const char* id;
        // An id to occupy before the add, or null to leave the dictionary empty.
        const char* taken;
        bool readOnly;
        // The result expected from the add, which also decides whether the wrapper may still hold
        // its source right afterwards.
        bool accepted;
    };
    // A clash on a derived id counts as much as one on the id itself: with on.info or
    // on.value_changed already taken, adding "on" must be refused as a whole. A null id is refused
    // as well.
    const Case cases[] = {
        {"accepted", "on", nullptr, false, true},
        {"accepted read-only", "on", nullptr, true, true},
        {"taken id", "on", "on", false, false},
        {"taken id, read-only", "on", "on", true, false},
        {"taken .info", "on", "on.info", false, false},
        {"taken .value_changed", "on", "on.value_changed", true, false},
        {"no id", nullptr, nullptr, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // The model and the switch are held by pointer so that the test can choose which of them
        // dies first.
        std::unique_ptr<CSkinModel> model(new CSkinModel(nullptr, nullptr, nullptr));
        std::unique_ptr<CTestSwitch> source(new CTestSwitch);
        if (c.taken)
            model->GetAllObjects().Add(c.taken, new Zolva::Runtime::CDynamicObject(), true);
        // Hides which of the two wrapper types is in use. The lambdas hold a bare pointer to a
        // wrapper owned by the model, so they may be called only until the model is reset.
        std::function<CTestSwitch*()> heldSource;
        bool accepted = false;
        if (c.readOnly)
        {
            CTestConstSwitchParam* param =
                new CTestConstSwitchParam(source.get(), &CTestSwitch::IsOn, &source->m_Changed);
            heldSource = [param] { return param->GetSource(); };
            accepted = model->AddConnectedConstParam(c.id, param, nullptr, true);
        }
        else
        {
            CTestSwitchParam* param = new CTestSwitchParam(source.get(), &CTestSwitch::IsOn, &CTestSwitch::SetOn,
                                                           nullptr, nullptr, &source->m_Changed);
            heldSource = [param] { return param->GetSource(); };
            accepted = model->AddConnectedParam(c.id, param, nullptr, true);
        }
        EXPECT_EQ(c.accepted, accepted);
        // A refused wrapper must let go of the switch during the add itself, because DisconnectAll
        // will not reach it later. An accepted one still points to the switch here.
        EXPECT_EQ(c.accepted ? source.get() : nullptr, heldSource());
        model->DisconnectAll();
        EXPECT_EQ(nullptr, heldSource());
        // The switch goes before the model, which then deletes the wrapper. This order works only
        // if the wrapper no longer refers to the switch or its event.
        source.reset();
        model.reset();
    }
}

// Removal just forgets a connection and does not call Disconnect on it. Two adds followed by one
// removal leave no entry behind, so a repeated add does not need a matching number of removals.
TEST(CSkinModel, ConnectionsAreRemovedWithoutBeingDisconnected)
{
    CTestConnectedParam connection;
    CSkinModel model(nullptr, nullptr, nullptr);
    model.AddConnection(&connection, false);
    model.AddConnection(&connection, false);
    model.RemoveConnection(&connection);
    model.DisconnectAll();
    EXPECT_EQ(0, connection.m_Disconnects);
}

TEST(CSkinModel, ProxiesAreUpdatedOnEnableAndSwitched)
{
    CTestParamProxy timer, mt, failedTimer;
    CSkinModel model(nullptr, nullptr, nullptr);
    ASSERT_TRUE(model.AddParamTimerProxy("timer", &timer, nullptr, false));
    ASSERT_TRUE(model.AddParamMTProxy("mt", &mt, nullptr, false));
    // The refused proxy must stay out of the proxy list; the checks below show that it is neither
    // switched off nor updated.
    ASSERT_FALSE(model.AddParamTimerProxy("timer", &failedTimer, nullptr, false));
    EXPECT_EQ(nullptr, FindFace<Zolva::Core::IRefreshTime>(model, "mt"));

    model.SetProxyUpdatesEnabled(false);
    EXPECT_FALSE(timer.m_UpdatesEnabled);
    EXPECT_FALSE(mt.m_UpdatesEnabled);
    EXPECT_TRUE(failedTimer.m_UpdatesEnabled);

    // Enabling updates each registered proxy once, even though its own updates were switched off
    // just before.
    model.SetEnabled(true);
    EXPECT_EQ(1, timer.m_Updates);
    EXPECT_EQ(1, mt.m_Updates);
    EXPECT_EQ(0, failedTimer.m_Updates);
    // Disabling does nothing to the proxies.
    model.SetEnabled(false);
    EXPECT_EQ(1, timer.m_Updates);
}

// Follows one text through the life of the model to fix when pausables are called and when
// listeners hear of a change.
TEST(CSkinModel, EnablingNotifiesOnChangesAndDrivesThePausables)
{
    CSkinModel model(nullptr, nullptr, nullptr);
    EXPECT_EQ(&model.GetEnabledEvent(), &model.GetEnabledChangedEvent());
    CNotifications enabled(model.GetEnabledEvent());
    std::string log;
    std::string whenNotified;
    // Copies the log as it stands at the moment of the notification, which shows whether the
    // pausables were called before or after it.
    CFunctionCommand record([&] { whenNotified += model.IsEnabled() ? "on:" : "off:"; whenNotified += log + "| "; });
    model.GetEnabledEvent().AddListener(&record);

    CTestPausable early(&log);
    // The model is still disabled, so a pausable is paused as soon as it is added.
    model.AddPausable(&early, false);
    EXPECT_EQ("pause ", log);

    model.SetEnabled(true);
    // Enabling an enabled model neither notifies nor resumes again, so the count stays at 1.
    model.SetEnabled(true);
    EXPECT_EQ(1, enabled.Count());
    EXPECT_EQ("pause resume ", log);

    CTestPausable late(&log);
    // A pausable that joins an enabled model is left running; nothing is added to the log.
    model.AddPausable(&late, false);
    EXPECT_EQ("pause resume ", log);

    model.SetEnabled(false);
    EXPECT_EQ(2, enabled.Count());
    EXPECT_EQ("pause resume pause pause ", log);
    // Enabling resumes before it notifies; disabling notifies before it pauses.
    EXPECT_EQ("on:pause resume | off:pause resume | ", whenNotified);

    // The model is already disabled, so no further pause is recorded and each of the two pausables
    // is disconnected once.
    model.DisconnectAll();
    EXPECT_EQ("pause resume pause pause disconnect disconnect ", log);
    // The command is declared after the model and is destroyed before it, so it has to be taken
    // off the event first.
    model.GetEnabledEvent().RemoveListener(&record);
}

TEST(CSkinModel, DisconnectAllDisablesFirstThenConnectionsThenPausables)
{
    std::string log;
    CTestPausable pausable(&log);
    CFunctionCommand disconnect([&] { log += "connection "; });
    // A local class cannot use the local variables around it, so it reaches the log through a
    // pointer to a command that captures it.
    struct CConnection : Zolva::Core::IDisconnect
    {
        CFunctionCommand* m_pCommand;
        void Disconnect() override { m_pCommand->Execute(); }
    } connection;
    connection.m_pCommand = &disconnect;
    CSkinModel model(nullptr, nullptr, nullptr);
    model.AddPausable(&pausable, false);
    model.AddConnection(&connection, false);
    model.SetEnabled(true);
    // Drops the pause from adding and the resume from enabling, so the text below comes from
    // DisconnectAll alone.
    log.clear();
    model.DisconnectAll();
    EXPECT_FALSE(model.IsEnabled());
    // Pausing comes first because DisconnectAll disables the model, which stops the pausables
    // before any connection is cut. The pausables are disconnected last.
    EXPECT_EQ("pause connection disconnect ", log);
}

// The last argument of AddPersistent decides whether changes also reach the tracked event. With
// true for gain both events fire; with false for pan only the persistent one does.
TEST(CSkinModel, PersistentObjectsNotifyOncePerChangeUntilDisconnected)
{
    Objects::CCaptureParam gain, pan;
    gain.GetParamInfo().SetMax(10);
    pan.GetParamInfo().SetMax(10);
    CSkinModel model(nullptr, nullptr, nullptr);
    ASSERT_TRUE(model.AddConstParam("gain", &gain, nullptr, false));
    ASSERT_TRUE(model.AddConstParam("pan", &pan, nullptr, false));
    CNotifications persistent(model.GetPersistentChangedEvent());
    CNotifications tracked(model.GetTrackedChangedEvent());

    EXPECT_TRUE(model.AddPersistent("gain", nullptr, true));
    // Marking an object twice is refused, which also keeps it from notifying twice for one change.
    EXPECT_FALSE(model.AddPersistent("gain", nullptr, true));
    EXPECT_TRUE(model.AddPersistent("pan", nullptr, false));
    // An id has to be registered in the model before it can be made persistent.
    EXPECT_FALSE(model.AddPersistent("absent", nullptr, true));

    gain.SetValue(1);
    EXPECT_EQ(1, persistent.Count());
    EXPECT_EQ(1, tracked.Count());
    // The persistent count rises from 1 to 2 while the tracked count stays at 1.
    pan.SetValue(1);
    EXPECT_EQ(2, persistent.Count());
    EXPECT_EQ(1, tracked.Count());

    model.DisconnectAll();
    // The objects outlive their connection to the model: their values still change, but neither
    // count moves.
    gain.SetValue(2);
    pan.SetValue(2);
    EXPECT_EQ(2, persistent.Count());
    EXPECT_EQ(1, tracked.Count());
    // The dictionaries stay.
    EXPECT_NE(nullptr, model.GetPersistentObjects().Find("gain"));
}

// RemoveObject takes the id out of the full, persistent and exposed dictionaries and stops
// listening to the object. The object itself is not owned and lives on.
TEST(CSkinModel, RemovingAPersistentObjectStopsItsNotifications)
{
    Objects::CCaptureParam gain;
    gain.GetParamInfo().SetMax(10);
    CSkinModel model(nullptr, nullptr, nullptr);
    ASSERT_TRUE(model.AddConstParam("gain", &gain, nullptr, false));
    ASSERT_TRUE(model.AddPersistent("gain", nullptr, true));
    ASSERT_TRUE(model.AddExposed("gain", nullptr));
    CNotifications persistent(model.GetPersistentChangedEvent());
    model.RemoveObject("gain");
    // Removing an id that is already gone does nothing, so callers need not check first.
    model.RemoveObject("gain");
    gain.SetValue(3);
    EXPECT_EQ(0, persistent.Count());
    EXPECT_EQ(nullptr, model.GetPersistentObjects().Find("gain"));
    EXPECT_EQ(nullptr, model.GetExposedObjects().Find("gain"));
    EXPECT_EQ(nullptr, model.GetAllObjects().Find("gain"));
    // Derived objects have ids of their own and stay.
    EXPECT_NE(nullptr, model.GetAllObjects().Find("gain.max"));
}

TEST(CSkinModel, PersistentCollectionsNotifyThroughTheirCountChangedEvent)
{
    CTestCollection list;
    CSkinModel model(nullptr, nullptr, nullptr);
    ASSERT_TRUE(model.AddCollection("list", &list, nullptr, false));
    ASSERT_TRUE(model.AddPersistent("list", nullptr, false));
    CNotifications persistent(model.GetPersistentChangedEvent());
    // A collection has no value of its own to watch, so the model listens for the change of its
    // count.
    list.SetCount(3);
    EXPECT_EQ(1, persistent.Count());
}

TEST(CSkinModel, ExposedObjectsAreOfferedOnceWithoutOwnership)
{
    Objects::CCaptureParam gain;
    CSkinModel model(nullptr, nullptr, nullptr);
    ASSERT_TRUE(model.AddConstParam("gain", &gain, nullptr, false));
    EXPECT_TRUE(model.AddExposed("gain", nullptr));
    // Like persistence, exposure is granted once per id and only for ids that are registered.
    EXPECT_FALSE(model.AddExposed("gain", nullptr));
    EXPECT_FALSE(model.AddExposed("absent", nullptr));
    EXPECT_EQ(model.GetAllObjects().Find("gain"), model.GetExposedObjects().Find("gain"));
    // The exposed dictionary refers to entries that the model holds elsewhere, so emptying it must
    // leave gain registered.
    model.GetExposedObjects().Clear();
    EXPECT_NE(nullptr, model.GetAllObjects().Find("gain"));
}

TEST(CSkinModel, ClearDeletesAdoptedObjectsNewestFirstAndTheModelCanBeRefilled)
{
    std::string order;
    // Adds its name to the shared text on destruction, which turns the order of deletion into a
    // string that can be compared.
    struct CNamed
    {
        std::string* m_pOrder;
        const char* m_pName;
        ~CNamed() { *m_pOrder += m_pName; }
    };
    {
        CSkinModel model(nullptr, nullptr, nullptr);
        // The adapter lets the model own and delete a plain struct that shares no base class with
        // the model's objects.
        model.AdoptObject(new Zolva::CoreUtilities::TDestroyAdapter<CNamed>(new CNamed{&order, "a"}));
        model.AdoptObject(new Zolva::CoreUtilities::TDestroyAdapter<CNamed>(new CNamed{&order, "b"}));
        model.GetRequiredIds().Add("gain");
        model.SetName("kept");
        // Deletion runs against the order of adoption, so an object may rely on those adopted
        // before it until it is gone itself. The required ids and the name survive.
        model.Clear();
        EXPECT_EQ("ba", order);
        EXPECT_TRUE(model.GetRequiredIds().Contains("gain"));
        EXPECT_STREQ("kept", model.GetName());

        Objects::CCaptureParam gain;
        EXPECT_TRUE(model.AddParam("gain", &gain, &model.GetRequiredIds(), false));
        EXPECT_NE(nullptr, model.GetAllObjects().Find("gain"));
        model.AdoptObject(new Zolva::CoreUtilities::TDestroyAdapter<CNamed>(new CNamed{&order, "c"}));
        model.Clear();
    }
    // Only c is added by the second Clear. Had a or b been kept in the list, they would have been
    // deleted again here or when the model was destroyed.
    EXPECT_EQ("bac", order);
}

TEST(CSkinModel, TheMessageLogCanBeSwapped)
{
    CMemMessageLog first, second;
    CSkinModel model(nullptr, nullptr, &first);
    // Returns the log used so far, so that a caller can put it back later.
    EXPECT_EQ(&first, model.SetMessageLog(&second));
    Zolva::Core::CEventProvider event;
    model.AddEvent("e", &event, nullptr, false);
    // The second add of "e" is the one that logs, and its message must go to the log that is set
    // at that time.
    model.AddEvent("e", &event, nullptr, false);
    EXPECT_EQ(0, first.GetMessageCount());
    EXPECT_EQ(1, second.GetMessageCount());
}

TEST(CSkinModel, OwnedPausablesAndConnectionsDieAtClear)
{
    // Serves both as a pausable and as a plain connection, and counts its own deletion through the
    // base class's virtual destructor.
    struct CCountedPausable : CTestPausable
    {
        CCountedPausable(std::string* log, int* deleted) : CTestPausable(log), m_pDeleted(deleted) {}
        ~CCountedPausable() override { ++*m_pDeleted; }
        int* m_pDeleted;
    };
    std::string log;
    int deleted = 0;
    CSkinModel model(nullptr, nullptr, nullptr);
    model.AddPausable(new CCountedPausable(&log, &deleted), true);
    model.AddConnection(new CCountedPausable(&log, &deleted), true);
    model.Clear();
    EXPECT_EQ(2, deleted);
    // Clear disconnects both objects before deleting them. The single pause comes from adding the
    // first to a disabled model; the second was added as a connection and is not paused.
    EXPECT_EQ("pause disconnect disconnect ", log);
}

// Adding a group also registers its change event under a derived id, group.value_changed. The
// second group is not in the required set, so it returns true and adds no id.
TEST(CSkinModel, GroupsAreConnectedValuesWithAChangeEvent)
{
    Zolva::AppEngine::CObjectsGroup group, readOnly;
    CSkinModelExposure required;
    required.Add("group");
    CSkinModel model(nullptr, nullptr, nullptr);
    CAddedIds added(model);
    EXPECT_TRUE(model.AddGroup("group", &group, nullptr, false));
    EXPECT_TRUE(model.AddConstGroup("fixed", &readOnly, &required, false));
    EXPECT_EQ((std::vector<std::string>{"group", "group.value_changed"}), added.Get());
    EXPECT_NE(nullptr, FindFace<Zolva::DataModel::IObjectsGroup>(model, "group"));
    EXPECT_NE(nullptr, FindFace<Zolva::DataModel::IConstObjectsGroup>(model, "group"));
    EXPECT_EQ(&group.GetValueChangedEvent(), FindFace<Zolva::Core::IEventProvider>(model, "group.value_changed"));
}

// A proxy that is not required is accepted but never enters the lists that SetProxyUpdatesEnabled
// and SetEnabled walk through, so it costs no updates.
TEST(CSkinModel, UnrequiredProxiesJoinNoList)
{
    CTestParamProxy timer, mt;
    CSkinModelExposure required;
    required.Add("other");
    CSkinModel model(nullptr, nullptr, nullptr);
    EXPECT_TRUE(model.AddConstParamTimerProxy("timer", &timer, &required, false));
    EXPECT_TRUE(model.AddConstParamMTProxy("mt", &mt, &required, false));
    model.SetProxyUpdatesEnabled(false);
    model.SetEnabled(true);
    // The flag keeps its initial value of true and both update counts stay at 0.
    EXPECT_TRUE(timer.m_UpdatesEnabled);
    EXPECT_EQ(0, timer.m_Updates);
    EXPECT_EQ(0, mt.m_Updates);
}

} // namespace
