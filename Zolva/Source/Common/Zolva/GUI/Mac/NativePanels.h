#pragma once

// The platform's open and save panels behind the file and folder dialogs. Texts are UTF-8 (null or "": none); run
// inside an autorelease pool. GUI thread only.

#include "Zolva/Core/Core/Strings/CCharString.h"

#include <Foundation/NSObject.h>

#include <string>
#include <vector>

namespace Zolva {
namespace GUI {
namespace Private {

// A new open panel or save panel (retain count 1), released with ReleasePanel.
id CreateOpenPanel();
id CreateSavePanel();
void ReleasePanel(id panel);
void SetPanelTitle(id panel, const char* title);
void SetPanelTreatsPackagesAsFolders(id panel, bool treat);
// Folders can be chosen, files cannot.
void SetPanelChoosesFoldersOnly(id panel);
// A new autoreleased array of the file types, for the runs below; none without types.
id MakePanelFileTypes(const std::vector<Core::CCharString>* types);
// Runs the open panel modally from the folder and file with the allowed types (none: every type); true on OK.
bool RunOpenPanel(id panel, const char* folder, const char* file, id types);
// Runs the save panel modally from the folder and file with the allowed types (none: every type); true on OK.
bool RunSavePanel(id panel, const char* folder, const char* file, id types);
// The path the user chose; "" when none.
std::string GetPanelFileName(id panel);

} // namespace Private
} // namespace GUI
} // namespace Zolva
