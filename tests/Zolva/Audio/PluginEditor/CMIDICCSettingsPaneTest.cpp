/*
 * Opens the MIDI CC settings pane on a root widget, works its controls as a user would, and checks
 * both what they show and what reaches the settings. The fixture owns the message, the parameters
 * and the settings that the pane works on, so a test can change them behind the pane's back.
 * Controls are found by their place in the pane's flat list: the optional global tick box, the
 * "All Parameters " row, then one group per parameter. A change in the order in which the pane
 * creates its controls therefore breaks the lookups here.
 */
#include "Zolva/Audio/PluginEditor/CMIDICCSettingsPane.h"

#include "MIDISetupTestSupport.h"
#include "Zolva/Core/Core/Values/TValue.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysParamCheckBox.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysParamDropDownList.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysParamTextEditBox.h"
#include "Zolva/GUI/Support/WidgetFixture.h"

#include <CocoaStandIn/Modal.h>

#include <memory>
#include <string>

namespace {

using Zolva::Audio::Plugin::CMIDICCSettings;
using Zolva::Audio::Plugin::CMIDICCSettingsPane;
using Zolva::Audio::Plugin::CMIDICCMessage;
using Zolva::DataModel::GUIWidgets::CGUISysParamCheckBox;
using Zolva::DataModel::GUIWidgets::CGUISysParamDropDownList;
using Zolva::DataModel::GUIWidgets::CGUISysParamTextEditBox;
using namespace MIDISetupTest;

// The columns of a parameter row and of the "All Parameters " row, by their controls.
enum EColumn
{
    // The values are offsets within a parameter row, so their order must stay the order in which
    // the pane creates a row's controls. Automation comes first because it is the column an input
    // pane lacks.
    kAutomation,
    kMIDI,
    kChannel,
    kNumber,
    kLearn,
    kCurve
};

class CMIDICCSettingsPaneTest : public WidgetTest::CWidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetTest::CWidgetFixture::SetUp();
        // Together with "Freq" this gives a parameter for each of the three settings, so the rows
        // are numbered 0 to 2.
        AddGainAndQ(m_Params);
        m_Params.Add("Freq", 20.0, 20000.0, "Hz");
    }
    void TearDown() override
    {
        // The pane sits on m_Root, which belongs to the base fixture, so it goes before the base
        // class takes its own things down.
        m_Pane.reset();
        WidgetTest::CWidgetFixture::TearDown();
    }

    void Open(bool output, Zolva::Core::TIValue<bool>* useGlobal = nullptr)
    {
        // Both flags are kept because Control needs them to work out the indexes.
        m_Output = output;
        m_UseGlobal = useGlobal != nullptr;
        m_Pane.reset(new CMIDICCSettingsPane(m_Message, m_Params, m_Settings, useGlobal));
        // The direction decides which columns exist, so it has to be set before CreateOn builds
        // the table.
        m_Pane->m_IsOutput = output;
        m_Pane->SetSize(Zolva::Core::C2DSize(400, 200));
        ASSERT_TRUE(m_Pane->CreateOn(static_cast<Zolva::GUI::IWidget&>(m_Root)));
    }

    // The control of a column in a row (-1: the "All Parameters " row).
    Zolva::GUI::CWidget& Control(int row, EColumn column)
    {
        // The "All Parameters " row has no number and no learn control, so enum values cannot
        // serve as offsets here.
        static const EColumn allColumns[] = {kAutomation, kMIDI, kChannel, kCurve};
        // A global tick box takes index 0 and moves everything after it by one.
        int index = m_UseGlobal ? 1 : 0;
        const int allCount = m_Output ? 4 : 3;
        const int rowCount = m_Output ? 6 : 5;
        const int skip = m_Output ? 0 : 1;
        if (row < 0)
        {
            // For kCurve in an input pane i is 3 and skip is 1, which gives index 2, the last of
            // the three controls in that row.
            for (int i = skip; i < 4; ++i)
                if (allColumns[i] == column)
                    return *m_Pane->GetControls().at(index + i - skip);
            ADD_FAILURE() << "no such column in the All row";
        }
        // For kLearn in row 2 of an input pane this is 3 + 2 * 5 + (4 - 1) = 16, the last but one
        // of 18 controls.
        index += allCount + row * rowCount + (column - skip);
        return *m_Pane->GetControls().at(index);
    }
    template <class W>
    W& ControlAs(int row, EColumn column)
    {
        // The cast also tests the index arithmetic, since a control of another type gives null and
        // fails the expectation.
        W* widget = dynamic_cast<W*>(&Control(row, column));
        EXPECT_NE(nullptr, widget);
        return *widget;
    }

    CMIDICCMessage m_Message;
    CParamList m_Params;
    CMIDICCSettings m_Settings{3};
    // Declared after the message, parameters and settings it works on, so it is destroyed before
    // them.
    std::unique_ptr<CMIDICCSettingsPane> m_Pane;
    bool m_Output = false;
    bool m_UseGlobal = false;
};

