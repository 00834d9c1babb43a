#include "EditorSnapshot.h"

#include "RTASHost/CEditorWindow.h"
#include "RTASHost/CInstance.h"
#include "RTASHost/CReplacingFile.h"

#include <CocoaStandIn/Modal.h>

#include <cstdio>
#include <string>

namespace {

// Where the host puts its editor window, and how long the editor has to draw.
const int kWindowLeft = 100;
const int kWindowTop = 100;
const double kDrawSeconds = 0.1;

// A text on one line: each run of line breaks (and the spaces around them) becomes one space.
std::string OneLine(const char* text)
{
    std::string line;
    bool broken = false;
    for (const char* c = text ? text : ""; *c; ++c)
    {
        if (*c == '\n' || *c == '\r')
        {
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
            broken = true;
            continue;
        }
        if (broken && *c == ' ')
            continue;
        if (broken && !line.empty())
            line += ' ';
        broken = false;
        line += *c;
    }
    return line;
}

long PrintMessageBox(const char* title, const char* text, const char* const*, unsigned long, void*)
{
    std::fflush(stdout);
    std::fprintf(stderr, "rtas-host: message box \"%s\": %s (answered with no button)\n", OneLine(title).c_str(),
                 OneLine(text).c_str());
    return -1;
}

} // namespace

void PrintMessageBoxesAsAnswered()
{
    CocoaStandInSetAlertAnswerer(&PrintMessageBox, nullptr);
}

bool OpenEditorWindow(RTASHost::CInstance& instance, RTASHost::CEditorWindow& window)
{
    // The longest of the effect type's names is the window title.
    const std::string names = instance.GetEffectTypeInfo().fNames;
    if (!window.Open(instance, kWindowLeft, kWindowTop, names.substr(0, names.find('\n'))))
    {
        std::fprintf(stderr, "rtas-host: no editor to save\n");
        return false;
    }
    return true;
}

void DrawEditorWindow(RTASHost::CEditorWindow& window)
{
    window.Pump(kDrawSeconds);
}

bool SaveEditorWindowPNG(RTASHost::CEditorWindow& window, RTASHost::CReplacingFile& file)
{
    DrawEditorWindow(window);
    const std::string path = file.GetPath();
    if (!window.SavePNG(file))
        return false;
    const Rect& view = window.GetViewRect();
    std::printf("saved the editor (%d x %d) to %s\n", view.right - view.left, view.bottom - view.top, path.c_str());
    return true;
}
