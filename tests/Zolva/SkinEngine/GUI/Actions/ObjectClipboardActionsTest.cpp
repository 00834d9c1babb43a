// The copy and paste actions over the process's clipboard, and the paste action's enable parameter that follows
// the clipboard on the model's timer.

#include "Zolva/SkinEngine/GUI/Actions/BuiltInActionTestSupport.h"

#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/System/CClipboard.h"
#include "Zolva/SkinEngine/Actions/CPreProAppModel.h"
#include "Zolva/SkinEngine/GUI/Actions/Objects/CObjectPasteAction.h"
#include "Zolva/SkinEngine/GUI/Actions/Objects/CObjectPasteActionFactory.h"
#include "Support/TestCommands.h"

#include <memory>

using namespace BuiltInActionTest;
using Zolva::AppEngine::CObjectPasteAction;

namespace {

// The text has copy actions but no paste action, so each test adds its own. "gain" is copied with
// the purpose "level" and "text" without one. "gain" and "other" start at different values, 3 and
// 2, so a paste into "other" can be seen.
const char* const ClipboardModel = "<PARAM id='gain' max='10' default='3'/><PARAM id='other' max='10' default='2'/>"
                                   "<CURVE id='curve'/><STRING id='text'/>"
                                   "<ACTION type='CopyObject' id='copy' object_id='gain' applicative_type='level'/>"
                                   "<ACTION type='CopyObject' id='copyText' object_id='text'/>";

// Models are made inside the tests and not as a member, because some tests need a new one per row
// or two side by side.
class ObjectClipboardActionsTest : public CModalTest
{
protected:
    void SetUp() override
    {
        // The base class clears the scripted modal steps, so its SetUp must still run.
        CModalTest::SetUp();
        // The clipboard is one object for the whole process; data left by an earlier test would
        // enable paste actions that are expected to start disabled.
        Zolva::System::CClipboard::GetInstance().Clear();
    }

    // The clipboard model with a paste action "paste" of the attributes.
    static bool LoadPaste(SBuiltInModel& model, const std::string& attributes)
    {
        // The copy actions are listed as well, since no widget refers to them and they would
        // otherwise not be made.
        return model.Load(std::string(ClipboardModel) + "<ACTION type='PasteObject' id='paste' " + attributes + "/>",
                          {"copy", "copyText", "paste"});
    }
};

} // namespace

TEST_F(ObjectClipboardActionsTest, ACopiedParameterPastesIntoAParameterOfTheSamePurposeOnly)
{
    struct Case
    {
        const char* m_Paste;
        const char* m_Target;
        bool m_Pastes;
    };
    // The clipboard holds a parameter with the purpose "level". The second and third rows fail on
    // the purpose, a missing one counting as different, and the last two on the kind of object
    // although the purpose matches.
    const Case cases[] = {
        {"object_id='other' applicative_type='level'", "other", true},
        {"object_id='other' applicative_type='volume'", "other", false},
        {"object_id='other'", "other", false},
        {"object_id='curve' applicative_type='level'", "curve", false},
        {"object_id='text' applicative_type='level'", "text", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Paste);
        SBuiltInModel m;
        ASSERT_TRUE(LoadPaste(m, c.m_Paste));
        EXPECT_TRUE(m.Errors().empty());
        // 8 is neither default, so finding it in "other" can only come from the paste.
        m.Param("gain")->SetValue(8);
        ASSERT_TRUE(m.Run("copy"));
        // The paste action is enabled only while the clipboard holds data it can paste.
        ASSERT_TRUE(m.timers.Tick());
        EXPECT_EQ(c.m_Pastes, m.Action("paste")->IsEnabled());
        SBoxSeen seen;
        if (!c.m_Pastes)
        {
            // As between two checks: enabled, and the data does not fit.
            m.Param("paste.enabled")->SetValue(1);
            // Queued only for rows that fail, because TearDown reports any step that no box has
            // used up.
            AnswerNextBox(seen);
        }
        ASSERT_TRUE(m.Run("paste"));
        EXPECT_EQ(!c.m_Pastes, seen.m_Shown);
        if (seen.m_Shown)
        {
            EXPECT_EQ("Paste Error", seen.m_Title);
            EXPECT_EQ("Could not paste data from clipboard.", seen.m_Text);
        }
        // Only this target is a parameter whose value can be compared; for the curve and the
        // string the error box is the evidence.
        if (std::string(c.m_Target) == "other")
        {
            EXPECT_EQ(c.m_Pastes ? 8 : 2, m.Param("other")->GetValue());
        }
    }
}

