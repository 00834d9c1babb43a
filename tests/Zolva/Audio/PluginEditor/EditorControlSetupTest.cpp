// The control setup actions the editor gives a skin: one per required parameter index, none past the parameters.

#include "EditorTestSupport.h"
#include "Support/TemporaryFolder.h"
#include "Zolva/Audio/Plugin/MIDIControl/CMIDIController.h"
#include "Zolva/Audio/Plugin/Model/ModelTestSupport.h"
#include "Zolva/DataModel/Objects/Actions/IConstAction.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/GUI/Support/TestViews.h"

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

using namespace EditorTest;

namespace {

typedef Zolva::Audio::Plugin::IPluginGUIConnections::CaptureParams CaptureParams;

// The plug-in's parameters of one direction, named "<prefix><index>".
class CPluginParams : public CaptureParams
{
public:
    CPluginParams(const char* prefix, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            m_Params.emplace_back(new Zolva::DataModel::Objects::CCaptureParam());
            // With prefix "in" and count 2 the names are "in0" and "in1", zero-based like the
            // indexes in the action ids.
            m_Params.back()->GetParamInfo().SetName((prefix + std::to_string(i)).c_str());
            m_Params.back()->GetParamInfo().SetMax(1.0);
        }
    }
    int GetCount() const override { return static_cast<int>(m_Params.size()); }
    const Zolva::DataModel::Objects::ICaptureParam& GetItem(int index) const override { return *m_Params[index]; }
    Zolva::DataModel::Objects::ICaptureParam& GetItem(int index) override { return *m_Params[index]; }

private:
    // Held by pointer, so the references handed out by GetItem do not depend on where the vector
    // keeps its storage.
    std::vector<std::unique_ptr<Zolva::DataModel::Objects::CCaptureParam>> m_Params;
};

class EditorControlSetup : public EditorWindowFixture
{
protected:
    void SetUp() override
    {
        EditorWindowFixture::SetUp();
        // The global and the default skin are the same good file, so a fallback from a failing
        // test skin ends in a loaded one.
        m_Settings.m_SkinFile = Skin("global.xml", "<SKIN width=\"120\" height=\"80\"/>");
        m_Settings.m_DefaultSkinFile = m_Settings.m_SkinFile;
        // Both flags start as true, so a test can see that an action clears the flag of its own
        // direction and leaves the other.
        m_UseGlobalInput.SetValue(true);
        m_UseGlobalOutput.SetValue(true);
        // The connections are filled here because OpenWithActions calls Connect, which hands them
        // to the editor.
        m_Connections.SetMIDIController(&m_Controller);
        m_Connections.SetInputParams(&m_Inputs);
        m_Connections.SetOutputParams(&m_Outputs);
    }
    void TearDown() override
    {
        // The controller and the parameters are members of this class and die before the base
        // fixture's editor, so the editor must let go of them here.
        m_Editor.Close();
        m_Editor.Connect(nullptr);
        EditorWindowFixture::TearDown();
    }

    std::string Skin(const std::string& name, const std::string& text)
    {
        const std::string path = m_Folder / ("Skins/" + name);
        ModelTest::WriteTextFile(path, text);
        return path;
    }
    // Opens a skin whose buttons use the actions.
    void OpenWithActions(const std::vector<std::string>& ids)
    {
        // Naming an action id on a button is what makes the skin require it, and the editor
        // creates setup actions for required ids only.
        std::string text = "<SKIN width=\"120\" height=\"80\">";
        for (const std::string& each : ids)
            text += "<INVISIBLE_ACTION_BUTTON action_id=\"" + each + "\" width=\"10\" height=\"10\"/>";
        text += "</SKIN>";
        const std::string skin = Skin("setup.xml", text);
        Connect();
        m_Editor.SetSkinPath(skin.c_str());
        ASSERT_TRUE(m_Editor.Open(m_Parent));
        ASSERT_TRUE(m_Editor.GetSkinWindow().IsLoaded());
    }
    Zolva::AppEngine::ISkinModel& Model() { return m_Editor.GetSkinWindow().GetSkinUI().GetSkinModel(); }

    // Three output settings for two output parameters: the third has no parameter.
    Zolva::Audio::Plugin::CMIDIController m_Controller{2, 3};
    CPluginParams m_Inputs{"in", 2};
    CPluginParams m_Outputs{"out", 2};
};

