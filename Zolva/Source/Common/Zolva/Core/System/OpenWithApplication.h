#pragma once

namespace Zolva {
namespace System {

// Opens a file or folder with an application, or shows it in the file manager, through the platform's
// document-opening tool run as a child process (arguments passed directly, no shell), and waits for the tool:
// - application "Finder" with a path: the item is shown selected in the file manager;
// - another application: that application opens the path (or only starts when the path is empty);
// - no application: the path opens with its default application.
// A path that begins with '-' is passed as "./<path>" so it cannot be read as an option. True when the tool
// ends with exit status 0; false when both texts are empty or null (nothing to do), when the tool cannot be
// started, or when it fails. Blocks until the tool ends; any thread.
bool OpenWithApplication(const char* path, const char* application);

} // namespace System
} // namespace Zolva
