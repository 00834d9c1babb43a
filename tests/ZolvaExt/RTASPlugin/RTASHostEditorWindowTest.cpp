// The plug-in view as the host driver shows it: the host's editor window (a Carbon document window) with the
// editor's window over it, saved as one PNG.

#include "ZolvaExt/RTASPlugin/Support/AdapterHostTest.h"
#include "ZolvaExt/RTASPlugin/Support/TestEditor.h"

#include "Support/PngPixels.h"
#include "Support/TemporaryFolder.h"

#include "RTASHost/CEditorWindow.h"

#include <CarbonStandIn/Windows.h>
#include <CocoaStandIn/Windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace ZolvaTest;
using Zolva::Core::C2DSize;

const unsigned kEditorColour = 0x3366CC;
// The colour of kEditorColour with a full alpha byte in front (0xFF000000 | 0x3366CC), the form in
// which the saved picture's pixels are compared.
const uint32_t kEditorPixel = 0xFF3366CCu;
const uint32_t kWhite = 0xFFFFFFFFu;

class RTASHostEditorWindowTest : public CAdapterHostTest
{
protected:
    void SetUp() override { CocoaStandInSetMainScreenSize(1440, 900); }

    TemporaryFolder m_Folder;
};

TEST_F(RTASHostEditorWindowTest, TheSavedWindowShowsTheEditorAtTheContentsTopLeft)
{
    // Must be set before AddInstance: the editor factory is read from the setup, and the fixture's
    // first AddInstance also creates the host.
    TestProductSetup().editor = [] { return new CTestEditor(C2DSize(300, 200), kEditorColour); };
    RTASHost::CInstance& instance = AddInstance();
    RTASHost::CEditorWindow window;
    ASSERT_TRUE(window.Open(instance, 120, 80, "Orvy EQ")) << window.GetError();
    Rect bounds;
    GetWindowBounds(window.GetWindow(), kWindowContentRgn, &bounds);
    // Open takes left, then top; the content has the editor's size, so bottom is 80 + 200 = 280
    // and right is 120 + 300 = 420.
    EXPECT_EQ(80, bounds.top);
    EXPECT_EQ(120, bounds.left);
    EXPECT_EQ(280, bounds.bottom);
    EXPECT_EQ(420, bounds.right);

    // The host window grows beyond the editor: the rest of it stays the host's white.
    SizeWindow(window.GetWindow(), 340, 230, true);
    window.Pump(0.01);
    const std::string path = m_Folder.Path() + "/editor.png";
    ASSERT_TRUE(window.SavePNG(path)) << window.GetError();
    int width = 0, height = 0;
    const std::vector<uint32_t> pixels = ReadPixels(path, &width, &height);
    // Fatal checks, because the pixel index below relies on both sizes and would run past the
    // vector for a smaller picture.
    ASSERT_EQ(340, width);
    ASSERT_EQ(230, height);
    // The editor covers x 0 to 299 and y 0 to 199, so (299, 199) is its last pixel, while (300, 0)
    // and (0, 200) are the first ones outside it.
    const struct
    {
        int x, y;
        uint32_t expected;
    } kCases[] = {{0, 0, kEditorPixel},   {299, 0, kEditorPixel}, {0, 199, kEditorPixel}, {299, 199, kEditorPixel},
                  {150, 100, kEditorPixel}, {300, 0, kWhite},     {0, 200, kWhite},       {339, 229, kWhite}};
    for (const auto& c : kCases)
        EXPECT_EQ(c.expected, pixels[size_t(c.y) * size_t(width) + size_t(c.x)]) << "at " << c.x << ", " << c.y;

    window.Close();
    EXPECT_FALSE(window.IsOpen());
    EXPECT_FALSE(window.SavePNG(path));
}

TEST_F(RTASHostEditorWindowTest, APlugInWithoutEditorOpensNoWindow)
{
    // The fixture's fresh setup has an empty editor function, so CreatePluginGUI answers null.
    RTASHost::CInstance& instance = AddInstance();
    // Counted after the instance exists, so the comparison at the end covers only what the refused
    // Open leaves behind.
    const long windows = CarbonStandInWindowCount();
    RTASHost::CEditorWindow window;
    EXPECT_FALSE(window.Open(instance, 120, 80, "Orvy EQ"));
    EXPECT_EQ("the plug-in has no editor view", window.GetError());
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(windows, CarbonStandInWindowCount());
}

} // namespace