TEST_F(EditorControlSetup, ARequiredOutputSetupGetsOneActionForThatParameter)
{
    OpenWithActions({"Show_dsp.output1_ControlSetup"});
    // Neither the neighbouring output nor the input with the same index may get an action.
    EXPECT_FALSE(ModelTest::HasId(Model(), "Show_dsp.output0_ControlSetup"));
    EXPECT_FALSE(ModelTest::HasId(Model(), "Show_dsp.input1_ControlSetup"));
    auto* action =
        ModelTest::FindObject<Zolva::DataModel::Objects::IConstAction>(Model(), "Show_dsp.output1_ControlSetup");
    ASSERT_NE(nullptr, action);

    const long automation = 2;
    // The answer is queued before Execute, which opens the menu and takes the choice within the
    // call.
    CocoaStandInQueueMenuChoice(&automation, 1);
    action->Execute();
    EXPECT_TRUE(m_Controller.GetOutputCCSettings().GetItem(1).IsAutomationEnabled());
    EXPECT_FALSE(m_Controller.GetOutputCCSettings().GetItem(0).IsAutomationEnabled());
    // Giving one output its own setup switches this plug-in off the global output settings, while
    // the input side keeps using them.
    EXPECT_FALSE(m_UseGlobalOutput.GetValue());
    EXPECT_TRUE(m_UseGlobalInput.GetValue());
    // A capture still held after the menu has closed would leave the skin in the middle of a
    // gesture.
    EXPECT_FALSE(m_Editor.GetSkinWindow().GetSkinUI().IsCaptured());
}

TEST_F(EditorControlSetup, TheFirstInputIsIndexZeroAndLearningFollowsTheEditorsMessageCopy)
{
    OpenWithActions({"Show_dsp.input0_ControlSetup"});
    auto* action =
        ModelTest::FindObject<Zolva::DataModel::Objects::IConstAction>(Model(), "Show_dsp.input0_ControlSetup");
    ASSERT_NE(nullptr, action);
    const long learn = 0;
    CocoaStandInQueueMenuChoice(&learn, 1);
    action->Execute();
    Zolva::Audio::Plugin::IMIDICCSetting& setting = m_Controller.GetInputCCSettings().GetItem(0);
    // Choosing learn enables MIDI for the parameter at once, before a message has arrived.
    EXPECT_TRUE(setting.IsMIDIEnabled());
    EXPECT_FALSE(m_UseGlobalInput.GetValue());
    // This changes the controller's message. The action listens to the editor's copy, so the
    // setting follows only once the loop has been pumped.
    m_Controller.GetLastCCMessage().SetChannel(6);
    m_Controller.GetLastCCMessage().SetNumber(33);
    // The editor's copy of the message refreshes on the skin window's timer.
    EXPECT_TRUE(PumpUntil([&] { return setting.GetNumber() == 33; }, 2.0));
    EXPECT_EQ(6, setting.GetChannel());
    // A new skin load drops the action and its learning.
    m_Editor.GetSkinLoader().LoadSkin();
    m_Controller.GetLastCCMessage().SetNumber(34);
    // Gives the timer time to copy the new message, so that 33 staying in place shows the learning
    // is gone and not merely late.
    Pump(0.2);
    EXPECT_EQ(33, setting.GetNumber());
}

TEST_F(EditorControlSetup, AnIndexBeyondTheParametersGetsNoActionAndOneLogEntryNamingIt)
{
    // Output 2 is the first index past the two output parameters. The controller does have a
    // setting for it, which shows that the parameters set the limit.
    OpenWithActions({"Show_dsp.output2_ControlSetup", "Show_dsp.input7_ControlSetup"});
    EXPECT_FALSE(ModelTest::HasId(Model(), "Show_dsp.output2_ControlSetup"));
    EXPECT_FALSE(ModelTest::HasId(Model(), "Show_dsp.input7_ControlSetup"));
    // The buttons name actions that do not exist, so the skin itself fails and the editor falls back to the
    // global skin, which logs again: one entry per id and load.
    const std::string whole = LogText(m_Editor.GetMessageLog());
    // Keeps only the entries of the first load. If the marker is missing, find returns npos and
    // the whole log is kept.
    const std::string log = whole.substr(0, whole.find("Could not load skin"));
    for (const char* id : {"Show_dsp.output2_ControlSetup", "Show_dsp.input7_ControlSetup"})
    {
        // The id must be found once, and a second search starting one character later must find
        // nothing.
        const size_t first = log.find(id);
        EXPECT_NE(std::string::npos, first) << log;
        EXPECT_EQ(std::string::npos, log.find(id, first + 1)) << log;
    }
}

} // namespace
