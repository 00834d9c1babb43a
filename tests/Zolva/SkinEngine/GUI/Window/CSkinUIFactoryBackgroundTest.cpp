/*
 * Checks what size a skin window's root takes when its background is an image, and how that image
 * is drawn. The picture comes from the skin code too: a one-colour skin is shown in a window of
 * its own and saved as a PNG, which the tested skins then name as their background. Each attribute
 * set is loaded with a windowless and with a native root, and both must give the same size, draw
 * mode and pixels.
 */
#include "Zolva/SkinEngine/GUI/Window/SkinWindowTestSupport.h"

#include "Zolva/Graphics/Drawers/CImageGraphics.h"
#include "Zolva/GUI/LightWidgets/CLightWidgetAdapter.h"
#include "Zolva/GUI/LightWidgets/ILightWidget.h"
#include "Zolva/GUI/Widgets/CIsolationWidget.h"
#include "Zolva/GUI/Support/TestViews.h"

namespace {

using namespace SkinWindowTest;
using Zolva::Core::C2DSize;

class CSkinUIFactoryBackgroundTest : public SkinWindowFixture
{
protected:
    // A 10 x 6 picture of one colour: the snapshot of a borderless window of that size showing a skin of it.
    std::string MakePicture(const char* colour)
    {
        const std::string skin = WriteSkin(std::string("background_color='") + colour + "' width='10' height='6'",
                                           "", "painter.xml");
        const std::string path = m_Folder / "picture.png";
        const id window = TestViews::NewWindow(NSMakeRect(0, 0, 10, 6), NSBorderlessWindowMask);
        {
            // The inner block ends the lives of root and painter before the window closes, since
            // root sits on that window's content view.
            Zolva::GUI::CIsolationWidget root;
            root.SetSize(C2DSize(10, 6));
            EXPECT_TRUE(root.Create(static_cast<NSView*>(ObjCSend(window, "contentView"))));
            CGUISkinWindow painter;
            painter.SetShowReport(false);
            EXPECT_TRUE(painter.CreateWithSkin(root, skin.c_str(), true));
            ObjCSend<void>(window, "display");
            EXPECT_TRUE(CocoaStandInSaveWindowPNG(window, path.c_str()));
            // The painter goes first because it was created inside root.
            painter.Destroy();
            root.Destroy();
        }
        ObjCSend<void>(window, "close");
        return path;
    }
    // The root's background drawer: the window's own with a native root, else the windowless root's.
    Zolva::Graphics::CImageGraphics* ImageDrawer()
    {
        const auto& adapters = m_Window.GetSkinData().GetSystemWidgets();
        if (adapters.empty())
            return dynamic_cast<Zolva::Graphics::CImageGraphics*>(m_Window.GetGraphics());
        // The first adapter holds the windowless root. A failed cast gives null, which the
        // caller's ASSERT_NE turns into a test failure.
        auto* adapter = dynamic_cast<Zolva::GUI::CLightWidgetAdapter*>(adapters.front());
        if (!adapter || !adapter->GetRootWidget())
            return nullptr;
        return dynamic_cast<Zolva::Graphics::CImageGraphics*>(adapter->GetRootWidget()->GetGraphics());
    }
};

TEST_F(CSkinUIFactoryBackgroundTest, ABackgroundImageSizesTheRootUnlessItRepeatsOrASizeIsGiven)
{
    const std::string picture = MakePicture("#C08040");
    const struct
    {
        const char* name;
        std::string attributes;
        C2DSize windowBefore;
        C2DSize size;
        Zolva::Graphics::EImageDrawMode mode;
    } cases[] = {
        {"normal", "", C2DSize(), C2DSize(10, 6), Zolva::Graphics::ImageDrawModeNormal},
        {"stretched", "stretch='true'", C2DSize(), C2DSize(10, 6), Zolva::Graphics::ImageDrawModeStretch},
        // Repeating: the size comes from the content, here none.
        {"repeated", "repeat='true'", C2DSize(), C2DSize(20, 20), Zolva::Graphics::ImageDrawModeRepeat},
        {"repeated and stretched", "repeat='true' stretch='true'", C2DSize(), C2DSize(20, 20),
         Zolva::Graphics::ImageDrawModeStretch},
        // A width alone: the height is the window's current one, not the image's.
        {"width alone", "width='30'", C2DSize(50, 40), C2DSize(30, 40), Zolva::Graphics::ImageDrawModeNormal},
        {"stretched to a size", "stretch='true' width='24' height='14'", C2DSize(), C2DSize(24, 14),
         Zolva::Graphics::ImageDrawModeStretch},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The size before the load matters when a width stands alone: from 50 x 40, width='30'
        // must give 30 x 40, where the image's own height would give 30 x 6.
        m_Window.SetSize(c.windowBefore);
        // The leading space keeps this attribute apart from c.attributes, to which it is appended
        // directly.
        for (const char* root : {"", " light_mode='false'"})
        {
            SCOPED_TRACE(*root ? "native root" : "windowless root");
            ASSERT_TRUE(Create(WriteSkin("background_image='" + picture + "' " + c.attributes + root)));
            EXPECT_EQ(c.size, m_Window.GetSize());
            Zolva::Graphics::CImageGraphics* drawer = ImageDrawer();
            ASSERT_NE(nullptr, drawer);
            EXPECT_EQ(c.mode, drawer->GetDrawMode());
            // The image keeps its own size even where the root is larger, as with 24 x 14.
            EXPECT_EQ(C2DSize(10, 6), drawer->GetImageSize());
            EXPECT_EQ(Opaque(0xC08040), Pixel(0, 0));
            EXPECT_EQ(Opaque(0xC08040), Pixel(9, 5));
            if (c.mode == Zolva::Graphics::ImageDrawModeStretch)
            {
                // A stretched image must reach the root's far corner: for 24 x 14 that is pixel
                // (23, 13), well outside the picture's own 10 x 6.
                EXPECT_EQ(Opaque(0xC08040), Pixel(c.size.GetWidth() - 1, c.size.GetHeight() - 1));
            }
            m_Window.Destroy();
            // The load changed the window's size, so it is put back for the second root kind.
            m_Window.SetSize(c.windowBefore);
        }
    }
}

} // namespace
