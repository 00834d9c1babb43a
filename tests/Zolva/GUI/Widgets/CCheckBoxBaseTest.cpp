/*
 * Exercises the check box base class through a small subclass that logs what it sees. A click
 * flips the native state, then calls the handler, then notifies the changed event, and both read
 * the state with GetCheck while they run. The log therefore proves the order of the two reports as
 * well as the value that each of them sees.
 */
#include "Zolva/GUI/Widgets/CCheckBoxBase.h"
#include "Zolva/GUI/Widgets/IButtonEventsHandler.h"

#include "Support/TestCommands.h"
#include "Zolva/GUI/Support/WidgetFixture.h"

#include <string>
#include <vector>

namespace {

// A check box whose handler and changed-event listener record the state they read.
class CRecordingCheckBox : public Zolva::GUI::Widgets::CCheckBoxBase, private Zolva::GUI::IButtonEventsHandler
{
public:
    CRecordingCheckBox() : m_Changed([this] { m_Log.push_back(std::string("changed ") + (GetCheck() ? "on" : "off")); })
    {
        GetChangedEvent().AddListener(m_Changed);
    }
    Zolva::GUI::IButtonEventsHandler& GetEventsHandler() override { return *this; }
    void OnClicked() override { m_Log.push_back(std::string("clicked ") + (GetCheck() ? "on" : "off")); }

    std::vector<std::string> m_Log;

private:
    ZolvaTest::CFunctionCommand m_Changed;
};

class CCheckBoxBaseTest : public WidgetTest::CWidgetFixture
{
};

TEST_F(CCheckBoxBaseTest, EachStyleTogglesAndTheHandlerSeesTheNewStateFirst)
{
    for (bool push : {true, false})
    {
        CRecordingCheckBox box;
        EXPECT_EQ(18, box.GetSize().GetWidth());
        box.SetPushButtonStyle(push);
        ASSERT_TRUE(box.CreateOn(m_Root));
        box.Click();
        // Starting from off, three clicks give on, off, on. Each leaves a "clicked" and a
        // "changed" entry, six in all, and the native performClick: counts like Click().
        box.Click();
        ObjCSend<void, id>(box.GetNativeHandle(), "performClick:", nil);
        EXPECT_EQ((std::vector<std::string>{"clicked on", "changed on", "clicked off", "changed off", "clicked on",
                                            "changed on"}),
                  box.m_Log)
            << push;
    }
}

TEST_F(CCheckBoxBaseTest, StateAndCaptionWithAndWithoutNativeView)
{
    CRecordingCheckBox box;
    // The state lives in the native control, so a check set before creation is lost. The caption
    // set next is kept and applied on creation.
    box.SetCheck(true);
    EXPECT_FALSE(box.GetCheck());
    box.SetCaption("Learn");
    ASSERT_TRUE(box.CreateOn(m_Root));
    EXPECT_STREQ("Learn", box.GetCaption());
    box.SetCheck(true);
    EXPECT_TRUE(box.GetCheck());
    EXPECT_EQ(NSOnState, ObjCSend<NSInteger>(box.GetNativeHandle(), "state"));
    box.SetCheck(false);
    EXPECT_FALSE(box.GetCheck());
    // Setting the state from code reports nothing, neither to the handler nor to the event.
    EXPECT_TRUE(box.m_Log.empty());
    // Switching to push-button style on the native view keeps it a two-state toggle.
    box.SetPushButtonStyle(true);
    // The box is off at this point, so a single click has to leave it on.
    box.Click();
    EXPECT_TRUE(box.GetCheck());
}

} // namespace
