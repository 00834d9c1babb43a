/*
 * Converts plug-in file paths to a saved text and back. MakeSavedPluginPath strips the plug-ins
 * folder and the extension; MakeReadPluginPath puts both back, so the two need the same folder.
 * The prefix test expects that folder with forward slashes and no trailing one, the form
 * NormalizePluginsFolder prepares.
 */
#include "Zolva/Audio/PluginHost/PropertyValue/PluginPathText.h"

#include "Zolva/Core/System/CFilePath.h"

#include <cctype>

namespace Zolva {
namespace Audio {
namespace PluginHost {

namespace {

bool StartsWithFolderIgnoringCase(const std::string& path, const std::string& folder)
{
    // Requires a separator and at least one character after the folder: with "/Plug", neither
    // "/Plugins/A" nor "/Plug/" matches.
    if (folder.empty() || path.size() <= folder.size() + 1 || path[folder.size()] != '/')
        return false;
    for (size_t i = 0; i < folder.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(path[i])) != std::tolower(static_cast<unsigned char>(folder[i])))
            return false;
    return true;
}

} // namespace

std::string NormalizePluginsFolder(const char* folder)
{
    System::CFilePath normalized(folder ? folder : "");
    normalized.Normalize();
    // Leaves a one-character path such as "/" alone, as trimming it would lose the root.
    if (normalized.GetLength() > 1)
        normalized.RemoveTrailingSeparators();
    return normalized.GetString();
}

std::string MakeSavedPluginPath(const char* path, const std::string& folder)
{
    System::CFilePath forward(path ? path : "");
    forward.ToForwardSlashes();
    std::string text = forward.GetString();
    // Also drops the separator: folder "/Plugins" and path "/plugins/Sub/Echo.vst" leave
    // "Sub/Echo.vst".
    if (StartsWithFolderIgnoringCase(text, folder))
        text.erase(0, folder.size() + 1);
    const System::CFilePath relative(text.c_str());
    char* folderPart = relative.GetFolderPath();
    char* name = relative.GetFileNameWithoutExtension();
    std::string saved = folderPart;
    saved += name;
    delete[] folderPart;
    delete[] name;
    return saved;
}

std::string MakeReadPluginPath(const char* saved, const std::string& folder, const char* extension)
{
    System::CFilePath path(saved ? saved : "");
    path.Normalize();
    path.MakeAbsolute(folder.c_str());
    std::string result = path.GetString();
    // The dot is added here, so the extension must come without one.
    result += '.';
    result += extension ? extension : "";
    return result;
}

std::string PluginBundleTitle(const char* path)
{
    char* last = System::CFilePath(path ? path : "").GetLastComponent();
    std::string name = last;
    delete[] last;
    // Cuts at the last dot only, so "Echo.1.vst3" gives "Echo.1"; a leading dot is kept as part of
    // the name.
    const std::string::size_type dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
