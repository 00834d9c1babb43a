#pragma once

namespace Zolva {
namespace System {

// The user's and the machine's standard folders, as the platform's standard-folder search gives them (the first
// match, with "~" expanded). Each hands a new[] path to the caller through `folder` (freed with delete[]), or
// null when the platform knows no such folder. Nothing is created on disk. Any thread.

// The user's Documents folder.
void GetUserDocumentsFolder(char*& folder);
// The machine-wide (local domain) Applications folder.
void GetApplicationsFolder(char*& folder);
// The user's Library folder followed by "/Preferences".
void GetUserPreferencesFolder(char*& folder);
// The machine-wide (local domain) Application Support folder followed by "/Preferences".
void GetSharedPreferencesFolder(char*& folder);

// Where the platform kept the user's Documents folder, and the user's Library folder followed by "/Preferences",
// before their current places: the search's further answer in the user domain, when it gives one (null when not,
// as on a platform whose folders never moved). Files made there before are read from there.
void GetFormerUserDocumentsFolder(char*& folder);
void GetFormerUserPreferencesFolder(char*& folder);

} // namespace System
} // namespace Zolva
