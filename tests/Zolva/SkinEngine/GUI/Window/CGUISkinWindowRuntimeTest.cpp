/*
 * Exercises a skin window at run time: its timer source, the model's command queue, right clicks,
 * change notifications and the state it writes and reads. Posted commands and notifications wait
 * for the run loop, so the tests first check that nothing ran, then call Pump and check again. For
 * the state, Destroy saves the model's persistent values, DeSerialize changes both the saved state
 * and the loaded model, and ReadState and ApplyState do the two halves on a state the caller
 * keeps.
 */
#include "Zolva/SkinEngine/GUI/Window/SkinWindowTestSupport.h"

#include "Zolva/Core/Core/IRefreshTime.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/Core/Serialization/Memory/CIncrementalMemDataObject.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/GUI/Widgets/WidgetTypeInfo.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"
#include "Zolva/SkinEngine/Objects/ISkinModelExposure.h"
#include "Zolva/SkinEngine/Objects/TGetModelObject.h"
#include "Zolva/SkinEngine/Objects/TModelObjectKind.h"
#include "Zolva/SkinEngine/State/ModelStateTestSupport.h"
#include "Support/IncrementalReadStream.h"

#include <thread>

namespace {

using namespace SkinWindowTest;
using Zolva::AppEngine::CModelState;
using Zolva::DataModel::Objects::ICaptureParam;
using Zolva::Serialization::CXmlDataObject;

// Both parameters are persistent and so belong to the state. Their defaults differ, 0.25 and 0.5,
// and the tests set other values, which shows whether a value was restored or fell back.
const char* const kGainModel = "<PARAM id='gain' min='0' max='1' default='0.25' persistent='true'/>"
                               "<PARAM id='mix' min='0' max='1' default='0.5' persistent='true'/>";

// Notes the threads it ran on.
class CThreadRecorder : public Zolva::Core::ICommand
{
public:
    // One entry is added per run, so the size of the list also counts the runs.
    void Execute() override { m_Threads.push_back(std::this_thread::get_id()); }
    std::vector<std::thread::id> m_Threads;
};

class CGUISkinWindowRuntimeTest : public SkinWindowFixture
{
protected:
    Zolva::AppEngine::ISkinModel& Model() { return m_Window.GetSkinUI().GetSkinModel(); }
    // Looked up at each use and not kept, as the objects belong to the loaded skin. The result may
    // be null, so the skin has to declare the parameter a test uses.
    ICaptureParam* Param(const char* id)
    {
        return Zolva::AppEngine::TGetModelObject<ICaptureParam>(Model().GetAllObjects(), id, false);
    }
    // The parameters of a written window state as "name=value" lines.
    static std::string ParamsOf(const CModelState& state)
    {
        // std::to_string writes six decimals, so 0.75 becomes "gain=0.750000;". The order is that
        // of the state's list, and an empty state gives an empty text.
        std::string text;
        for (const auto& item : state.GetParams())
            text += std::string(item.GetName().GetString()) + "=" + std::to_string(item.GetValue()) + ";";
        return text;
    }
    // A Control click is a left-button click with the Control modifier, the Mac's other way of
    // asking for a right click.
    void ClickAt(int x, int y, bool right, bool control)
    {
        Click(x, y, right ? NSRightMouseDown : NSLeftMouseDown, right ? NSRightMouseUp : NSLeftMouseUp,
              control ? NSControlKeyMask : 0);
    }
};

TEST_F(CGUISkinWindowRuntimeTest, TheRefreshPriorityAttributeChoosesTheTimerSource)
{
    // The attribute is matched with its case: "High" is not known and gives 0 even where 2 was set
    // before, and so does an empty text. Without the attribute the priority set earlier stays.
    // Priorities 1 and 2 use the threaded timer, 0 does not.
    const struct
    {
        const char* attribute;
        int before;
        int priority;
        bool threaded;
    } cases[] = {
        {"refresh_priority='normal'", 0, 1, true}, {"refresh_priority='high'", 0, 2, true},
        {"refresh_priority='High'", 2, 0, false},  {"refresh_priority=''", 1, 0, false},
        {"", 2, 2, true},                          {"", 0, 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attribute);
        // Set before the load, to tell an attribute that overwrites the priority from one that is
        // absent.
        m_Window.SetRefreshPriority(c.before);
        ASSERT_TRUE(Create(WriteSkin(std::string("width='10' height='10' ") + c.attribute)));
        EXPECT_EQ(c.priority, m_Window.GetRefreshPriority());
        EXPECT_EQ(c.threaded, m_Window.GetThreadedTimer().IsEnabled());
        // The model's timers run, on the window's thread, from either source.
        CThreadRecorder tick;
        Model().GetTimerProvider()->AddTimer(10, &tick);
        Pump(0.15);
        // The recorder is a local of this pass, so the timer must let go of it before the pass
        // ends.
        Model().GetTimerProvider()->RemoveTimer(&tick, false);
        // Asks for at least one tick and not for a number, as the count depends on timing.
        ASSERT_FALSE(tick.m_Threads.empty());
        for (const std::thread::id thread : tick.m_Threads)
            EXPECT_EQ(std::this_thread::get_id(), thread);
        m_Window.Destroy();
        // Unloading stops the threaded timer whatever the priority was.
        EXPECT_FALSE(m_Window.GetThreadedTimer().IsEnabled());
    }
}

TEST_F(CGUISkinWindowRuntimeTest, HighThenNormalKeepsTheThreadedTimer)
{
    ASSERT_TRUE(Create(WriteSkin("width='10' height='10' refresh_priority='high'")));
    ASSERT_TRUE(m_Window.GetThreadedTimer().IsEnabled());
    // The listeners are added after the load, so they count what the priority changes cause and
    // nothing of the creation.
    CRunCounter serializerMoves;
    CRunCounter timerChanges;
    m_Window.GetTimerSerializer().GetEnabledChangedEvent().AddListener(&serializerMoves);
    m_Window.GetThreadedTimer().GetEnabledChangedEvent().AddListener(&timerChanges);
    // From 2 to 1 the source stays the threaded timer, and the second call sets the value already
    // held. Neither may stop and restart the timers.
    m_Window.SetRefreshPriority(1);
    m_Window.SetRefreshPriority(1);
    EXPECT_EQ(1, m_Window.GetRefreshPriority());
    // The skin's user-interface side must report the same priority as the window.
    EXPECT_EQ(1, m_Window.GetSkinUI().GetRefreshPriority());
    EXPECT_TRUE(m_Window.GetThreadedTimer().IsEnabled());
    EXPECT_EQ(0, serializerMoves.m_Count);
    EXPECT_EQ(0, timerChanges.m_Count);
    // Back to the widget's own timers: the serializer moves (disabled, enabled) and the threaded timer stops.
    m_Window.SetRefreshPriority(0);
    EXPECT_EQ(2, serializerMoves.m_Count);
    EXPECT_EQ(1, timerChanges.m_Count);
    EXPECT_FALSE(m_Window.GetThreadedTimer().IsEnabled());
    // The model's timers must still tick after the change of source, now from the widget's own
    // timers.
    CRunCounter tick;
    Model().GetTimerProvider()->AddTimer(10, &tick);
    Pump(0.1);
    Model().GetTimerProvider()->RemoveTimer(&tick, false);
    EXPECT_GT(tick.m_Count, 0);
    // Both counters are locals, while the window lives on in the fixture.
    m_Window.GetTimerSerializer().GetEnabledChangedEvent().RemoveListener(&serializerMoves);
    m_Window.GetThreadedTimer().GetEnabledChangedEvent().RemoveListener(&timerChanges);
}

TEST_F(CGUISkinWindowRuntimeTest, TheModelThreadAndTheWidgetAreInTheModelsDictionary)
{
    // The attribute is the object's identifier followed by "_refresh_time", so 120 is meant for
    // "zolvaUI.model_thread".
    ASSERT_TRUE(Create(WriteSkin("width='10' height='10' zolvaUI.model_thread_refresh_time='120'")));
    Zolva::Runtime::IDynamicObject* thread = Model().GetAllObjects().Find("zolvaUI.model_thread");
    ASSERT_NE(nullptr, thread);
    Zolva::Core::IRefreshTime* refresh = Zolva::Runtime::TDynamicInterface<Zolva::Core::IRefreshTime>::Find(
        *thread, Zolva::AppEngine::TModelObjectKind<Zolva::Core::IRefreshTime>::GetId());
    // The cast selects the queue's IRefreshTime part, so the comparison shows that the dictionary
    // leads to the window's own queue and not to another object.
    EXPECT_EQ(static_cast<Zolva::Core::IRefreshTime*>(&m_Window.GetCommandQueue()), refresh);
    // The SKIN element's refresh times reach it like any timed model object's.
    EXPECT_EQ(120, m_Window.GetCommandQueue().GetRefreshTime());

    Zolva::Runtime::IDynamicObject* widget = Model().GetAllObjects().Find("zolvaUI.widget");
    ASSERT_NE(nullptr, widget);
    // The widget is asked for by the identifier of its type information, not by a model object
    // kind as the thread above.
    EXPECT_EQ(static_cast<Zolva::GUI::IWidget*>(&m_Window),
              Zolva::Runtime::TDynamicInterface<Zolva::GUI::IWidget>::Find(
                  *widget, Zolva::Runtime::TTypeInfo<Zolva::GUI::IWidget>::GetInstance().GetId()));
}

TEST_F(CGUISkinWindowRuntimeTest, CommandsPostedToTheModelRunAtTheQueuesTickAndGoWithTheSkin)
{
    ASSERT_TRUE(Create(WriteSkin("width='10' height='10'")));
    CThreadRecorder posted;
    // With false the command stays the test's, as it is a local; the later Post passes true and
    // leaves the deletion to the queue.
    ASSERT_TRUE(Model().GetThreadInvoker()->Post(&posted, false));
    // Post itself runs nothing, even when called on the window's own thread.
    EXPECT_TRUE(posted.m_Threads.empty());
    Pump(0.15);
    ASSERT_EQ(1u, posted.m_Threads.size());
    EXPECT_EQ(std::this_thread::get_id(), posted.m_Threads[0]);

    // Posted meanwhile and never run: deleted with the skin.
    int deleted = 0;
    // Counts its deletion in a variable outside itself, which can still be read when the object is
    // gone, and fails the test if it is ever run.
    class CCountedDeletion : public Zolva::Core::ICommand
    {
    public:
        explicit CCountedDeletion(int& deleted) : m_pDeleted(&deleted) {}
        ~CCountedDeletion() override { ++*m_pDeleted; }
        void Execute() override { ADD_FAILURE() << "ran after the skin went"; }
        int* m_pDeleted;
    };
    ASSERT_TRUE(Model().GetThreadInvoker()->Post(new CCountedDeletion(deleted), true));
    m_Window.Destroy();
    // Deleted by Destroy itself, before the run loop turns again.
    EXPECT_EQ(1, deleted);
    // Gives a command wrongly left in the loop the chance to run and report its failure.
    Pump(0.1);
}

TEST_F(CGUISkinWindowRuntimeTest, RightClicksAndControlClicksRunTheRightClickAction)
{
    // Both kinds of root are tried, as clicks can reach the window through the adapter or
    // directly.
    for (const char* root : {"", "light_mode='false'"})
    {
    SCOPED_TRACE(*root ? "native root" : "windowless root");
    const std::string skin = WriteSkin(
        std::string("width='40' height='30' right_click_action='menu' ") + root,
        "<ACTION type='DisplayMessageBox' id='menu' title='Skin menu' message='Clicked' button0='OK'/>");
    ASSERT_TRUE(Create(skin));
    ASSERT_NE(nullptr, m_Window.GetRightClickAction());
    const struct
    {
        const char* name;
        bool right;
        bool control;
        bool runs;
    } cases[] = {{"right click", true, false, true},
                 {"left click with Control", false, true, true},
                 {"left click", false, false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SReportBox box;
        // The answer has to be ready before the click, since the box comes up while the click is
        // being handled.
        AnswerReportBox(box);
        ClickAt(10, 10, c.right, c.control);
        EXPECT_EQ(c.runs, box.m_Shown);
        if (c.runs)
        {
            // The title proves that it is the skin's own action that ran and not some other box.
            EXPECT_EQ("Skin menu", box.m_Title);
        }
        // The plain left click shows no box and leaves its prepared answer unused; clearing it
        // keeps the cases apart.
        CocoaStandInClearModalSteps();
    }
    // Unloading takes the action away.
    m_Window.Destroy();
    EXPECT_EQ(nullptr, m_Window.GetRightClickAction());
    }
}

TEST_F(CGUISkinWindowRuntimeTest, AnEmptyRightClickActionIsTheDoNothingPlaceholderUntilUnload)
{
    ASSERT_TRUE(Create(WriteSkin("width='40' height='30' right_click_action=''")));
    // An empty attribute gives the model's shared placeholder, not null, so the window holds an
    // action that does nothing. The address is compared, as it must be that very object.
    EXPECT_EQ(&Model().GetMissingAction(), m_Window.GetRightClickAction());
    SReportBox box;
    AnswerReportBox(box);
    ClickAt(10, 10, true, false);
    EXPECT_FALSE(box.m_Shown);
    CocoaStandInClearModalSteps();
    m_Window.Destroy();
    EXPECT_EQ(nullptr, m_Window.GetRightClickAction());

    // Without the attribute a right click does nothing.
    ASSERT_TRUE(Create(WriteSkin("width='40' height='30'", "", "plain.xml")));
    EXPECT_EQ(nullptr, m_Window.GetRightClickAction());
    // With no action at all the click has nothing to call and must simply pass.
    ClickAt(10, 10, true, false);
}

TEST_F(CGUISkinWindowRuntimeTest, APersistentChangeIsPostedToTheWindowsThreadWhileTheSkinIsLoaded)
{
    ASSERT_TRUE(Create(WriteSkin("width='10' height='10'", kGainModel)));
    CThreadRecorder changed;
    m_Window.GetSkinEventProvider().AddListener(&changed);
    Param("gain")->SetValue(0.5);
    // SetValue only posts the notification; the listener has not run when it returns.
    EXPECT_TRUE(changed.m_Threads.empty());
    Pump(0.05);
    ASSERT_EQ(1u, changed.m_Threads.size());

    // From another thread: notified on the window's thread.
    std::thread other([this] { Param("mix")->SetValue(0.75); });
    // Joined before Pump, so the change and its post are complete when the loop turns, and the
    // recorded thread can only be the window's.
    other.join();
    Pump(0.05);
    ASSERT_EQ(2u, changed.m_Threads.size());
    EXPECT_EQ(std::this_thread::get_id(), changed.m_Threads[1]);

    // A post still pending when the skin goes does nothing.
    Param("gain")->SetValue(0.1);
    m_Window.Destroy();
    Pump(0.05);
    // Still 2: the listener is registered all this time, so the count would rise if the pending
    // post had reached it.
    EXPECT_EQ(2u, changed.m_Threads.size());
    m_Window.GetSkinEventProvider().RemoveListener(&changed);
}

TEST_F(CGUISkinWindowRuntimeTest, APostPendingWhenTheWindowIsDeletedDoesNothing)
{
    // A window of its own, not the fixture's, so that the test can delete it while a post is
    // pending.
    std::unique_ptr<CGUISkinWindow> window(new CGUISkinWindow);
    window->SetShowReport(false);
    ASSERT_TRUE(window->CreateWithSkin(*m_pContent, WriteSkin("width='10' height='10'", kGainModel).c_str(), true));
    CThreadRecorder changed;
    window->GetSkinEventProvider().AddListener(&changed);
    ICaptureParam* gain = Zolva::AppEngine::TGetModelObject<ICaptureParam>(
        window->GetSkinUI().GetSkinModel().GetAllObjects(), "gain", false);
    ASSERT_NE(nullptr, gain);
    // No Pump follows, so the post is still waiting when the window is deleted.
    gain->SetValue(0.5);
    // The destructor destroys the view (saving the state), unloads and drops the post; the run loop then runs it.
    window.reset();
    Pump(0.05);
    EXPECT_TRUE(changed.m_Threads.empty());
}

TEST_F(CGUISkinWindowRuntimeTest, SerializeWritesVersion2AndTheSavedState)
{
    // Never created: the empty saved state.
    CXmlDataObject empty("window");
    // Writing works without a skin: the state is there but holds no parameters.
    ASSERT_TRUE(m_Window.Serialize(empty));
    int version = 0;
    EXPECT_TRUE(empty.ReadInt("version", version));
    EXPECT_EQ(2, version);
    CModelState state;
    ASSERT_TRUE(empty.ReadObject("state", state));
    EXPECT_EQ("", ParamsOf(state));

    // Loaded: the model's current values.
    ASSERT_TRUE(Create(WriteSkin("width='10' height='10'", kGainModel)));
    Param("gain")->SetValue(0.75);
    CXmlDataObject loaded("window");
    ASSERT_TRUE(m_Window.Serialize(loaded));
    ASSERT_TRUE(loaded.ReadObject("state", state));
    // "mix" was not touched and is written with its default, so the state names both persistent
    // parameters and not just the changed one.
    EXPECT_EQ("gain=0.750000;mix=0.500000;", ParamsOf(state));
}

TEST_F(CGUISkinWindowRuntimeTest, DeSerializeAppliesTheStateCompleteOrIncremental)
{
    ASSERT_TRUE(Create(WriteSkin("width='10' height='10'", kGainModel)));
    Param("gain")->SetValue(0.75);
    Param("mix")->SetValue(0.125);
    CXmlDataObject written("window");
    ASSERT_TRUE(m_Window.Serialize(written));
    // Both values are moved away first, so that 0.75 and 0.125 can only come back from the stream.
    Param("gain")->SetValue(0.0);
    Param("mix")->SetValue(1.0);
    ASSERT_TRUE(m_Window.DeSerialize(written));
    EXPECT_EQ(0.75, Param("gain")->GetValue());
    EXPECT_EQ(0.125, Param("mix")->GetValue());

    // A state naming only "gain": complete, "mix" returns to its default; incremental, it keeps its value.
    CModelState onlyGain;
    onlyGain.GetParams().push_back(CModelState::ParamItem("gain", 0.5));
    CXmlDataObject partial("window");
    // This stream carries no version and must be read all the same.
    ASSERT_TRUE(partial.WriteObject("state", onlyGain));
    Param("mix")->SetValue(0.875);
    // The wrapper presents the same data as an incremental stream, so the two reads differ in
    // nothing else.
    ASSERT_TRUE(m_Window.DeSerialize(ZolvaTest::IncrementalReadStream(partial)));
    EXPECT_EQ(0.5, Param("gain")->GetValue());
    EXPECT_EQ(0.875, Param("mix")->GetValue());
    ASSERT_TRUE(m_Window.DeSerialize(partial));
    EXPECT_EQ(0.5, Param("gain")->GetValue());
    // Here 0.5 is the default of "mix"; the 0.875 it had is gone because a complete state leaves
    // it out.
    EXPECT_EQ(0.5, Param("mix")->GetValue());

    // Without "state": a complete stream clears the saved state (every value to its default), an incremental
    // one keeps it.
    Param("gain")->SetValue(0.375);
    CXmlDataObject none("window");
    ASSERT_TRUE(none.WriteInt("version", 2));
    ASSERT_TRUE(m_Window.DeSerialize(ZolvaTest::IncrementalReadStream(none)));
    EXPECT_EQ(0.375, Param("gain")->GetValue());
    // The saved state now holds the model's current values, 0.375 as set and 0.5 as it was.
    EXPECT_EQ("gain=0.375000;mix=0.500000;", ParamsOf(m_Window.GetSavedState()));
    ASSERT_TRUE(m_Window.DeSerialize(none));
    EXPECT_EQ(0.25, Param("gain")->GetValue());
    EXPECT_EQ("", ParamsOf(m_Window.GetSavedState()));
}

TEST_F(CGUISkinWindowRuntimeTest, ADamagedStateLeavesTheSavedStateAndTheModelAsTheyWere)
{
    ASSERT_TRUE(Create(WriteSkin("width='10' height='10'", kGainModel)));
    Param("gain")->SetValue(0.75);
    // Saves 0.75, which the damaged stream below must not replace.
    m_Window.Destroy();
    const std::string before = ParamsOf(m_Window.GetSavedState());
    CXmlDataObject damaged("window");
    // The list announces 3 entries but holds just "p0", so reading fails after a good first entry.
    // If the entries were applied as they are read, "gain" would become 0.1.
    ASSERT_TRUE(damaged.WriteObject("state", ZolvaTest::CWrittenBy([](Zolva::Serialization::IWriteDataStream& s) {
        return s.WriteObject("params", ZolvaTest::CWrittenBy([](Zolva::Serialization::IWriteDataStream& list) {
            return list.WriteInt("pCount", 3) && list.WriteObject("p0", CModelState::ParamItem("gain", 0.1));
        }));
    })));
    EXPECT_FALSE(m_Window.DeSerialize(damaged));
    EXPECT_EQ(before, ParamsOf(m_Window.GetSavedState()));
    // The failure is told twice, by the result and by one error in the window's log.
    EXPECT_EQ(1, m_Window.GetMessageLog().GetMessageCount(Zolva::Core::IMessageLog::kError));

    // The next load is not failed by it and gets the saved state.
    ASSERT_TRUE(Create(WriteSkin("width='10' height='10'", kGainModel, "again.xml")));
    EXPECT_EQ(0.75, Param("gain")->GetValue());
}

TEST_F(CGUISkinWindowRuntimeTest, ReadStateAndApplyStateWorkOnAStateKeptOutside)
{
    ASSERT_TRUE(Create(WriteSkin("width='10' height='10'", kGainModel)));
    Param("gain")->SetValue(0.625);
    // An undo snapshot whose state holds no parameter list: the current values stay in the state read.
    Zolva::Serialization::CIncrementalMemDataObject undo(nullptr, true, nullptr);
    // The state object is present but holds only a version, which is not the same as a stream
    // without "state".
    ASSERT_TRUE(undo.WriteObject("state", ZolvaTest::CWrittenBy([](Zolva::Serialization::IWriteDataStream& state) {
        return state.WriteInt("version", 2);
    })));
    CModelState outside;
    // The result goes into the caller's object, filled with the model's values for what the stream
    // leaves out.
    ASSERT_TRUE(m_Window.ReadState(undo, outside));
    EXPECT_EQ("gain=0.625000;mix=0.500000;", ParamsOf(outside));
    // The window's own saved state is not touched.
    EXPECT_EQ("", ParamsOf(m_Window.GetSavedState()));

    // A complete stream with a state of one parameter; applied, the other returns to its default.
    CModelState stored;
    stored.GetParams().push_back(CModelState::ParamItem("mix", 0.25));
    CXmlDataObject xml("window");
    ASSERT_TRUE(xml.WriteObject("state", stored));
    ASSERT_TRUE(m_Window.ReadState(xml, outside));
    // The two parameters from the read before are gone: a complete stream replaces the caller's
    // state.
    EXPECT_EQ("mix=0.250000;", ParamsOf(outside));
    // Reading alone does not touch the model; the values move with ApplyState.
    EXPECT_EQ(0.625, Param("gain")->GetValue());
    // False applies the state as complete. Both values end at 0.25, "mix" from the state and
    // "gain" from its default.
    m_Window.ApplyState(outside, false);
    EXPECT_EQ(0.25, Param("mix")->GetValue());
    EXPECT_EQ(0.25, Param("gain")->GetValue());
}

TEST_F(CGUISkinWindowRuntimeTest, PreParseSkinGivesTheRequiredIdsOrNullAndTheNextLoadRunsBothPasses)
{
    // The skin declares "seen" itself but only refers to "plugin.gain", so the latter has to be
    // supplied from outside and is listed as required.
    const std::string good = WriteSkin("", "<PARAM id='seen' min='0' max='1'/><PARAM_LINK from='plugin.gain' to='seen'/>",
                                       "good.xml");
    Zolva::AppEngine::ISkinModelExposure* required = m_Window.PreParseSkin(good.c_str());
    ASSERT_NE(nullptr, required);
    EXPECT_TRUE(required->Contains("plugin.gain"));
    EXPECT_TRUE(m_Window.GetSkinLoader().IsPreParsed());
    EXPECT_EQ(0, m_Window.GetMessageLog().GetRecordCount());

    // Broken on purpose: the PARAM tag is never closed.
    const std::string bad = Write("bad.xml", "<SKIN><PARAM id='x'</SKIN>");
    m_Window.SetShowReport(true);
    SReportBox box;
    AnswerReportBox(box);
    EXPECT_EQ(nullptr, m_Window.PreParseSkin(bad.c_str()));
    EXPECT_TRUE(box.m_Shown);
    EXPECT_EQ("Skin Parsing Error", box.m_Title);
    // The good pre-pass had set this; the failed one must take it back, or the next load would
    // skip its first pass.
    EXPECT_FALSE(m_Window.GetSkinLoader().IsPreParsed());
    EXPECT_EQ(0, m_Window.GetMessageLog().GetRecordCount());

    // The load after a failed pre-pass runs both passes again: the report lists the pre-pass's message.
    SReportBox loadBox;
    AnswerReportBox(loadBox);
    // With information messages shown, a load that succeeds also brings up the report, and its
    // text tells which passes ran.
    m_Window.SetShowInfo(true);
    ASSERT_TRUE(Create(Write("info.xml", "<SKIN show_info='true'/>")));
    EXPECT_TRUE(loadBox.m_Shown);
    EXPECT_NE(std::string::npos, loadBox.m_Text.find("- Pre-Parsing the model...")) << loadBox.m_Text;
    EXPECT_NE(std::string::npos, loadBox.m_Text.find("- Parsing the skin...")) << loadBox.m_Text;
}

} // namespace
