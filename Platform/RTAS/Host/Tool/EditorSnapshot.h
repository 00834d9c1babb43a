#pragma once

#include <string>

namespace RTASHost {
class CInstance;
}

// Opens the instance's editor in a host editor window, lets it draw and saves the window with the plug-in's
// windows over it as a PNG file. Prints what it did; false (with a message) when the plug-in has no editor or the
// file cannot be written.
bool SaveEditorPNG(RTASHost::CInstance& instance, const std::string& path);
