#pragma once

namespace Zolva {
namespace Audio {
namespace Plugin {

// The folders of a plug-in and of the application that loaded it. Each function hands a new[] path to the caller
// through its last argument (freed with delete[]; never null). Folders are created with mode 0700 where the
// function says so; an existing folder counts as created, and a folder that cannot be created leaves the path as
// computed. When the system names no root folder (no home or documents folder) the result is "": nothing is
// ever placed relative to the working directory. Any thread.

// The data folder of a module file: "{name} data" beside it, or in Contents/Resources when the module lies in a
// bundle's Contents/MacOS (or Contents) folder; {name} is the file name without its last extension. Not created.
// "" for an empty module path.
void GetModuleDataFolder(const char* modulePath, char*& folder);
// The data folder of the module that holds the plug-in's code, and of the process's main executable.
void GetPluginDataFolder(char*& folder);
void GetHostDataFolder(char*& folder);

// base/sub1/sub2, creating base and each level; an empty sub1 or sub2 is left out. No trailing "/". "" when the
// base is empty.
void CreateFolderPath(const char* base, const char* sub1, const char* sub2, char*& path);

// CreateFolderPath under the user preferences folder; with maker and the name of the main executable or of the
// plug-in's own module. While base/sub1/sub2 does not exist and the same folder does under the former place of the
// user preferences folder (System::GetFormerUserPreferencesFolder), that folder is the answer, not created: the
// files made there before the folders moved are read and written where they are.
void GetUserPreferencesSubFolder(const char* sub1, const char* sub2, char*& path);
void GetHostUserPreferencesFolder(const char* maker, char*& path);
void GetPluginUserPreferencesFolder(const char* maker, char*& path);

// The same under the user documents folder (and its former place, System::GetFormerUserDocumentsFolder).
void GetUserDocumentsSubFolder(const char* sub1, const char* sub2, char*& path);
void GetHostUserDocumentsFolder(const char* maker, char*& path);
void GetPluginUserDocumentsFolder(const char* maker, char*& path);

// The same under the shared (machine-wide) preferences folder.
void GetSharedPreferencesSubFolder(const char* sub1, const char* sub2, char*& path);
void GetHostSharedPreferencesFolder(const char* maker, char*& path);
void GetPluginSharedPreferencesFolder(const char* maker, char*& path);

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
