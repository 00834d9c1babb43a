#pragma once

#include "AppKit/NSSavePanel.h"

// The file-open panel, a save panel that also answers +openPanel (autoreleased), -setCanChooseFiles:,
// -canChooseFiles (YES at first), -setCanChooseDirectories:, -canChooseDirectories (NO at first),
// -runModalForDirectory:file:types: (the types, when not nil, become the allowed file types) and -filenames (an
// autoreleased array of the chosen path; empty before a confirmed run).
//
// A scripted answer the panel could not give is refused with a message and the run is cancelled: a path whose
// extension is not an allowed type while files are chosen.
struct NSOpenPanel : NSSavePanel
{
};
