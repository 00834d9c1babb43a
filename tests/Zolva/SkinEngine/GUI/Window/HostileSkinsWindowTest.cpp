// Hostile skins opened by a skin window as the editor opens them: each row is a small file (or a few) written here,
// and each must end within its time and peak memory, either refused with its message in the parsing report or
// loaded and drawn, and the window must load a good skin afterwards. Every row's time and peak are recorded as test
// properties ("seconds: <row>", "MiB: <row>"); the bounds hold in the sanitizer build on a loaded machine and fail
// far below what the unbounded skins took.

#include "Zolva/SkinEngine/GUI/Window/SkinWindowTestSupport.h"

#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/Graphics/Support/PngFixtures.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"
#include "Zolva/SkinEngine/Objects/TGetModelObject.h"
#include "Support/PeakMemory.h"
#include "Support/Sanitizers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>

namespace {

using namespace SkinWindowTest;

// One hostile skin: what it is made of, and either the message that refuses it or null for a skin that loads and
// is drawn without an Error (with the warning, when given, in its report); bounds on its time and on the peak of
// resident memory it adds in the optimised build, well below what the unbounded skins took there. The sanitizer
// build runs several times slower and keeps freed memory in quarantine: its bounds are kSanitizerTime and
// kSanitizerMemory times as large, and where a row lowers the skin's budgets it does so in that build only.
struct SHostileRow
{
    const char* name;
    // Writes the files the skin names into the folder.
    std::function<void(const std::string& folder)> prepare;
    std::string attributes;
    std::function<std::string()> content;
    const char* message;
    double seconds;
    long mebibytes;
    const char* warning = nullptr;
    // Lowers the window's budgets before the load (sanitizer build only).
    std::function<void(Zolva::AppEngine::CSkinUIFactory&)> lower = nullptr;
};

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

// count IMAGE elements in one LAYER_STACK, the i-th naming the picture name(i).
std::string StackedImages(int count, const std::function<std::string(int)>& name)
{
    std::string text = "<LAYER_STACK>";
    for (int i = 0; i < count; ++i)
        text += "<IMAGE image='" + name(i) + "'/>";
    return text + "</LAYER_STACK>";
}

// A TEXT element of the attributes whose value is the piece repeated up to about the bytes.
std::string LongText(const std::string& attributes, const std::string& piece, size_t bytes)
{
    return "<TEXT " + attributes + " value='" + Repeat(piece, static_cast<int>(bytes / piece.size())) + "'/>";
}

const size_t k16MiB = size_t(16) << 20;


// Blank PNG files of the size, named <prefix><i>.png.
std::function<void(const std::string&)> Pictures(const std::string& prefix, int count, int width, int height)
{
    return [=](const std::string& folder) {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(
                GraphicsTest::WriteBlankPng(folder + "/" + prefix + std::to_string(i) + ".png", width, height));
    };
}

void Nothing(const std::string&) {}

// count names of one 100 x 100 PNG file whose image data runs on with 4 GiB of compressed zeros (about 4 MB on
// disk): runaway<i>.png, all links to the first, so that each is a picture of its own to the skin.
std::function<void(const std::string&)> RunawayPictures(int count)
{
    return [=](const std::string& folder) {
        const std::string first = folder + "/runaway0.png";
        ASSERT_TRUE(GraphicsTest::WriteRunawayPng(first, 100, 100, 200, 4ULL << 30));
        for (int i = 1; i < count; ++i)
            ASSERT_EQ(0, link(first.c_str(), (folder + "/runaway" + std::to_string(i) + ".png").c_str()));
    };
}

// count elements of the text in one LAYER_STACK.
std::string Stacked(const std::string& element, int count)
{
    return "<LAYER_STACK>" + Repeat(element, count) + "</LAYER_STACK>";
}

// The widgets' and views' buffers: a quarter of the pixel budget in the sanitizer build.
void QuarterPixels(Zolva::AppEngine::CSkinUIFactory& loader)
{
    loader.GetPictureBudget().SetMaxPixels(Zolva::AppEngine::CSkinPictureBudget::kMaxPixels / 4);
}

// The laid-out text: 256 KiB in the sanitizer build.
void QuarterMiBOfText(Zolva::AppEngine::CSkinUIFactory& loader)
{
    loader.GetTextBudget().SetMaxBytes(256 << 10);
}

// Twenty files of a few bytes, each including the next one twice: a million reads.
void IncludeChain(const std::string& folder)
{
    for (int i = 0; i < 20; ++i)
    {
        const std::string next = "<INCLUDE file='f" + std::to_string(i + 1) + ".xml'/>";
        std::ofstream(folder + "/f" + std::to_string(i) + ".xml") << "<F>" + next + next + "</F>";
    }
    std::ofstream(folder + "/f20.xml") << "<F/>";
}

void Fifo(const std::string& folder)
{
    ASSERT_EQ(0, mkfifo((folder + "/fifo.xml").c_str(), 0600));
}

const double kSanitizerTime = ZOLVA_TEST_ADDRESS_SANITIZER ? 5.0 : 1.0;
const long kSanitizerMemory = ZOLVA_TEST_ADDRESS_SANITIZER ? 2 : 1;

// The four pictures before it fill the budget.
const char kBudget[] = "/p4.png' is refused: the skin's pictures would hold more than 67108864 decoded pixels";

const SHostileRow kRows[] = {
    {"VariableDoubledPast16MiB", Nothing, "", DoublingVariables,
     "'VARIABLE': attribute 'value' would grow past 16 MiB by substituting variables; it is left as written", 15, 384},
    {"DefinitionsChained100000Deep", Nothing, "", DefinitionChain,
     "D100000: definitions chained more than 256 deep; the element is ignored", 15, 256},
    {"TemplatesCallingEachOtherTwice", Nothing, "",
     [] { return "<TEMPLATE id='A'><B/></TEMPLATE><TEMPLATE id='B'><A/><A/></TEMPLATE><A/>"; },
     "'A': template calls and repetitions nested more than 128 deep; not replayed", 15, 256},
    {"IncludesOfIncludes", IncludeChain, "", [] { return "<INCLUDE file='f0.xml'/>"; },
     "more than 4096 files read in one parse; the parse stops", 15, 256},
    {"HugeRepeat", Nothing, "", [] { return "<REPEAT count='2147483647'><X/></REPEAT>"; },
     "more than 250000 elements read, replayed or defined in one parse; the parse stops", 15, 256},
    {"Elements100000Deep", Nothing, "", [] { return Repeat("<N>", 100000) + Repeat("</N>", 100000); },
     "skin.xml, line 1: elements nested more than 1024 deep; the parse stops", 15, 256},
    {"IncludeOfAFifoWithoutWriter", Fifo, "", [] { return "<INCLUDE file='fifo.xml'/>"; },
     "fifo.xml: cannot be read: not a regular file", 2, 64},
    {"Png8000x8000InASmallFile", Pictures("big", 1, 8000, 8000), "", [] { return "<IMAGE image='big0.png'/>"; },
     "big0.png' is refused: a picture of 8000 x 8000 pixels, more than 16777216", 2, 64},
    // Pictures: one budget of decoded pixels for the whole skin; the fifth of these is past it.
    {"DistinctPicturesPastTheSkinsBudget", Pictures("p", 60, 4096, 4096), "",
     [] { return StackedImages(60, [](int i) { return "p" + std::to_string(i) + ".png"; }); },
     kBudget, 8, 512},
    {"ManySmallPicturesWithinTheBudget", Pictures("s", 256, 128, 128), "",
     [] { return StackedImages(256, [](int i) { return "s" + std::to_string(i) + ".png"; }); }, nullptr, 3, 128},
    {"OnePictureNamed1000Times", Pictures("one", 1, 1024, 1024), "",
     [] { return StackedImages(1000, [](int) { return "one0.png"; }); }, nullptr, 5, 256},
    // Windows: bounded width, height and area.
    {"Window30000x30000", Nothing, "width='30000' height='30000'", [] { return ""; },
     "SKIN: the skin is refused: 'width' and 'height' ask for a window of 30000 x 30000 pixels, more than 16384 "
     "wide or high or 16777216 in all", 2, 64},
    {"Window65536x1", Nothing, "width='65536' height='1'", [] { return ""; },
     "ask for a window of 65536 x 1 pixels", 2, 64},
    {"NegativeWidth", Nothing, "width='-30000' height='100'", [] { return ""; },
     "'width' and 'height' ask for a negative width or height", 2, 64},
    {"WidthPastAnInt", Nothing, "width='99999999999' height='100'", [] { return ""; },
     "ask for a window of 2147483647 x 100 pixels", 2, 64},
    {"ContentLaidOut20000x20000", Nothing, "", [] { return "<TEXT value='x' width='20000' height='20000'/>"; },
     "SKIN: the skin is refused: its content makes a window of 20000 x 20000 pixels", 2, 64},
    {"BackgroundPicture32767Wide", Pictures("wide", 1, 32767, 512), "background_image='wide0.png'",
     [] { return ""; }, "its content makes a window of 32767 x 512 pixels", 3, 256},
    // Texts: laying out costs what can show.
    {"TextOf16MiB", Nothing, "", [] { return LongText("", "x", k16MiB); }, nullptr, 6, 384},
    {"ThreeTextsOf16MiB", Nothing, "", [] { return Repeat(LongText("", "x", k16MiB), 3); }, nullptr, 10, 640},
    {"TextOfAMillionLines", Nothing, "", [] { return LongText("multiline='true'", "a&#10;", 6000000); }, nullptr, 6, 384},
    {"LongTextInANarrowBoxWithWordWrap", Nothing, "",
     [] { return LongText("width='60' word_break='true' multiline='true'", "word ", k16MiB); }, nullptr, 6, 384},
    {"OneLongWordInANarrowBoxWithWordWrap", Nothing, "",
     [] { return LongText("width='60' word_break='true' multiline='true'", "x", k16MiB); }, nullptr, 6, 384},
    {"LongTextShortenedWithAnEllipsis", Nothing, "",
     [] { return LongText("width='60' fit_text='ellipsis'", "x", k16MiB); }, nullptr, 6, 384},
    // What widgets and views hold beside pictures: one pixel budget; past it they are drawn without buffers.
    {"FortyTranslucentWidgetsOf4096x4096InALayerStack", Nothing, "",
     [] { return Stacked("<WIDGET width='4096' height='4096' opacity='0.5'/>", 40); }, nullptr, 6, 768,
     "in buffers of their own beside its pictures: ", QuarterPixels},
    {"FortyStretchedPicturesOf4096x4096InALayerStack", Pictures("small", 1, 16, 16), "",
     [] { return Stacked("<IMAGE image='small0.png' stretch='true' width='4096' height='4096'/>", 40); }, nullptr, 6,
     768, "in buffers of their own beside its pictures: ", QuarterPixels},
    {"TenView3DsOf4096x4096InALayerStack", Nothing, "",
     [] { return Stacked("<VIEW_3D width='4096' height='4096'/>", 10); }, nullptr, 6, 768,
     "in buffers of their own beside its pictures: ", QuarterPixels},
    // Picture data that runs on is read up to the picture's end.
    {"PngWhoseDataRunsOn4GiB", RunawayPictures(1), "", [] { return "<IMAGE image='runaway0.png'/>"; }, nullptr, 3, 128,
     "runaway0.png': its data runs on past the end of the picture; reading stopped there"},
    {"TwentyPngsWhoseDataRunsOn4GiB", RunawayPictures(20), "",
     [] { return StackedImages(20, [](int i) { return "runaway" + std::to_string(i) + ".png"; }); }, nullptr, 5,
     128, "runaway19.png': its data runs on past the end of the picture"},
    // Texts: one budget of laid-out text for the whole skin.
    {"ThreeThousandTextsOf65000BytesThroughAVariableAndARepeat", Nothing, "",
     [] {
         return "<VARIABLE id='t' value='" + std::string(65000, 'x') +
                "'/><REPEAT count='3000'><TEXT value='$t$'/></REPEAT>";
     },
     "TEXT: the skin's texts would lay out more than ", 10, 640, nullptr, QuarterMiBOfText},
};

class HostileSkinsWindowTest : public SkinWindowFixture, public ::testing::WithParamInterface<SHostileRow>
{
protected:
    Zolva::DataModel::Objects::ICaptureParam* Param(const char* id)
    {
        return Zolva::AppEngine::TGetModelObject<Zolva::DataModel::Objects::ICaptureParam>(
            m_Window.GetSkinUI().GetSkinModel().GetAllObjects(), id, false);
    }
};

} // namespace

