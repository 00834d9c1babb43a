#pragma once

#include <string>

namespace RTASHost {
class CEditorWindow;
class CInstance;
} // namespace RTASHost

// Opens the instance's editor in the host editor window. False (with a message) when the plug-in has no editor.
bool OpenEditorWindow(RTASHost::CInstance& instance, RTASHost::CEditorWindow& window);
// Lets the open editor draw and saves the window with the plug-in's windows over it as a PNG file. Prints what it
// did when asked to; false (with a message) when the file cannot be written.
bool SaveEditorWindowPNG(RTASHost::CEditorWindow& window, const std::string& path, bool report = true);
// Both at once.
bool SaveEditorPNG(RTASHost::CInstance& instance, const std::string& path);
