#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureString.h"

namespace Zolva {
namespace Containers {
class IConstNamedAttributes;
}
namespace Runtime {
class IDynamicObject;
}
namespace GUI {
namespace Dialogs {
class CFileDialog;
}
} // namespace GUI
namespace System {
class CFilePath;
}
} // namespace Zolva

namespace Zolva {
namespace AppEngine {
namespace BuiltInActionRules {

// The rules that the built-in action types share for their attributes, paths and results.

// The attribute's text; the default when it is absent.
Core::CCharString ReadText(const Containers::IConstNamedAttributes& attributes, const char* name,
                           const char* defaultText = "");
// The attribute's text normalised as a path ('\' to '/', runs of '/' to one); empty when absent.
Core::CCharString ReadPath(const Containers::IConstNamedAttributes& attributes, const char* name);
// True unless the value is exactly "false".
bool ReadFlag(const Containers::IConstNamedAttributes& attributes, const char* name);

// Normalises the path and, when the root is not empty, makes a relative one absolute against it (the empty path
// becomes the root and '/').
void MakeAbsoluteToRoot(System::CFilePath& path, const Core::CCharString& root);
// When the root is not empty and the path lies below it (whole components, case-sensitive, "." and ".." resolved),
// the path becomes relative to it; otherwise it stays whole (normalised).
void MakeRelativeToRoot(System::CFilePath& path, const Core::CCharString& root);
// Whether the path, made absolute against the root and with ".." resolved, lies below the root or is the root itself;
// never without a root. Paths that a model string holds (a preset may have written them) are used only when this holds.
bool LiesInsideRoot(const char* path, const Core::CCharString& root);
// The same test; when it holds, the path with ".." resolved, absolute, in `resolved`.
bool ResolveInsideRoot(const char* path, const Core::CCharString& root, System::CFilePath& resolved);

// The default extension of a ';' list of file types: its first entry with every "*." removed ("*.preset" gives
// "preset"). Empty when that leaves nothing or "*" (every type: a chosen name then stays as typed).
Core::CCharString GetDefaultExtension(const Core::CCharString& fileTypes);

// The file of an object load or save action: the value of its file path string when it has one, else its
// "file_path"; normalised and made absolute against the root path when that is not empty. A value of the string
// (a preset may have written it) is used only when it lies inside the root path, and then with ".." resolved
// (ResolveInsideRoot): false otherwise, and the action does nothing.
bool GetObjectFilePath(const DataModel::Objects::IConstCaptureString* filePathString, const Core::CCharString& filePath,
                       const Core::CCharString& root, System::CFilePath& path);

// The type under which the copy and paste actions put an object's value on the object clipboard: the object
// clipboard data's own id followed by the object's data type (just the id without an object or a data type).
Core::CCharString GetClipboardTypeId(const Runtime::IDynamicObject* object);
// The clipboard scope of an applicative type: the text itself, also when empty (data copied without applicative
// type pastes only where there is none either).
inline const char* GetClipboardScope(const Core::CCharString& applicativeType)
{
    return applicativeType.GetString();
}

// The steps of the object file dialogs after their own settings: packages browsed as folders after the flag; the
// default path, when not empty, created (0700, with its parents) when nothing exists there and shown first; the
// title; the file types as filter. Shows the dialog modally; true, with the chosen path, when the user confirmed.
bool RunObjectFileDialog(GUI::Dialogs::CFileDialog& dialog, const Core::CCharString& title,
                         const Core::CCharString& defaultPath, const Core::CCharString& fileTypes, bool openBundles,
                         Core::CCharString& chosenPath);

} // namespace BuiltInActionRules
} // namespace AppEngine
} // namespace Zolva
