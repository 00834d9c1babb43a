#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Windows/CFrameWindow.h"
#include "Zolva/SkinEngine/GUI/CGUISkinWindow.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/IAppGui.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/IAppGuiGraphics.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/ICustomWidgetFactory.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

using Zolva::AppEngine::CGUISkinWindow;

namespace {

// The application object of the custom elements: a fixed-size drawing delegate (BOX) or none at all (SPOT, a
// windowless widget that draws nothing).
class CBenchAppGui : public Zolva::AppEngine::IAppGui, public Zolva::AppEngine::IAppGuiGraphics
{
public:
    explicit CBenchAppGui(bool drawn) : m_Drawn(drawn) {}
    Zolva::Core::IMessageLog* SetMessageLog(Zolva::Core::IMessageLog* log) override
    {
        Zolva::Core::IMessageLog* previous = m_pLog;
        m_pLog = log;
        return previous;
    }
    bool Connect(Zolva::AppEngine::IAppGuiConnect&) override { return true; }
    void Disconnect() override {}
    Zolva::AppEngine::IAppGuiGraphics* GetGraphics() override { return m_Drawn ? this : nullptr; }
    Zolva::AppEngine::IAppGuiKeyboardHandler* GetKeyboardHandler() override { return nullptr; }
    Zolva::AppEngine::IAppGuiMouseHandler* GetMouseHandler() override { return nullptr; }
    int GetWidth() const override { return m_Width; }
    int GetHeight() const override { return m_Height; }
    void SetWidth(int width) override { m_Width = width; }
    void SetHeight(int height) override { m_Height = height; }
    void Draw(CGContextRef) override {}
    bool IsTransparent() const override { return false; }
    bool HitTest(int, int) const override { return true; }

private:
    bool m_Drawn;
    int m_Width = 16;
    int m_Height = 12;
    Zolva::Core::IMessageLog* m_pLog = nullptr;
};

class CBenchFactory : public Zolva::AppEngine::ICustomWidgetFactory
{
public:
    explicit CBenchFactory(bool drawn) : m_Drawn(drawn) {}
    Zolva::AppEngine::IAppGui* CreateAppGui(const Zolva::Containers::IConstNamedAttributes&) const override
    {
        return new CBenchAppGui(m_Drawn);
    }

private:
    bool m_Drawn;
};

// A skin of about 11 elements per row, each with an id: columns of ten rows, each row five cells holding a custom
// widget (BOX with a drawing delegate, SPOT without), all inside one outer column.
std::string WindowSkinText(int rows)
{
    std::string text = "<SKIN background_color='#202020'>\n<COLUMN id='all'>\n";
    for (int row = 0; row < rows; ++row)
    {
        if (row % 10 == 0)
            text += "<COLUMN id='block" + std::to_string(row / 10) + "' spacing='1'>\n";
        const std::string r = std::to_string(row);
        text += "<ROW id='row" + r + "' spacing='2'>";
        for (int item = 0; item < 5; ++item)
        {
            const std::string id = r + "_" + std::to_string(item);
            text += "<CELL id='cell" + id + "' margin='1'>";
            text += item % 2 == 0 ? "<BOX id='box" + id + "'/>" : "<SPOT id='spot" + id + "' width='8' height='8'/>";
            text += "</CELL>";
        }
        text += "</ROW>\n";
        if (row % 10 == 9 || row == rows - 1)
            text += "</COLUMN>\n";
    }
    return text + "</COLUMN>\n</SKIN>\n";
}

// The elements of WindowSkinText: SKIN, the outer column, one column per ten rows, eleven per row.
int WindowSkinElements(int rows)
{
    return 2 + (rows + 9) / 10 + rows * 11;
}

// The skin text in a file of its own, removed with the object.
class CBenchSkinFile
{
public:
    explicit CBenchSkinFile(int rows)
    {
        char pattern[] = "/tmp/zolva-skin-bench-XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd >= 0)
            close(fd);
        m_Path = pattern;
        std::ofstream(m_Path, std::ios::binary) << WindowSkinText(rows);
    }
    ~CBenchSkinFile() { std::remove(m_Path.c_str()); }
    const char* Path() const { return m_Path.c_str(); }

private:
    std::string m_Path;
};

// A headless frame window with its content widget, and a skin window that knows BOX and SPOT.
struct SWindowBench
{
    SWindowBench() : m_Box(true), m_Spot(false)
    {
        m_Frame.SetSize(Zolva::Core::C2DSize(800, 600));
        m_Frame.CreateNative(nullptr);
        m_pContent = m_Frame.EnsureContentWidget();
        m_Window.SetShowReport(false);
        m_Window.GetSkinLoader().AddCustomWidgetFactory("BOX", &m_Box, false);
        m_Window.GetSkinLoader().AddCustomWidgetFactory("SPOT", &m_Spot, false);
    }

    Zolva::GUI::Private::CAutoreleasePoolScope m_Pool;
    CBenchFactory m_Box;
    CBenchFactory m_Spot;
    Zolva::GUI::CFrameWindow m_Frame;
    Zolva::GUI::IWidget* m_pContent = nullptr;
    CGUISkinWindow m_Window;
};

// Loads the skin of the rows into the window once per iteration: both passes, the widgets, cells and custom
// objects, the layout, the views opened and the model enabled. Unloading is not timed.
void RunWindowLoad(benchmark::State& state, int rows)
{
    const CBenchSkinFile file(rows);
    SWindowBench bench;
    if (!bench.m_pContent)
    {
        state.SkipWithError("no headless window");
        return;
    }
    for (auto _ : state)
    {
        Zolva::GUI::Private::CAutoreleasePoolScope pool;
        if (!bench.m_Window.CreateWithSkin(*bench.m_pContent, file.Path(), true))
        {
            state.SkipWithError("the skin did not load");
            break;
        }
        state.PauseTiming();
        bench.m_Window.Destroy();
        state.ResumeTiming();
    }
    state.counters["elements"] = WindowSkinElements(rows);
}

} // namespace

// The bare skin parser over the file of 5,000 elements, with no handler registered.
static void SkinWindowLoad_Reference(benchmark::State& state)
{
    const CBenchSkinFile file(450);
    Zolva::CoreUtilities::CMemMessageLog log;
    Zolva::AppEngine::CSkinParser parser(&log);
    parser.SetRootElementName("SKIN");
    for (auto _ : state)
    {
        if (!parser.ParseFile(file.Path()))
        {
            state.SkipWithError("the skin did not parse");
            break;
        }
        parser.ClearFileCache();
    }
    state.counters["elements"] = WindowSkinElements(450);
}
BENCHMARK(SkinWindowLoad_Reference)->Name("SkinWindowLoad/Reference")->Unit(benchmark::kMillisecond);

static void SkinWindowLoad_Window5000(benchmark::State& state)
{
    RunWindowLoad(state, 450);
}
BENCHMARK(SkinWindowLoad_Window5000)->Name("SkinWindowLoad/Window5000")->Unit(benchmark::kMillisecond);

static void SkinWindowLoad_Window500(benchmark::State& state)
{
    RunWindowLoad(state, 45);
}
BENCHMARK(SkinWindowLoad_Window500)->Name("SkinWindowLoad/Window500")->Unit(benchmark::kMillisecond);
