// Action buttons and menus in a loaded skin window: a click on an action button pops the skin's file menu up at
// the pointer, and the chosen file's name reaches the skin's string and its index the selection its text shows.

#include "Zolva/SkinEngine/GUI/Window/SkinWindowTestSupport.h"

#include "Zolva/Widgets/Invisible/CGUIInvisibleActionButton.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureString.h"
#include "Zolva/GUI/LightWidgets/ILightWidget.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"
#include "Zolva/SkinEngine/Objects/TGetModelObject.h"

#include <sys/stat.h>

namespace {

using namespace SkinWindowTest;

// Drives a file menu from a mouse sequence through to the model objects it feeds. The test writes
// one preset file, loads a skin whose button names the action files.Popup, and queues the menu's
// answer before posting the mouse events, because the answer has to be waiting when the menu
// opens. Pumping the run loop lets the events take effect, and the results are then read back by
// id from the skin model.
class MenuElementsWindowTest : public SkinWindowFixture
{
protected:
    void SetUp() override
    {
        // The base creates the native frame, so its handle can be messaged only afterwards.
        SkinWindowFixture::SetUp();
        ObjCSend<void>(m_Frame.GetNativeHandle(), "makeKeyWindow");
    }
    template <class I>
    I* Object(const char* id)
    {
        return Zolva::AppEngine::TGetModelObject<I>(m_Window.GetSkinUI().GetSkinModel().GetAllObjects(), id, false);
    }
    void Mouse(unsigned long type, int x, int y)
    {
        // Callers count y down from the top, while window points count up from the bottom, so y is
        // mirrored within the content height. In a content area 200 high, y 10 becomes 200 - 1 -
        // 10 = 189.
        const NSRect content = ObjCSend<NSRect>(ObjCSend(m_Frame.GetNativeHandle(), "contentView"), "frame");
        CocoaStandInPostEvent(CocoaStandInMouseEvent(type, m_Frame.GetNativeHandle(),
                                                     NSMakePoint(x, content.size.height - 1 - y), 0, 1));
    }
};

TEST_F(MenuElementsWindowTest, AnActionButtonPopsTheFileMenuUpAndTheChosenFileReachesTheSkin)
{
    // The folder must exist before the write, since an ofstream creates a file but no directories.
    // It holds a single file, so index 0 can only mean Warm.xml.
    const std::string folder = m_Folder / "presets";
    ASSERT_EQ(0, mkdir(folder.c_str(), 0755));
    Write("presets/Warm.xml", "x");
    ASSERT_TRUE(Create(WriteSkin("width='200' height='120'",
                                 "<STRING id='preset'/>"
                                 "<FILE_SELECT_MENU id='files' name='Presets' directories='" + folder +
                                     "' file_name_string_id='preset'/>"
                                 "<ROW><INVISIBLE_ACTION_BUTTON action_id='files.Popup' width='40' height='30'/>"
                                 "<PARAM_TEXT param_id='files.selected_file_index' width='20'/></ROW>")));
    Pump(0.1);
    Zolva::DataModel::GUIWidgets::CGUIInvisibleActionButton* button = nullptr;
    for (Zolva::GUI::ILightWidget* widget : m_Window.GetSkinData().GetLightWidgets())
        if (auto* found = dynamic_cast<Zolva::DataModel::GUIWidgets::CGUIInvisibleActionButton*>(widget))
            button = found;
    ASSERT_NE(nullptr, button);
    const Zolva::Core::C2DPoint origin = button->GetAbsolutePosition();

    const long choice = 0;
    CocoaStandInQueueMenuChoice(&choice, 1);
    Mouse(NSMouseMoved, origin.GetX() + 10, origin.GetY() + 10);
    Mouse(NSLeftMouseDown, origin.GetX() + 10, origin.GetY() + 10);
    Mouse(NSLeftMouseUp, origin.GetX() + 10, origin.GetY() + 10);
    Pump(0.05);
    // One answer was queued, so zero pending means the menu took it during the pump.
    EXPECT_EQ(0ul, CocoaStandInPendingAnswers()) << "the menu was tracked";
    auto* preset = Object<Zolva::DataModel::Objects::IConstCaptureString>("preset");
    ASSERT_NE(nullptr, preset);
    // The string is expected to hold the file's name without its extension.
    EXPECT_STREQ("Warm", preset->GetValue());
    auto* selection = Object<Zolva::DataModel::Objects::IConstCaptureParam>("files.selected_file_index");
    ASSERT_NE(nullptr, selection);
    EXPECT_EQ(0.0, selection->GetValue());
}

} // namespace
