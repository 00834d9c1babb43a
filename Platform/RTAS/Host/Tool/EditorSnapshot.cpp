#include "EditorSnapshot.h"

#include "RTASHost/CEditorWindow.h"
#include "RTASHost/CInstance.h"
#include "RTASHost/CReplacingFile.h"

#include <cstdio>

namespace {

// Where the host puts its editor window, and how long the editor has to draw.
const int kWindowLeft = 100;
const int kWindowTop = 100;
const double kDrawSeconds = 0.1;

} // namespace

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