TEST_F(ObjectClipboardActionsTest, AStringCopiedWithoutPurposePastesIntoAStringWithoutPurpose)
{
    SBuiltInModel m;
    ASSERT_TRUE(m.Load(std::string(ClipboardModel) + "<STRING id='target' default='old'/>"
                                                     "<ACTION type='PasteObject' id='paste' object_id='target'/>",
                       {"copyText", "paste"}));
    // The text contains characters that are special in XML, which must come through copy and paste
    // unchanged.
    m.String("text")->SetValue("Warm & bright <1>");
    ASSERT_TRUE(m.Run("copyText"));
    // Without this tick the paste action would still be disabled from the check at link time, when
    // the clipboard was empty.
    ASSERT_TRUE(m.timers.Tick());
    ASSERT_TRUE(m.Run("paste"));
    EXPECT_STREQ("Warm & bright <1>", m.String("target")->GetValue());
}

// The steps build on each other: each one starts from the clipboard and parameter state that the
// previous one left.
TEST_F(ObjectClipboardActionsTest, TheEnableParameterFollowsTheClipboardOnTheTimer)
{
    SBuiltInModel m;
    ASSERT_TRUE(LoadPaste(m, "object_id='other' applicative_type='level'"));
    Objects::ICaptureParam* enabled = m.Param("paste.enabled");
    ASSERT_NE(nullptr, enabled);
    // The check is on the model's timer, every 500 ms, and ran once at the link.
    ASSERT_EQ(1u, m.timers.Count());
    EXPECT_EQ(500, m.timers.PeriodOf(m.timers.Single()));
    EXPECT_EQ(0, enabled->GetValue());
    EXPECT_FALSE(m.Action("paste")->IsEnabled());

    ASSERT_TRUE(m.Run("copy"));
    ASSERT_TRUE(m.timers.Tick());
    EXPECT_EQ(1, enabled->GetValue());
    EXPECT_TRUE(m.Action("paste")->IsEnabled());

    // Other data: off again.
    ASSERT_TRUE(m.Run("copyText"));
    ASSERT_TRUE(m.timers.Tick());
    EXPECT_EQ(0, enabled->GetValue());

    // A copy in another model (another instance in the process) counts as well.
    SBuiltInModel other;
    // This model has its own timers and no paste action, so the clipboard is the only link between
    // the two.
    ASSERT_TRUE(other.Load(ClipboardModel, {"copy"}));
    ASSERT_TRUE(other.Run("copy"));
    ASSERT_TRUE(m.timers.Tick());
    EXPECT_EQ(1, enabled->GetValue());

    // An unchanged clipboard leaves the parameter alone, even when something else set it.
    enabled->SetValue(0);
    ASSERT_TRUE(m.timers.Tick());
    EXPECT_EQ(0, enabled->GetValue());

    // The check is a user gesture, unless one is under way.
    int begins = 0;
    ZolvaTest::CFunctionCommand counter([&] { ++begins; });
    enabled->GetBeginCaptureEvent().AddListener(&counter);
    // The parameter is 0 already and text does not fit, so its value stays 0; the gesture is
    // counted nevertheless.
    ASSERT_TRUE(m.Run("copyText"));
    ASSERT_TRUE(m.timers.Tick());
    EXPECT_EQ(1, begins);
    EXPECT_FALSE(enabled->IsCaptured());
    // With a gesture already open, the check must not end it: the parameter has to be captured
    // still after the tick, until EndCapture below.
    enabled->BeginCapture();
    ASSERT_TRUE(m.Run("copy"));
    ASSERT_TRUE(m.timers.Tick());
    EXPECT_TRUE(enabled->IsCaptured());
    enabled->EndCapture();
    // The event refers to the local counter, so the listener has to go before the counter does.
    enabled->GetBeginCaptureEvent().RemoveListener(&counter);

    // Disconnecting the model removes the timer.
    m.timers.TakeLog();
    m.model.DisconnectAll();
    EXPECT_EQ(0u, m.timers.Count());
    EXPECT_EQ(std::vector<std::string>{"remove"}, m.timers.TakeLog());
}

