/*
 * Tests the MIDI and automation settings panel, which edits one control's setting through a small
 * model of named parameters. Edits on its widgets go straight into the setting, bracketed by a
 * capture of the editor, and a learner owned by the panel can fill in channel and number from an
 * incoming message. The panel object outlives its window: Destroy closes the window and ends
 * learning, and CreateOn builds the widgets again from the setting's current values. Inputs and
 * outputs differ in columns, channel range and the direction of the curve names.
 */
#include "Zolva/Audio/PluginEditor/CGUIControlSetupDialog.h"

#include "MIDISetupTestSupport.h"
#include "Zolva/Audio/PluginEditor/MIDICCSettingControls.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysParamCheckBox.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysParamDropDownList.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysParamTextEditBox.h"
#include "Zolva/Widgets/Texts/CGUIParamTextControl.h"
#include "Zolva/SkinEngine/Factory/FindNamedParam.h"

#include <CocoaStandIn/Modal.h>

#include <memory>
#include <string>

namespace {

using Zolva::Audio::Plugin::CGUIControlSetupDialog;
using Zolva::DataModel::GUIWidgets::CGUISysParamCheckBox;
using Zolva::DataModel::GUIWidgets::CGUISysParamDropDownList;
using Zolva::DataModel::GUIWidgets::CGUISysParamTextEditBox;
using namespace MIDISetupTest;

class CGUIControlSetupDialogTest : public CSetupFixture
{
protected:
    void TearDown() override
    {
        // The panel was built over the base fixture's setting, message and capture, so it goes
        // before they are torn down.
        m_Dialog.reset();
        CSetupFixture::TearDown();
    }
    // Opens the panel, creating the object only if there is none. With an existing panel, output
    // and param are ignored, so a test that wants another parameter must reset m_Dialog first.
    CGUIControlSetupDialog& Open(bool output, int param = 0)
    {
        if (!m_Dialog)
        {
            m_Output = output;
            m_Dialog.reset(new CGUIControlSetupDialog(m_Setting, m_Message, m_Params.Param(param).GetInfo(),
                                                      m_EditorCapture, output));
        }
        m_Dialog->SetVisible(false);
        EXPECT_TRUE(m_Dialog->CreateOn(static_cast<Zolva::GUI::IWidget&>(m_Root)));
        m_Dialog->ShowOnTop();
        m_Dialog->SetVisible(true);
        return *m_Dialog;
    }
    // The panel's controls by column: automation (outputs), MIDI, channel, number, learn, curve.
    template <class W> W& Control(int inputColumn)
    {
        // Columns are counted as on an input panel. An output panel has the automation box in
        // front, which shifts the others by one: MIDI is column 0 on both, at index 0 or 1, and
        // automation is column -1, at index 0 of an output panel.
        W* widget = dynamic_cast<W*>(m_Dialog->GetControls().at(inputColumn + (m_Output ? 1 : 0)).get());
        EXPECT_NE(nullptr, widget);
        return *widget;
    }

