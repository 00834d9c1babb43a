// Parameter controls in a loaded skin window: a knob's film strip follows its parameter on the screen and a drag
// of its pixel range covers the whole range, a momentary switch holds its parameter while pressed, and an XY pad
// follows the pointer over it.

#include "Zolva/SkinEngine/GUI/Window/SkinWindowTestSupport.h"

#include "Zolva/Widgets/Invisible/CGUIInvisibleParamToggleSwitch.h"
#include "Zolva/Widgets/Knobs/CGUIImageParamKnob.h"
#include "Zolva/Widgets/Pads/CGUIParamMouseCoordinates.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/Graphics/Support/PngFixtures.h"
#include "Zolva/GUI/LightWidgets/ILightWidget.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"
#include "Zolva/SkinEngine/Objects/TGetModelObject.h"

namespace {

using namespace SkinWindowTest;
using Zolva::Core::C2DPoint;
using Zolva::Core::C2DSize;

class ControlElementsWindowTest : public SkinWindowFixture
{
protected:
    // The frame takes the keys and the pointer.
    void SetUp() override
    {
        SkinWindowFixture::SetUp();
        ObjCSend<void>(m_Frame.GetNativeHandle(), "makeKeyWindow");
    }
    Zolva::DataModel::Objects::ICaptureParam* Param(const char* id)
    {
        return Zolva::AppEngine::TGetModelObject<Zolva::DataModel::Objects::ICaptureParam>(
            m_Window.GetSkinUI().GetSkinModel().GetAllObjects(), id, false);
    }
    // The first widget of the skin of that class.
    template <class W>
    W* Find()
    {
        for (Zolva::GUI::ILightWidget* widget : m_Window.GetSkinData().GetLightWidgets())
            if (W* found = dynamic_cast<W*>(widget))
                return found;
        return nullptr;
    }
    // A vertical film strip of frames of 20 x 20, frame i the grey 40 x i + 20.
    std::string Strip(const std::string& name, int frames)
    {
        std::vector<unsigned char> samples;
        for (int y = 0; y < 20 * frames; ++y)
            for (int x = 0; x < 20; ++x)
            {
                const unsigned char level = (unsigned char)(40 * (y / 20) + 20);
                samples.insert(samples.end(), {level, level, level});
            }
        const std::string path = m_Folder / name;
        EXPECT_TRUE(GraphicsTest::WritePng(path, 20, 20 * frames, PNG_COLOR_TYPE_RGB, 8, samples));
        return path;
    }
    static std::uint32_t Grey(int frame)
    {
        const std::uint32_t level = std::uint32_t(40 * frame + 20);
        return Opaque((level << 16) | (level << 8) | level);
    }
    // A mouse event at a point of the content area (from its top left; the window's base coordinates run up from
    // the bottom of the content view, which the title bar leaves lower than the frame).
    void Mouse(unsigned long type, int x, int y, unsigned long flags = 0)
    {
        const NSRect content = ObjCSend<NSRect>(ObjCSend(m_Frame.GetNativeHandle(), "contentView"), "frame");
        CocoaStandInPostEvent(CocoaStandInMouseEvent(type, m_Frame.GetNativeHandle(),
                                                     NSMakePoint(x, content.size.height - 1 - y), flags, 1));
    }
    // A skin of one momentary switch of 40 x height on the parameter "hold" (0 to 1); both found.
    bool LoadHoldSwitch(int height, Zolva::DataModel::Objects::ICaptureParam*& hold,
                        Zolva::DataModel::GUIWidgets::CGUIInvisibleParamToggleSwitch*& toggle)
    {
        if (!Create(WriteSkin("width='200' height='120'",
                              "<PARAM id='hold' max='1'/><ROW><INVISIBLE_PARAM_TOGGLE_SWITCH id='t' param_id='hold' "
                              "width='40' height='" + std::to_string(height) + "'/></ROW>")))
            return false;
        Pump(0.1);
        hold = Param("hold");
        toggle = Find<Zolva::DataModel::GUIWidgets::CGUIInvisibleParamToggleSwitch>();
        return hold && toggle;
    }
    static C2DPoint At(Zolva::GUI::ILightWidget& widget, int x, int y)
    {
        const C2DPoint origin = widget.GetAbsolutePosition();
        return C2DPoint(origin.GetX() + x, origin.GetY() + y);
    }
};

TEST_F(ControlElementsWindowTest, AKnobShowsTheFrameOfItsValueAndADragOfSixtyPixelsCoversTheRange)
{
    // The same strip for every look, found beside the normal one.
    const std::string strip = Strip("knob.png", 4);
    for (const char* look : {"knob_hover.png", "knob_focus.png", "knob_pushed.png"})
        Strip(look, 4);
    ASSERT_TRUE(Create(WriteSkin("width='200' height='120' background_color='#000000'",
                                 "<PARAM id='gain' max='1'/><COLUMN><IMAGE_PARAM_KNOB param_id='gain' "
                                 "images_count='4' image='" + strip + "'/></COLUMN>")));
    Pump(0.1);
    Zolva::DataModel::Objects::ICaptureParam* gain = Param("gain");
    ASSERT_NE(nullptr, gain);
    auto* knob = Find<Zolva::DataModel::GUIWidgets::CGUIImageParamKnob>();
    ASSERT_NE(nullptr, knob);
    EXPECT_EQ(C2DSize(20, 20), knob->GetSize());
    const C2DPoint centre = At(*knob, 10, 10);
    EXPECT_EQ(Grey(0), Pixel(centre.GetX(), centre.GetY()));
    gain->SetValue(1.0);
    Pump(0.05);
    EXPECT_EQ(Grey(3), Pixel(centre.GetX(), centre.GetY()));

    // Sixty pixels down take the knob from the end of its range to the start.
    knob->GetParamControl().SetPositionsCount(-1);
    Mouse(NSMouseMoved, centre.GetX(), centre.GetY());
    Mouse(NSLeftMouseDown, centre.GetX(), centre.GetY());
    Mouse(NSLeftMouseDragged, centre.GetX(), centre.GetY() + 30);
    EXPECT_NEAR(0.5, gain->GetValue(), 1e-9);
    Mouse(NSLeftMouseDragged, centre.GetX(), centre.GetY() + 60);
    Mouse(NSLeftMouseUp, centre.GetX(), centre.GetY() + 60);
    EXPECT_NEAR(0.0, gain->GetValue(), 1e-9);
    Pump(0.05);
    EXPECT_EQ(Grey(0), Pixel(centre.GetX(), centre.GetY()));
}

TEST_F(ControlElementsWindowTest, AMomentarySwitchHoldsItsParameterOnlyWhilePressed)
{
    Zolva::DataModel::Objects::ICaptureParam* hold = nullptr;
    Zolva::DataModel::GUIWidgets::CGUIInvisibleParamToggleSwitch* toggle = nullptr;
    ASSERT_TRUE(LoadHoldSwitch(30, hold, toggle));
    EXPECT_EQ(40, toggle->GetSize().GetWidth());
    EXPECT_EQ(30, toggle->GetSize().GetHeight());
    const C2DPoint inside = At(*toggle, 20, toggle->GetSize().GetHeight() / 2);
    Mouse(NSMouseMoved, inside.GetX(), inside.GetY());
    Mouse(NSLeftMouseDown, inside.GetX(), inside.GetY());
    EXPECT_EQ(1.0, hold->GetValue());
    EXPECT_TRUE(toggle->GetPushableState().IsPushed());
    Mouse(NSLeftMouseUp, inside.GetX(), inside.GetY());
    EXPECT_EQ(0.0, hold->GetValue());
    EXPECT_FALSE(toggle->GetPushableState().IsPushed());
}

TEST_F(ControlElementsWindowTest, AButtonReactsOnItsLeftColumnAndTopRowAndNotPastItsSize)
{
    Zolva::DataModel::Objects::ICaptureParam* hold = nullptr;
    Zolva::DataModel::GUIWidgets::CGUIInvisibleParamToggleSwitch* button = nullptr;
    ASSERT_TRUE(LoadHoldSwitch(20, hold, button));
    // Columns 26 to 65 and rows 70 to 89 of the window.
    const C2DPoint absolute = button->GetAbsolutePosition();
    const C2DPoint position = button->GetPosition();
    button->SetPosition(C2DPoint(position.GetX() + 26 - absolute.GetX(), position.GetY() + 70 - absolute.GetY()));
    ASSERT_EQ(C2DPoint(26, 70), button->GetAbsolutePosition());
    ASSERT_EQ(C2DSize(40, 20), button->GetSize());
    const struct
    {
        int x, y;
        bool reacts;
    } cases[] = {{26, 80, true},  {65, 80, true},  {45, 70, true},   {45, 89, true},   {26, 70, true},
                 {65, 89, true},  {66, 80, false}, {45, 90, false},  {25, 80, false},  {45, 69, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        Mouse(NSMouseMoved, 150, 110);
        Mouse(NSMouseMoved, c.x, c.y);
        Mouse(NSLeftMouseDown, c.x, c.y);
        EXPECT_EQ(c.reacts ? 1.0 : 0.0, hold->GetValue());
        Mouse(NSLeftMouseUp, c.x, c.y);
        EXPECT_EQ(0.0, hold->GetValue());
    }
}

TEST_F(ControlElementsWindowTest, AnXYPadOf101By11FollowsThePointerFromColumnAndRow)
{
    ASSERT_TRUE(Create(WriteSkin("width='200' height='120'",
                                 "<PARAM id='x' max='1'/><PARAM id='y' max='1'/><COLUMN margin='20'><XY_PARAM_PAD "
                                 "x_param_id='x' y_param_id='y' width='101' height='11'/></COLUMN>")));
    Pump(0.1);
    auto* pad = Find<Zolva::DataModel::GUIWidgets::CGUIParamMouseCoordinates>();
    ASSERT_NE(nullptr, pad);
    ASSERT_EQ(C2DSize(101, 11), pad->GetSize());
    const C2DPoint entry = At(*pad, 10, 5);
    Mouse(NSMouseMoved, entry.GetX() + 150, entry.GetY() + 60);
    Mouse(NSMouseMoved, entry.GetX(), entry.GetY());
    EXPECT_DOUBLE_EQ(0.1, Param("x")->GetValue()) << "the entry sets them too";
    EXPECT_DOUBLE_EQ(0.5, Param("y")->GetValue());
    const C2DPoint second = At(*pad, 50, 1);
    Mouse(NSMouseMoved, second.GetX(), second.GetY());
    EXPECT_DOUBLE_EQ(0.5, Param("x")->GetValue());
    EXPECT_DOUBLE_EQ(0.9, Param("y")->GetValue());
    const C2DPoint bottomRight = At(*pad, 100, 10);
    Mouse(NSMouseMoved, bottomRight.GetX(), bottomRight.GetY());
    EXPECT_DOUBLE_EQ(1.0, Param("x")->GetValue());
    EXPECT_DOUBLE_EQ(0.0, Param("y")->GetValue());
    // The pad's top row and left column are the pad's: the pointer reaches both ends of each range there.
    const C2DPoint top = At(*pad, 50, 0);
    Mouse(NSMouseMoved, top.GetX(), top.GetY());
    EXPECT_DOUBLE_EQ(0.5, Param("x")->GetValue());
    EXPECT_DOUBLE_EQ(1.0, Param("y")->GetValue());
    const C2DPoint left = At(*pad, 0, 10);
    Mouse(NSMouseMoved, left.GetX(), left.GetY());
    EXPECT_DOUBLE_EQ(0.0, Param("x")->GetValue());
    EXPECT_DOUBLE_EQ(0.0, Param("y")->GetValue());
}

} // namespace