TEST_F(CMIDICCSettingsPaneTest, TheInputPaneHasNoAutomationColumnAndTheOutputPaneOne)
{
    const struct
    {
        bool output;
        size_t controls;
        // The channel shown in the "All Parameters " row starts at 0 for input and at 1 for
        // output.
        const char* allChannel;
    } cases[] = {{false, 3 + 3 * 5, "0"}, {true, 4 + 3 * 6, "1"}};
    for (const auto& c : cases)
    {
        Open(c.output);
        EXPECT_EQ(c.controls, m_Pane->GetControls().size()) << c.output;
        EXPECT_STREQ(c.allChannel, ControlAs<CGUISysParamTextEditBox>(-1, kChannel).GetText()) << c.output;
        CGUISysParamDropDownList& curves = ControlAs<CGUISysParamDropDownList>(0, kCurve);
        EXPECT_EQ(13, curves.GetItemCount());
        // The pane is 400 wide, so the table is wider than what can be shown at once.
        EXPECT_TRUE(m_Pane->GetContent().GetSize().GetWidth() > 400) << c.output;
        // Closes this pane before the next round, as Open constructs the new pane before it lets
        // the old one go.
        m_Pane.reset();
    }
}

TEST_F(CMIDICCSettingsPaneTest, TheAllControlsShowTheirDefaultsWhateverTheRowsHold)
{
    for (int i = 0; i < 3; ++i)
    {
        // These values all differ from the defaults expected below, so a default pushed into a row
        // on opening would show.
        m_Settings.GetItem(i).SetMIDIEnabled(true);
        m_Settings.GetItem(i).SetChannel(5 + i);
        m_Settings.GetItem(i).SetCurve(2);
    }
    Open(false);
    EXPECT_FALSE(ControlAs<CGUISysParamCheckBox>(-1, kMIDI).GetCheck());
    EXPECT_STREQ("0", ControlAs<CGUISysParamTextEditBox>(-1, kChannel).GetText());
    EXPECT_EQ(6, ControlAs<CGUISysParamDropDownList>(-1, kCurve).GetSelectedIndex());
    // ... and opening the pane changed no row.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(m_Settings.GetItem(i).IsMIDIEnabled());
        EXPECT_EQ(5 + i, m_Settings.GetItem(i).GetChannel());
        EXPECT_EQ(2, m_Settings.GetItem(i).GetCurve());
        EXPECT_STREQ(std::to_string(5 + i).c_str(), ControlAs<CGUISysParamTextEditBox>(i, kChannel).GetText());
        EXPECT_EQ(2, ControlAs<CGUISysParamDropDownList>(i, kCurve).GetSelectedIndex());
    }
}

TEST_F(CMIDICCSettingsPaneTest, ACurveChosenInTheAllRowReachesEveryRowAndARowsOwnChoiceOnlyItself)
{
    Open(true);
    // The pick goes through the native pop-up, with the same zero-based index that
    // GetSelectedIndex returns.
    ASSERT_TRUE(CocoaStandInPickPopUpItem(ControlAs<CGUISysParamDropDownList>(-1, kCurve).GetNativeHandle(), 3));
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(3, m_Settings.GetItem(i).GetCurve()) << i;
        EXPECT_EQ(3, ControlAs<CGUISysParamDropDownList>(i, kCurve).GetSelectedIndex()) << i;
    }
    // Row 1 now differs from its neighbours, which must keep the 3 they got from the "All
    // Parameters " row.
    ASSERT_TRUE(CocoaStandInPickPopUpItem(ControlAs<CGUISysParamDropDownList>(1, kCurve).GetNativeHandle(), 9));
    EXPECT_EQ(3, m_Settings.GetItem(0).GetCurve());
    EXPECT_EQ(9, m_Settings.GetItem(1).GetCurve());
    EXPECT_EQ(3, m_Settings.GetItem(2).GetCurve());

    ControlAs<CGUISysParamCheckBox>(-1, kAutomation).Click();
    ControlAs<CGUISysParamCheckBox>(-1, kMIDI).Click();
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(m_Settings.GetItem(i).IsAutomationEnabled()) << i;
        EXPECT_TRUE(m_Settings.GetItem(i).IsMIDIEnabled()) << i;
    }
}