    std::unique_ptr<CGUIControlSetupDialog> m_Dialog;
    bool m_Output = false;
};

TEST_F(CGUIControlSetupDialogTest, TheModelNamesTheSettingsFieldsWithTheRangesOfTheDirection)
{
    // An output panel has one control more, the automation box, and its channel starts at 1 where
    // an input's may also be 0.
    const struct
    {
        bool output;
        size_t controls;
        double channelMin;
        bool automation;
    } cases[] = {{false, 5, 0.0, false}, {true, 6, 1.0, true}};
    for (const auto& c : cases)
    {
        CGUIControlSetupDialog dialog(m_Setting, m_Message, m_Params.Param(0).GetInfo(), m_EditorCapture, c.output);
        // The model is complete before any window exists, so the parameters are looked up first
        // and the widgets are counted after CreateOn.
        EXPECT_FALSE(dialog.IsCreated());
        EXPECT_EQ(c.automation,
                  Zolva::AppEngine::FindNamedParam(dialog.GetModel(), "automationEnabled", false) != nullptr);
        Zolva::DataModel::Objects::ICaptureParam* channel =
            Zolva::AppEngine::FindNamedParam(dialog.GetModel(), "channel", false);
        ASSERT_NE(nullptr, channel);
        EXPECT_EQ(c.channelMin, channel->GetInfo().GetMin());
        EXPECT_EQ(16.0, channel->GetInfo().GetMax());
        Zolva::DataModel::Objects::ICaptureParam* max =
            Zolva::AppEngine::FindNamedParam(dialog.GetModel(), "max", false);
        ASSERT_NE(nullptr, max);
        EXPECT_EQ(12.0, max->GetInfo().GetDefaultValue());
        EXPECT_STREQ("dB", max->GetInfo().GetUnit());
        for (const char* name : {"midiEnabled", "number", "curve", "min", "learn"})
            EXPECT_NE(nullptr, Zolva::AppEngine::FindNamedParam(dialog.GetModel(), name, false)) << name;

        ASSERT_TRUE(dialog.CreateOn(static_cast<Zolva::GUI::IWidget&>(m_Root)));
        EXPECT_EQ(c.controls, dialog.GetControls().size());
        EXPECT_STREQ("\"Gain\" - MIDI & Automation Setttings", dialog.GetTitle());
        EXPECT_EQ(2u, dialog.GetRangeTexts().size());
        EXPECT_GT(dialog.GetClientSize().GetWidth(), 200);
    }
}

TEST_F(CGUIControlSetupDialogTest, CurveNamesRunFromFastToSlowOnInputsAndTheOtherWayOnOutputs)
{
    using Zolva::Audio::Plugin::MIDICCSettingControls::GetResponseCurveName;
    // An output shows the names mirrored around the middle: curve 0 reads as curve 12 does on an
    // input, and curve 6 is linear both ways.
    const struct
    {
        int curve;
        const char* input;
        const char* output;
    } cases[] = {{0, "Fast 5", "Slow 5"}, {5, "Fast", "Slow"}, {6, "Linear", "Linear"}, {12, "Slow 5", "Fast 5"}};
    for (const auto& c : cases)
    {
        EXPECT_STREQ(c.input, GetResponseCurveName(c.curve, false)) << c.curve;
        EXPECT_STREQ(c.output, GetResponseCurveName(c.curve, true)) << c.curve;
    }
    // Valid curves are 0 to 12; an index just outside either end gives null instead of a name.
    EXPECT_EQ(nullptr, GetResponseCurveName(13, false));
    EXPECT_EQ(nullptr, GetResponseCurveName(-1, true));
}

TEST_F(CGUIControlSetupDialogTest, LearnTakesChannelAndNumberFromTheNextMessageUntilThePanelCloses)
{
    ReceiveMessage(2, 30); // before learning: ignored
    Open(false);
    // Channel is still 0, so the message received before the panel existed left no trace.
    EXPECT_STREQ("0", Control<CGUISysParamTextEditBox>(1).GetText());
    Control<CGUISysParamCheckBox>(3).Click();
    EXPECT_TRUE(m_Dialog->GetLearner().IsEnabled());
    // Switching learning on changes nothing by itself; the setting waits for the next message.
    EXPECT_EQ(0, m_Setting.GetChannel());
    ReceiveMessage(5, 74);
    EXPECT_EQ(5, m_Setting.GetChannel());
    EXPECT_EQ(74, m_Setting.GetNumber());
    // The learned values must also reach the open text boxes, not just the setting.
    EXPECT_STREQ("5", Control<CGUISysParamTextEditBox>(1).GetText());
    EXPECT_STREQ("74", Control<CGUISysParamTextEditBox>(2).GetText());

    m_Dialog->Destroy(); // the user closes the panel
    EXPECT_FALSE(m_Dialog->IsCreated());
    EXPECT_FALSE(m_Dialog->GetLearner().IsEnabled());
    EXPECT_TRUE(m_Dialog->GetControls().empty());
    // With learning ended by the close, this message must leave the learned channel 5 alone.
    ReceiveMessage(6, 75);
    EXPECT_EQ(5, m_Setting.GetChannel());
}

TEST_F(CGUIControlSetupDialogTest, ReopeningShowsTheSettingsCurrentValues)
{
    Open(true);
    m_Dialog->Destroy();
    // Changed while the panel is closed, so the values shown later can only have been read from
    // the setting on reopening.
    m_Setting.SetChannel(9);
    m_Setting.SetNumber(11);
    m_Setting.SetCurve(0);
    m_Setting.SetAutomationEnabled(true);
    Open(true);
    EXPECT_TRUE(Control<CGUISysParamCheckBox>(-1).GetCheck());
    EXPECT_STREQ("9", Control<CGUISysParamTextEditBox>(1).GetText());
    EXPECT_STREQ("11", Control<CGUISysParamTextEditBox>(2).GetText());
    EXPECT_EQ(0, Control<CGUISysParamDropDownList>(4).GetSelectedIndex());
    // One item for each curve from 0 to 12.
    EXPECT_EQ(13, Control<CGUISysParamDropDownList>(4).GetItemCount());
    // Edits go straight into the setting.
    Control<CGUISysParamCheckBox>(0).Click();
    EXPECT_TRUE(m_Setting.IsMIDIEnabled());
}

TEST_F(CGUIControlSetupDialogTest, AParameterWithoutUnitShowsItsRangeWithoutUnitText)
{
    m_Setting.SetMax(12.0);
    Open(false, 0);
    const std::string withUnit = m_Dialog->GetRangeTexts().at(1)->GetTextViewer().GetValue();
    EXPECT_NE(std::string::npos, withUnit.find(" dB")) << withUnit;
    // Without this reset Open would show the panel of parameter 0 again and ignore the 1.
    m_Dialog.reset();
    m_Setting.SetMax(10.0);
    Open(false, 1);
    const std::string withoutUnit = m_Dialog->GetRangeTexts().at(1)->GetTextViewer().GetValue();
    EXPECT_FALSE(withoutUnit.empty());
    // A trailing space would mean that the separator before the unit was written although there is
    // no unit.
    EXPECT_NE(' ', withoutUnit.back()) << withoutUnit;
    EXPECT_EQ(std::string::npos, withoutUnit.find("dB")) << withoutUnit;
}

TEST_F(CGUIControlSetupDialogTest, AGestureOnAControlIsOneGestureOfTheEditorAndNotifiesTheEditEventFirst)
{
    Open(false);
    ZolvaTest::CFunctionCommand edit{[this] { m_Log.push_back("edit"); }};
    m_Dialog->GetEditEvent().AddListener(edit);
    Control<CGUISysParamCheckBox>(0).Click();
    // The edit listener runs inside the capture, after its begin and before its end. TakeLog also
    // empties the log, so the next check sees only the next gesture.
    EXPECT_EQ((std::vector<std::string>{"begin", "edit", "end"}), TakeLog());
    // The list is in curve order, so picking item 8 sets curve 8.
    ASSERT_TRUE(CocoaStandInPickPopUpItem(Control<CGUISysParamDropDownList>(4).GetNativeHandle(), 8));
    EXPECT_EQ(8, m_Setting.GetCurve());
    EXPECT_EQ((std::vector<std::string>{"begin", "edit", "end"}), TakeLog());
    EXPECT_FALSE(m_EditorCapture.IsCaptured());
    // The listener is a local of this test while the panel lives on until TearDown, so it has to
    // be removed.
    m_Dialog->GetEditEvent().RemoveListener(&edit);
}

} // namespace