TEST_F(ObjectClipboardActionsTest, AliveReadsZeroWhileTheValueIsPasted)
{
    // Starting from 0 as well as 1 shows that the earlier value of "alive" is put back, and not
    // simply 1.
    for (const double before : {1.0, 0.0})
    {
        SCOPED_TRACE(before);
        SBuiltInModel m;
        ASSERT_TRUE(LoadPaste(m, "object_id='other' applicative_type='level'"));
        m.Param("gain")->SetValue(6);
        ASSERT_TRUE(m.Run("copy"));
        ASSERT_TRUE(m.timers.Tick());
        Objects::ICaptureParam* alive = m.Param("alive");
        ASSERT_NE(nullptr, alive);
        alive->SetValue(before);
        // The paste changes "other" from 2 to 6 once, so exactly one reading is expected, and it
        // must be 0.
        EXPECT_EQ(std::vector<double>{0}, m.AliveSeenWhileRunning("paste", "other"));
        EXPECT_EQ(before, alive->GetValue());
        EXPECT_EQ(6, m.Param("other")->GetValue());
    }
}

TEST_F(ObjectClipboardActionsTest, WithoutIdThereIsNoEnableParameterAndNoCheck)
{
    // No id is set at first. The name of the enable parameter is the id plus ".enabled", so
    // without an id there is no name to build.
    Zolva::Containers::CNamedAttributes attributes;
    attributes.SetValue("object_id", "other");
    const Zolva::AppEngine::CObjectPasteActionFactory factory;
    std::unique_ptr<Zolva::AppEngine::ICustomAction> made(factory.CreateAction(attributes));
    auto* action = dynamic_cast<CObjectPasteAction*>(made.get());
    ASSERT_NE(nullptr, action);
    EXPECT_EQ("", std::string(action->GetEnableParamId()));
    attributes.SetValue("id", "menu.paste");
    // The reset deletes the first action, so the raw pointer is invalid until the cast on the next
    // line renews it.
    made.reset(factory.CreateAction(attributes));
    action = dynamic_cast<CObjectPasteAction*>(made.get());
    ASSERT_NE(nullptr, action);
    EXPECT_EQ("menu.paste.enabled", std::string(action->GetEnableParamId()));

    // Its pre-parse lookups make the object, "alive" and the enable parameter required.
    SBuiltInModel m;
    Zolva::AppEngine::CPreProAppModel view(m.factory);
    // The view serves the pre-parse pass: Connect notes the ids it asks for as required but cannot
    // link, hence false, and it starts no timer.
    EXPECT_FALSE(action->Connect(view));
    action->Disconnect();
    for (const char* id : {"other", "alive", "menu.paste.enabled", "menu.paste"})
        EXPECT_TRUE(m.model.GetRequiredIds().Contains(id)) << id;
    EXPECT_FALSE(action->HasTimer());
}

TEST_F(ObjectClipboardActionsTest, APasteActionDestroyedWithoutDisconnectRemovesItsTimer)
{
    // Declared outside the block so that it outlives the action, whose destructor still has to
    // reach it.
    ZolvaTest::Threading::CRecordingTimerProvider timers;
    {
        SBuiltInModel m;
        // The loaded model supplies "other" and "paste.enabled", which the action made by hand
        // below looks up under the same ids.
        ASSERT_TRUE(LoadPaste(m, "object_id='other'"));
        ASSERT_EQ(1u, m.timers.Count());
        // A paste action connected by hand, then destroyed connected.
        Zolva::Containers::CNamedAttributes attributes;
        attributes.SetValue("id", "paste");
        attributes.SetValue("object_id", "other");
        std::unique_ptr<Zolva::AppEngine::ICustomAction> action(
            Zolva::AppEngine::CObjectPasteActionFactory().CreateAction(attributes));
        // The view finds objects in the loaded model but hands out the separate timer provider, so
        // the timer of the second action is counted apart from that of the model's own paste
        // action.
        struct SView : Zolva::AppEngine::IAppModelConnect
        {
            SView(SBuiltInModel& model, ZolvaTest::Threading::CRecordingTimerProvider& timers)
                : m_pModel(&model), m_pTimers(&timers)
            {
            }
            Zolva::Runtime::IDynamicObject* FindObject(const char* id) override
            {
                return m_pModel->model.GetAllObjects().Find(id);
            }
            Zolva::System::IThreadInvoker* GetThreadInvoker() override { return nullptr; }
            Zolva::System::ITimerProvider* GetTimerProvider() override { return m_pTimers; }
            SBuiltInModel* m_pModel;
            ZolvaTest::Threading::CRecordingTimerProvider* m_pTimers;
        } view(m, timers);
        EXPECT_TRUE(action->Connect(view));
        EXPECT_EQ(1u, timers.Count());
        // Destroys the action while it is connected and the view is still alive; the count of 0
        // shows that the destructor removes the timer without a call to Disconnect.
        action.reset();
        EXPECT_EQ(0u, timers.Count());
    }
}