TEST_F(CMIDICCSettingsPaneTest, LearnInOneRowEndsLearningInTheRowThatWasLearning)
{
    // This message is there before learning starts, so a row that took over the current message
    // would show 9 and 99.
    m_Message.SetChannel(9);
    m_Message.SetNumber(99);
    Open(false);
    CGUISysParamCheckBox& first = ControlAs<CGUISysParamCheckBox>(0, kLearn);
    CGUISysParamCheckBox& second = ControlAs<CGUISysParamCheckBox>(2, kLearn);
    first.Click();
    ASSERT_TRUE(first.GetCheck());
    // Learning takes the next message, not the one received before.
    EXPECT_EQ(0, m_Settings.GetItem(0).GetChannel());
    // Channel and number arrive as two separate changes, and the learning row takes each at once.
    m_Message.SetChannel(3);
    m_Message.SetNumber(20);
    EXPECT_EQ(3, m_Settings.GetItem(0).GetChannel());
    EXPECT_EQ(20, m_Settings.GetItem(0).GetNumber());
    EXPECT_STREQ("20", ControlAs<CGUISysParamTextEditBox>(0, kNumber).GetText());

    second.Click();
    EXPECT_FALSE(first.GetCheck());
    EXPECT_TRUE(second.GetCheck());
    // Row 0 must keep 3 and 20 although its learning was never ended by a click of its own.
    m_Message.SetChannel(7);
    m_Message.SetNumber(21);
    EXPECT_EQ(3, m_Settings.GetItem(0).GetChannel());
    EXPECT_EQ(20, m_Settings.GetItem(0).GetNumber());
    EXPECT_EQ(7, m_Settings.GetItem(2).GetChannel());
    EXPECT_EQ(21, m_Settings.GetItem(2).GetNumber());
    EXPECT_EQ(0, m_Settings.GetItem(1).GetNumber());

    // A second click on the learning row ends learning, so number 22 goes nowhere.
    second.Click();
    m_Message.SetNumber(22);
    EXPECT_EQ(21, m_Settings.GetItem(2).GetNumber());
}

TEST_F(CMIDICCSettingsPaneTest, UseGlobalSettingLocksEveryControlOfTheTableUntilUnticked)
{
    Zolva::Core::TValue<bool> useGlobal(true);
    Open(true, &useGlobal);
    CGUISysParamCheckBox& box = dynamic_cast<CGUISysParamCheckBox&>(*m_Pane->GetControls().at(0));
    EXPECT_TRUE(box.GetCheck());
    EXPECT_TRUE(box.IsEnabled());
    const auto expectTable = [&](bool enabled) {
        // Starts at 1 because the tick box itself must stay enabled, or the table could not be
        // unlocked again.
        for (size_t i = 1; i < m_Pane->GetControls().size(); ++i)
            EXPECT_EQ(enabled, m_Pane->GetControls()[i]->IsEnabled()) << i;
        EXPECT_TRUE(box.IsEnabled());
    };
    expectTable(false);
    box.Click();
    EXPECT_FALSE(useGlobal.GetValue());
    expectTable(true);
    // A change of the value from outside must move the tick box and lock the table just as a click
    // does.
    useGlobal.SetValue(true);
    EXPECT_TRUE(box.GetCheck());
    expectTable(false);
    m_Pane.reset(); // before the flag
}

TEST_F(CMIDICCSettingsPaneTest, SettingsAndParametersOfDifferentCountsGiveRowsForTheSmaller)
{
    // The fourth parameter has no setting, so the pane still makes three rows.
    m_Params.Add("Extra", 0.0, 1.0, "");
    Open(false);
    EXPECT_EQ(3u + 3 * 5, m_Pane->GetControls().size());
    m_Pane.reset();
    CMIDICCSettings none(0);
    CMIDICCSettingsPane empty(m_Message, m_Params, none, nullptr);
    ASSERT_TRUE(empty.CreateOn(static_cast<Zolva::GUI::IWidget&>(m_Root)));
    // Without settings only the three controls of the "All Parameters " row remain.
    EXPECT_EQ(3u, empty.GetControls().size());
}

TEST_F(CMIDICCSettingsPaneTest, ClosingTheViewTearsTheTableDownAndLeavesTheSettingsAlone)
{
    m_Settings.GetItem(1).SetChannel(4);
    Open(false);
    // Learning is left on while the view closes, so a listener that outlived the table would write
    // channel 11 into the setting.
    ControlAs<CGUISysParamCheckBox>(1, kLearn).Click();
    m_Pane->Destroy();
    EXPECT_TRUE(m_Pane->GetControls().empty());
    m_Message.SetChannel(11);
    EXPECT_EQ(4, m_Settings.GetItem(1).GetChannel());
    // A new view builds the table again.
    ASSERT_TRUE(m_Pane->CreateOn(static_cast<Zolva::GUI::IWidget&>(m_Root)));
    EXPECT_EQ(3u + 3 * 5, m_Pane->GetControls().size());
    EXPECT_FALSE(ControlAs<CGUISysParamCheckBox>(1, kLearn).GetCheck());
}

} // namespace
