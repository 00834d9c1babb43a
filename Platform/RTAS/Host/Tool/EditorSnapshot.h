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
// The driver has no one to read the message boxes a plug-in shows: from now on each alert that no scripted step
// answers is answered with no button chosen (as a box closed without a choice) and printed on stderr as it is
// answered, its title and its text on one line, so that a user sees why the editor shows what it shows. Main
// thread only.
void PrintMessageBoxesAsAnswered();
