/*
 * Turns the attributes of action elements into texts, flags and absolute paths, and decides which
 * paths may be used. ReadText and ReadPath feed the constructors of the actions, whose Execute
 * then passes the kept path through MakeAbsoluteToRoot or ResolveInsideRoot. The choice depends on
 * where the path came from: one set in the element is only made absolute, while one held by a
 * model string must pass the containment test. The functions share no state and hand results back
 * through their return values or reference parameters.
 */
#include "Zolva/SkinEngine/GUI/Actions/BuiltInActionRules.h"

#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureString.h"
#include "Zolva/GUI/Dialogs/CFileDialog.h"
#include "Zolva/SkinEngine/Objects/ModelObjectValue.h"

#include <cstring>
#include <memory>

namespace Zolva {
namespace AppEngine {
namespace BuiltInActionRules {

Core::CCharString ReadText(const Containers::IConstNamedAttributes& attributes, const char* name,
                           const char* defaultText)
{
    const char* value = attributes.GetValue(name);
    return Core::CCharString(value ? value : defaultText);
}

Core::CCharString ReadPath(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    System::CFilePath path(ReadText(attributes, name).GetString());
    path.Normalize();
    return Core::CCharString(path.GetString());
}

bool ReadFlag(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    const char* value = attributes.GetValue(name);
    // The match is exact and case-sensitive, so "FALSE", "0" and an empty value all count as true.
    return !value || std::strcmp(value, "false") != 0;
}

void MakeAbsoluteToRoot(System::CFilePath& path, const Core::CCharString& root)
{
    path.Normalize();
    if (!root.IsEmpty())
        path.MakeAbsolute(root.GetString());
}

void MakeRelativeToRoot(System::CFilePath& path, const Core::CCharString& root)
{
    if (root.IsEmpty())
        path.Normalize();
    else
        path.MakeRelativeTo(root.GetString());
}

bool ResolveInsideRoot(const char* path, const Core::CCharString& root, System::CFilePath& resolved)
{
    if (root.IsEmpty() || !path)
        return false;
    System::CFilePath base(root.GetString());
    base.Normalize();
    // Separators are stripped from both sides of the comparison below, so a root of "/a/b/" and a
    // path of "/a/b" match.
    base.RemoveTrailingSeparators();
    System::CFilePath candidate(path);
    MakeAbsoluteToRoot(candidate, root);
    // The root itself counts as inside it (an empty value is the root).
    System::CFilePath whole(candidate);
    whole.RemoveTrailingSeparators();
    if (std::strcmp(whole.GetString(), base.GetString()) == 0)
    {
        resolved = base;
        return true;
    }
    // A failure here means the path lies outside the root; resolved has not been written yet, so
    // the caller's path keeps its old value.
    if (!candidate.MakeRelativeTo(root.GetString()))
        return false;
    // The result is rebuilt from the root and the relative rest: root "/a/b" with "c/../d.txt"
    // gives the rest "d.txt" and the result "/a/b/d.txt".
    resolved = base;
    resolved.AppendComponent(candidate.GetString());
    return true;
}

bool LiesInsideRoot(const char* path, const Core::CCharString& root)
{
    System::CFilePath resolved;
    return ResolveInsideRoot(path, root, resolved);
}

Core::CCharString GetDefaultExtension(const Core::CCharString& fileTypes)
{
    Core::CCharString first(fileTypes);
    const char* text = first.GetString();
    const char* separator = std::strchr(text, ';');
    if (separator)
        first.Truncate(static_cast<int>(separator - text));
    // "*.wav;*.aif" was cut to "*.wav" and becomes "wav"; "*.*" becomes "*", which is cleared
    // below.
    first.Replace("*.", "");
    if (first == "*")
        first.Clear();
    return first;
}

bool GetObjectFilePath(const DataModel::Objects::IConstCaptureString* filePathString, const Core::CCharString& filePath,
                       const Core::CCharString& root, System::CFilePath& path)
{
    // With a string present, filePath is not a fallback: a refused value returns false and leaves
    // path unchanged.
    if (filePathString)
        return ResolveInsideRoot(filePathString->GetValue(), root, path);
    path = filePath.GetString();
    MakeAbsoluteToRoot(path, root);
    return true;
}

Core::CCharString GetClipboardTypeId(const Runtime::IDynamicObject* object)
{
    Core::CCharString type("{A94BDC9F-2AAA-4E3B-B357-9653AF2678CC}");
    if (const char* dataType = object ? GetModelObjectDataType(*object) : nullptr)
        type.Append(dataType);
    return type;
}

bool RunObjectFileDialog(GUI::Dialogs::CFileDialog& dialog, const Core::CCharString& title,
                         const Core::CCharString& defaultPath, const Core::CCharString& fileTypes, bool openBundles,
                         Core::CCharString& chosenPath)
{
    dialog.SetTreatPackagesAsDirectories(openBundles);
    if (!defaultPath.IsEmpty())
    {
        if (!System::CFilePath::FileExists(defaultPath.GetString()))
            System::CFilePath::CreateFolderPath(defaultPath.GetString());
        dialog.SetInitialDirectory(defaultPath.GetString());
    }
    dialog.SetTitle(title.GetString());
    dialog.SetFilter(fileTypes.GetString(), fileTypes.GetString());
    char* chosen = nullptr;
    const bool confirmed = dialog.Show(nullptr, chosen);
    // Takes ownership before the result is tested, so the buffer is released on a cancelled dialog
    // too.
    std::unique_ptr<char[]> path(chosen);
    if (!confirmed || !path)
        return false;
    chosenPath = path.get();
    return true;
}

} // namespace BuiltInActionRules
} // namespace AppEngine
} // namespace Zolva
