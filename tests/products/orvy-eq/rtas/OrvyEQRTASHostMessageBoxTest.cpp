// The message boxes of an edition's editor as rtas-host answers them: each box the driver answers is printed with
// its title and text, so that a user of the driver sees why the editor shows the skin it shows.

#include "Support/HostProgram.h"
#include "Support/PngPixels.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using ZolvaTest::Quote;

std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// A state naming a skin outside the skins folders asks the user first; the driver answers the box with no button,
// so the skin is refused and the editor shows the global skin (the factory skin, 980 x 470 pixels), and the box's
// title and text are printed on one line, the skin's path with them.
TEST(OrvyEQRTASHostMessageBoxes, ARefusedSkinsBoxIsPrintedWithItsTitleAndText)
{
    TemporaryFolder folder;
    const std::string bundle = Quote(std::string(ORVY_EQ_BUNDLES_DIR) + "/orvy-eq-mono.dpm");
    const ZolvaTest::SHostResult saved = ZolvaTest::RunHostProgram(
        RTAS_HOST_PROGRAM, bundle + " --save-preset " + Quote(folder / "plain.preset"));
    ASSERT_EQ(0, saved.m_Exit) << saved.m_Output;
    std::string preset = ReadText(folder / "plain.preset");
    const std::string global = "useDefault=\"1\"";
    const std::string::size_type at = preset.find(global);
    ASSERT_NE(std::string::npos, at) << preset;
    const std::string skin = folder / "My Skin.xml";
    preset.replace(at, global.size(), "useDefault=\"0\" skinFile=\"" + skin + "\"");
    std::ofstream(folder / "skin.preset", std::ios::binary) << preset;
    std::ofstream(skin) << "<Skin></Skin>";

    const ZolvaTest::SHostResult result = ZolvaTest::RunHostProgram(
        RTAS_HOST_PROGRAM,
        bundle + " --load-preset " + Quote(folder / "skin.preset") + " --editor-png " + Quote(folder / "editor.png"));
    ASSERT_EQ(0, result.m_Exit) << result.m_Output;
    EXPECT_NE(std::string::npos,
              result.m_Output.find("rtas-host: message box \"Load a skin from outside the skins folders?\": This "
                                   "state uses a skin that is not in a skins folder. Skins can run scripts and load "
                                   "plug-ins: load it only if you trust it. " +
                                   skin + " (answered with no button)\n"))
        << result.m_Output;
    EXPECT_EQ(std::string::npos, result.m_Output.find("runModalForWindow")) << result.m_Output;
    int width = 0;
    int height = 0;
    ZolvaTest::ReadPixels(folder / "editor.png", &width, &height);
    EXPECT_EQ(980, width);
    EXPECT_EQ(470, height);
}

} // namespace
