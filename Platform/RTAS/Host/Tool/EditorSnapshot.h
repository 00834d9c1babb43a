#pragma once

#include <string>

namespace RTASHost {
class CEditorWindow;
class CInstance;
class CReplacingFile;
} // namespace RTASHost

// Opens the instance's editor in the host editor window. False (with a message) when the plug-in has no editor.
bool OpenEditorWindow(RTASHost::CInstance& instance, RTASHost::CEditorWindow& window);
// Lets the open editor draw for the time the host gives it.
void DrawEditorWindow(RTASHost::CEditorWindow& window);
// Lets the open editor draw and saves the window with the plug-in's windows over it as a PNG file into the
// replacing file (opened by the caller), committed when whole. Prints what it did; false (with a message) when the
// picture cannot be made or written, the target then left as it was.
bool SaveEditorWindowPNG(RTASHost::CEditorWindow& window, RTASHost::CReplacingFile& file);