TEST_P(HostileSkinsWindowTest, EndsInItsBoundsRefusedWithItsMessageOrLoadedAndTheWindowLoadsAGoodSkinAfterwards)
{
    const SHostileRow& row = GetParam();
    const std::string good =
        WriteSkin("", "<PARAM id='gain' min='0' max='1' default='0.25' persistent='true'/>", "good.xml");
    row.prepare(m_Folder / "");
    ASSERT_FALSE(HasFatalFailure());
    const std::string path = WriteSkin(row.attributes, row.content(), "skin.xml");

    if (row.lower && ZOLVA_TEST_ADDRESS_SANITIZER)
        row.lower(m_Window.GetSkinLoader());
    m_Window.SetShowReport(true);
    SReportBox box;
    AnswerReportBox(box);
    const ZolvaTest::CPeakMemory peak;
    const auto start = std::chrono::steady_clock::now();
    const bool loaded = Create(path);
    if (loaded)
        Pixel(0, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long mebibytes = peak.GetPeakMiB();
    RecordProperty("seconds", std::to_string(seconds));
    RecordProperty("MiB", std::to_string(mebibytes));
    EXPECT_LT(seconds, row.seconds * kSanitizerTime);
    EXPECT_LT(mebibytes, row.mebibytes * kSanitizerMemory) << "MiB more at the peak";
    if (row.message)
    {
        EXPECT_FALSE(loaded);
        EXPECT_TRUE(box.m_Shown);
        EXPECT_EQ("Skin Parsing Error", box.m_Title);
        EXPECT_NE(std::string::npos, box.m_Text.find(row.message)) << box.m_Text.substr(0, 2000);
        EXPECT_EQ(nullptr, m_Window.GetNativeHandle());
        EXPECT_GE(m_Window.GetLoadFailure().Find(row.message), 0) << m_Window.GetLoadFailure().GetString();
    }
    else
    {
        EXPECT_TRUE(loaded) << box.m_Text.substr(0, 2000);
        EXPECT_TRUE(m_Window.GetLoadFailure().IsEmpty());
        if (row.warning)
        {
            EXPECT_EQ("Skin Parsing Warning", box.m_Title);
            EXPECT_NE(std::string::npos, box.m_Text.find(row.warning)) << box.m_Text.substr(0, 2000);
        }
    }
    m_Window.SetShowReport(false);
    const auto closing = std::chrono::steady_clock::now();
    m_Window.Destroy();
    const double closingSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - closing).count();
    RecordProperty("closing seconds", std::to_string(closingSeconds));
    EXPECT_LT(closingSeconds, 2 * kSanitizerTime);

    // The same window goes on loading a good skin.
    ASSERT_TRUE(Create(good));
    EXPECT_NE(nullptr, Param("gain"));
    m_Window.Destroy();
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileSkinsWindowTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<SHostileRow>& info) { return info.param.name; });
