// Hostile skins opened by a skin window as the editor opens them: each is a small file (or a few) written here, and
// each must end within a few seconds and bounded memory with its message in the parsing report, the load refused,
// and the window able to load a good skin afterwards.

#include "Zolva/SkinEngine/GUI/Window/SkinWindowTestSupport.h"

#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/Graphics/Support/PngFixtures.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"
#include "Zolva/SkinEngine/Objects/TGetModelObject.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <string>

namespace {

using namespace SkinWindowTest;

class HostileSkinsWindowTest : public SkinWindowFixture
{
protected:
    Zolva::DataModel::Objects::ICaptureParam* Param(const char* id)
    {
        return Zolva::AppEngine::TGetModelObject<Zolva::DataModel::Objects::ICaptureParam>(
            m_Window.GetSkinUI().GetSkinModel().GetAllObjects(), id, false);
    }
};

// The largest resident size of the process so far, in MiB.
long PeakResidentMiB()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

std::string Repeat(const std::string& text, int count)
{
    std::string result;
    result.reserve(text.size() * static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

// A VARIABLE of 1,024 characters doubled 21 times: 2 GiB at the end, unless substitution stops at 16 MiB.
std::string DoublingVariables()
{
    std::string text = "<VARIABLE id='v0' value='" + std::string(1024, 'x') + "'/>";
    for (int i = 1; i <= 21; ++i)
        text += "<VARIABLE id='v" + std::to_string(i) + "' value='$v" + std::to_string(i - 1) + "$$v" +
                std::to_string(i - 1) + "$'/>";
    return text + "<PARAM id='big' min='0' max='1' default='0' label='$v21$'/>";
}

// D1 based on D0, ..., D100000 based on D99999, then one D100000.
std::string DefinitionChain()
{
    std::string text = "<DEFINE>";
    for (int i = 1; i <= 100000; ++i)
        text += "<D" + std::to_string(i) + " base_type='D" + std::to_string(i - 1) + "'/>";
    return text + "</DEFINE><D100000/>";
}

} // namespace

TEST_F(HostileSkinsWindowTest, EachEndsQuicklyWithItsMessageAndTheWindowLoadsAGoodSkinAfterwards)
{
    const std::string good =
        WriteSkin("", "<PARAM id='gain' min='0' max='1' default='0.25' persistent='true'/>", "good.xml");
    ASSERT_EQ(0, mkfifo((m_Folder / "fifo.xml").c_str(), 0600));
    ASSERT_TRUE(GraphicsTest::WriteBlankPng(m_Folder / "big.png", 8000, 8000));
    // Twenty files of a few bytes, each including the next one twice: a million reads.
    for (int i = 0; i < 20; ++i)
    {
        const std::string next = "<INCLUDE file='f" + std::to_string(i + 1) + ".xml'/>";
        Write("f" + std::to_string(i) + ".xml", "<F>" + next + next + "</F>");
    }
    Write("f20.xml", "<F/>");

    const struct
    {
        const char* name;
        std::function<std::string()> content;
        const char* message;
    } cases[] = {
        {"a variable doubled past 16 MiB", DoublingVariables,
         "'VARIABLE': attribute 'value' would grow past 16 MiB by substituting variables; it is left as written"},
        {"definitions chained 100,000 deep", DefinitionChain,
         "D100000: definitions chained more than 256 deep; the element is ignored"},
        {"templates calling each other twice",
         [] { return "<TEMPLATE id='A'><B/></TEMPLATE><TEMPLATE id='B'><A/><A/></TEMPLATE><A/>"; },
         "more than 250000 elements read, replayed or defined in one parse; the parse stops"},
        {"includes of includes", [] { return "<INCLUDE file='f0.xml'/>"; },
         "more than 4096 files read in one parse; the parse stops"},
        {"a huge REPEAT", [] { return "<REPEAT count='2147483647'><X/></REPEAT>"; },
         "more than 250000 elements read, replayed or defined in one parse; the parse stops"},
        {"elements nested 100,000 deep", [] { return Repeat("<N>", 100000) + Repeat("</N>", 100000); },
         "skin.xml, line 1: elements nested more than 1024 deep; the parse stops"},
        {"an include of a FIFO without a writer", [] { return "<INCLUDE file='fifo.xml'/>"; },
         "fifo.xml: cannot be read: not a regular file"},
        {"a PNG of 8000 x 8000 pixels in a small file", [] { return "<IMAGE image='big.png'/>"; },
         "big.png' is refused: a picture of 8000 x 8000 pixels, more than 16777216"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = WriteSkin("", c.content(), "skin.xml");
        struct stat status;
        ASSERT_EQ(0, stat(path.c_str(), &status));
        EXPECT_LT(status.st_size, 4 << 20);

        const long peak = PeakResidentMiB();
        const auto start = std::chrono::steady_clock::now();
        m_Window.SetShowReport(true);
        SReportBox box;
        AnswerReportBox(box);
        EXPECT_FALSE(Create(path));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 120.0) << "a generous bound for the sanitizer build under load";
        RecordProperty(std::string("seconds: ") + c.name, std::to_string(seconds));
        EXPECT_LT(PeakResidentMiB() - peak, 1024) << "MiB more at the peak";
        EXPECT_TRUE(box.m_Shown);
        EXPECT_EQ("Skin Parsing Error", box.m_Title);
        EXPECT_NE(std::string::npos, box.m_Text.find(c.message)) << box.m_Text.substr(0, 2000);
        EXPECT_EQ(nullptr, m_Window.GetNativeHandle());
        m_Window.SetShowReport(false);
        m_Window.Destroy();

        // The same window goes on loading a good skin.
        ASSERT_TRUE(Create(good));
        EXPECT_NE(nullptr, Param("gain"));
        m_Window.Destroy();
    }
}
