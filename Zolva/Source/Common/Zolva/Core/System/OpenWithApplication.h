#pragma once

namespace Zolva {
namespace System {

// Opens a file or folder with an application, or shows it in the file manager, through the platform's
// workspace service (the Mac layer, Mac/OpenWithApplication.cpp):
// - application "Finder" with a path: the item is shown selected in the file manager;
// - another application: that application opens the path (or only starts when the path is empty);
// - no application: the path opens with its default application.
// The texts reach the platform as separate values, never through a shell. True when the platform reports
// success; false when both texts are empty or null (nothing to do), when a text is not valid UTF-8 or when the
// platform fails. Blocks until the platform answers; any thread.
bool OpenWithApplication(const char* path, const char* application);

} // namespace System
} // namespace Zolva
