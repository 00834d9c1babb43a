#pragma once

// A model built from model text with the twelve built-in action types registered, a manual timer provider, answers
// for the stand-in's modal boxes and panels, and what the boxes showed.

#include "Zolva/Core/System/ThreadingTestDoubles.h"
#include "Zolva/DataModel/Objects/Actions/IConstAction.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureString.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/SkinEngine/Factory/SkinModelFactoryTestSupport.h"
#include "Zolva/SkinEngine/GUI/Actions/BuiltInActions.h"
#include "Support/TestCommands.h"

#include <CocoaStandIn/MessageSend.h>
#include <CocoaStandIn/Modal.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace BuiltInActionTest {

using namespace SkinModelFactoryTest;

struct STimersHolder
{
    ZolvaTest::Threading::CRecordingTimerProvider timers;
};

// A model whose factory knows the built-in action types; its timers tick by hand.
struct SBuiltInModel : STimersHolder, CFactoryFixture
{
    SBuiltInModel() : CFactoryFixture(false, &timers)
    {
        EXPECT_TRUE(Zolva::AppEngine::AddBuiltInCustomActionFactories(factory));
    }

    // Parses the elements inside a MODEL element (with the pre-parse pass: only what something requires is made;
    // the actions of `requiredIds` are required as a widget would).
    bool Load(const std::string& elements, const std::vector<std::string>& requiredIds = {})
    {
        if (!factory.PreParseModelBuffer(ModelText(elements).c_str()))
            return false;
        for (const std::string& id : requiredIds)
            model.GetRequiredIds().Add(id.c_str());
        return factory.ParseModelBuffer(ModelText(elements).c_str(), false);
    }

    Objects::ICaptureString* String(const char* id) { return Find<Objects::ICaptureString>(model, id); }
    Zolva::DataModel::Objects::IConstAction* Action(const char* id)
    {
        return Find<Zolva::DataModel::Objects::IConstAction>(model, id);
    }
    // Executes the model action; false when there is none.
    bool Run(const char* id)
    {
        Zolva::DataModel::Objects::IConstAction* action = Action(id);
        if (!action)
            return false;
        action->Execute();
        return true;
    }
    std::vector<std::string> Errors() const { return log.Lines(IMessageLog::kError); }

    // Runs the action and gives what "alive" read each time the parameter `objectId` changed meanwhile.
    std::vector<double> AliveSeenWhileRunning(const char* actionId, const char* objectId)
    {
        std::vector<double> seen;
        Objects::ICaptureParam* alive = Param("alive");
        Objects::ICaptureParam* object = Param(objectId);
        if (!alive || !object)
        {
            ADD_FAILURE() << "no \"alive\" or no " << objectId;
            return seen;
        }
        ZolvaTest::CFunctionCommand listener([&] { seen.push_back(alive->GetValue()); });
        object->GetValueChangedEvent().AddListener(&listener);
        EXPECT_TRUE(Run(actionId)) << actionId;
        object->GetValueChangedEvent().RemoveListener(&listener);
        return seen;
    }
};

inline std::string ObjCText(id string)
{
    return string ? ObjCSend<const char*>(string, "UTF8String") : "";
}

// What a modal box showed.
struct SBoxSeen
{
    bool m_Shown = false;
    std::string m_Title;
    std::string m_Text;
    std::vector<std::string> m_Buttons;
    unsigned long m_Style = 99;
};

inline void LookAtBox(void* info)
{
    SBoxSeen& seen = *static_cast<SBoxSeen*>(info);
    const id alert = CocoaStandInAlertOfWindow(CocoaStandInModalWindow());
    ASSERT_NE(nil, alert);
    seen.m_Shown = true;
    seen.m_Title = ObjCText(ObjCSend(alert, "messageText"));
    seen.m_Text = ObjCText(ObjCSend(alert, "informativeText"));
    seen.m_Style = ObjCSend<unsigned long>(alert, "alertStyle");
    const id buttons = ObjCSend(alert, "buttons");
    for (unsigned long i = 0; i < ObjCSend<unsigned long>(buttons, "count"); ++i)
        seen.m_Buttons.push_back(
            ObjCText(ObjCSend(ObjCSend<id, unsigned long>(buttons, "objectAtIndex:", i), "title")));
}

// Clears the stand-in's scripted answers around each test.
class CModalTest : public testing::Test
{
protected:
    void SetUp() override { CocoaStandInClearModalSteps(); }
    void TearDown() override
    {
        EXPECT_EQ(0u, CocoaStandInPendingModalSteps());
        EXPECT_EQ(0u, CocoaStandInPendingAnswers());
        CocoaStandInClearModalSteps();
    }

    // Looks at the next box and presses its button.
    static void AnswerNextBox(SBoxSeen& seen, long button = 0)
    {
        CocoaStandInQueueModalStep(&LookAtBox, &seen);
        CocoaStandInQueueModalButtonPress(button, 0);
    }

    Zolva::GUI::Private::CAutoreleasePoolScope m_Pool;
};

} // namespace BuiltInActionTest
