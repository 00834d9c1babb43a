#pragma once

#include <string>

namespace Zolva {
namespace Audio {
namespace PluginHost {

// Which plug-in bundles saved data may load. A state, a preset, an undo snapshot or the clipboard names a bundle by
// its path; such a bundle is loaded only when its resolved path (symbolic links and ".." followed) lies inside the
// plug-ins folder of its kind, or when the user picked that very file for loading while the process runs
// (NotePickedPluginPath). Anything else could make a document run code from anywhere on the disk; a refused bundle
// is not touched (no code of it runs) and the value that names it stays without plug-in, keeping path and state.
//
// Threads: every function may be called on any thread (a lock guards the shared lists); they allocate and may
// block briefly, so never on the audio thread.

// The folder that stands for a kind's default plug-ins folder: the default as it is, or, after
// SetPluginsFoldersRoot, the default below that root ("/Library/Audio/Plug-ins/VST" below "/tmp/t" gives
// "/tmp/t/Library/Audio/Plug-ins/VST"). The one switch by which tests move every kind's folder to a temporary one.
std::string GetPluginsFolder(const char* defaultFolder);
// Moves every default plug-ins folder below the root; null or empty puts them back.
void SetPluginsFoldersRoot(const char* root);

// Notes that the user picked the file at the path for loading (a load or relocate dialog); saved data naming the
// same file (by any path that resolves to it) may then load it. Nothing for a path that does not exist.
void NotePickedPluginPath(const char* path);
// Forgets every picked file (tests).
void ForgetPickedPluginPaths();

// Whether saved data may load the bundle at the path: it exists and resolves to a path inside the resolved folder
// (the folder itself excluded), or it resolves to a picked file.
bool IsPluginPathLoadable(const char* path, const char* folder);

// IsPluginPathLoadable for a bundle that saved data names, with the report: a refused path that exists, or that lies
// outside the folder by its text (".." resolved), is reported once (ReportRefusedPluginPath); a path inside the
// folder that does not exist is only missing, which the shell shows, and is not reported.
bool CheckSavedPluginPath(const char* path, const char* folder);

// Adds one error to the hosting log (PluginHostLog.h): "<path>: Plug-in not loaded: it lies outside the plug-ins folder <folder>.".
void ReportRefusedPluginPath(const char* path, const char* folder);

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
