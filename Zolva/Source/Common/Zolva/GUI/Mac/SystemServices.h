#pragma once

// The platform questions the rest of the system asks without a window object: the mouse, the standard cursors,
// the system colours, folders and the host platform. GUI thread only, unless a function says otherwise.

#include "Zolva/Core/Core/Geometry/C2DPoint.h"
#include "Zolva/Core/Core/Geometry/CRGBColor.h"

#include <objc/objc.h>

struct NSCursor;

namespace Zolva {
namespace GUI {

// The mouse position on the main screen, framework coordinates (y down), truncated.
Core::C2DPoint GetMouseScreenPosition();

// The current native cursor (not retained for the caller).
NSCursor* GetCurrentCursor();
// Makes the cursor current when it is a native cursor that is not already current.
void SetCursor(id cursor);
// The standard cursor of a type, retained for the caller: 1 pointing hand, 2 crosshair, 4 resize up, 5 and 6
// resize left-right, 7 resize up-down, 10 operation not allowed, 12 I-beam, 13 open hand; every other type
// (0, 3, 8, 9, 11, ...) the arrow.
NSCursor* GetStandardCursor(int type);
// Named cursor resources do not exist on this platform: always none.
NSCursor* LoadCursor(const char* name);
// Gives back a native cursor retained for its holder (-release): the release function of a shared cursor record.
void ReleaseCursor(const void* cursor);

// A system colour: 0 the text colour, 1 and 2 the text background colour, any other index black.
Core::CRGBColor GetSystemColor(int index);

// Folders, each as new characters the caller deletes with delete[], or none. The program folder is the local
// applications folder; the 32- and 64-bit variants are the same folder.
void GetProgramFilesFolder(char*& folder);
void GetProgramFilesFolderX86(char*& folder);
void GetProgramFilesFolderX64(char*& folder);
void GetTemporaryFolder(char*& folder);
// Creates a new empty file (mode 0600, made exclusively) in the temporary folder, named prefix followed by 16
// generated characters, and gives its path as new characters (delete[]); false and none when it cannot be made.
bool MakeTemporaryFileName(const char* prefix, char*& path);

// Makes the application framework usable from a plug-in; every window and widget constructor runs it.
void LoadApplication();
// The shared application object.
id GetSharedApplication();
// The "Flavor" number of the host process's information, read once it can be read (-1 while it cannot); any
// thread.
int GetHostProcessFlavor();
// 1 for flavour 2, 2 for flavour 3, else 0.
int GetHostKind();
// The index of the operating system version, from the application framework's version number: 0 below 824, 1
// below 949, 2 below 1038, 3 below 1138, 4 below 1187, 5 below 1265, 6 below 1343, 7 below 1389, else 8.
int GetOSVersionIndex();

} // namespace GUI
} // namespace Zolva
