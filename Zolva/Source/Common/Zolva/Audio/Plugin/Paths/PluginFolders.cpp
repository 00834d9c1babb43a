#include "Zolva/Audio/Plugin/Paths/PluginFolders.h"

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/Core/System/CModuleInfo.h"
#include "Zolva/Core/System/StandardFolders.h"

#include <unistd.h>

#include <cstring>
#include <initializer_list>
#include <memory>

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

// An address inside the plug-in's own code module.
const char s_ModuleAnchor = 0;

typedef std::unique_ptr<char[]> Text;

char* Duplicate(const char* text)
{
    return Core::CCharString(text).Duplicate();
}

System::CModuleInfo PluginModule()
{
    return System::CModuleInfo::GetModuleOf(&s_ModuleAnchor);
}

// The module's path; one given relative to the working folder at load time (a program started by a relative
// path) is made absolute, so the folders found from it do not move with the working folder.
Core::CCharString ModulePath(const System::CModuleInfo& module)
{
    System::CFilePath path(module.GetPath());
    if (!path.IsEmpty() && !path.IsAbsolute())
    {
        char folder[4096];
        if (getcwd(folder, sizeof(folder)))
        {
            path.MakeAbsolute(folder);
            path.Normalize();
        }
    }
    return Core::CCharString(path.GetString());
}

// The module's file name without its last extension.
Text ModuleName(const System::CModuleInfo& module)
{
    return Text(System::CFilePath(module.GetPath()).GetFileNameWithoutExtension());
}

typedef void (*RootGetter)(char*& folder);

// root/sub1/sub2 (empty parts left out), not created; "" for an empty root.
Core::CCharString JoinUnder(const char* root, const char* sub1, const char* sub2)
{
    if (!root || !*root)
        return Core::CCharString();
    System::CFilePath path(root);
    for (const char* sub : {sub1, sub2})
        if (sub && *sub)
            path.AppendComponent(sub);
    path.RemoveTrailingSeparators();
    return Core::CCharString(path.GetString());
}

// CreateFolderPath under the root; but while that folder does not exist and the same folder under the former
// root does, that one, as it is (its files were made there before the root moved, and stay together).
void CreateUnderRoot(RootGetter getRoot, RootGetter getFormerRoot, const char* sub1, const char* sub2, char*& path)
{
    char* root = nullptr;
    getRoot(root);
    const Text owned(root);
    if (getFormerRoot && root && *root)
    {
        char* former = nullptr;
        getFormerRoot(former);
        const Text ownedFormer(former);
        const Core::CCharString current = JoinUnder(root, sub1, sub2);
        const Core::CCharString before = JoinUnder(former, sub1, sub2);
        if (!before.IsEmpty() && !System::CFilePath::IsDirectory(current.GetString()) &&
            System::CFilePath::IsDirectory(before.GetString()))
        {
            path = before.Duplicate();
            return;
        }
    }
    CreateFolderPath(root ? root : "", sub1, sub2, path);
}

} // namespace

void GetModuleDataFolder(const char* modulePath, char*& folder)
{
    if (!modulePath || !*modulePath)
    {
        folder = Duplicate("");
        return;
    }
    const System::CFilePath module(modulePath);
    const Text name(module.GetFileNameWithoutExtension());
    Core::CCharString folderName(name.get());
    folderName.Append(" data");

    System::CFilePath result;
    result.Attach(module.GetFolderPath());
    System::CFilePath parent(modulePath);
    parent.GoUp();
    Text last(parent.GetLastComponent());
    if (std::strcmp(last.get(), "MacOS") == 0)
    {
        parent.GoUp();
        last.reset(parent.GetLastComponent());
    }
    if (std::strcmp(last.get(), "Contents") == 0)
    {
        parent.AppendComponent("Resources");
        result = parent;
    }
    result.AppendComponent(folderName.GetString());
    folder = result.Detach();
    if (!folder)
        folder = Duplicate("");
}

void GetPluginDataFolder(char*& folder)
{
    GetModuleDataFolder(ModulePath(PluginModule()).GetString(), folder);
}

void GetHostDataFolder(char*& folder)
{
    GetModuleDataFolder(ModulePath(System::CModuleInfo()).GetString(), folder);
}

void CreateFolderPath(const char* base, const char* sub1, const char* sub2, char*& path)
{
    if (!base || !*base)
    {
        path = Duplicate("");
        return;
    }
    System::CFilePath result(base);
    System::CFilePath::CreateFolder(result.GetString());
    for (const char* sub : {sub1, sub2})
    {
        if (!sub || !*sub)
            continue;
        result.AppendComponent(sub);
        System::CFilePath::CreateFolder(result.GetString());
    }
    result.RemoveTrailingSeparators();
    path = result.Detach();
    if (!path)
        path = Duplicate("");
}

void GetUserPreferencesSubFolder(const char* sub1, const char* sub2, char*& path)
{
    CreateUnderRoot(System::GetUserPreferencesFolder, System::GetFormerUserPreferencesFolder, sub1, sub2, path);
}

void GetHostUserPreferencesFolder(const char* maker, char*& path)
{
    GetUserPreferencesSubFolder(maker, ModuleName(System::CModuleInfo()).get(), path);
}

void GetPluginUserPreferencesFolder(const char* maker, char*& path)
{
    GetUserPreferencesSubFolder(maker, ModuleName(PluginModule()).get(), path);
}

void GetUserDocumentsSubFolder(const char* sub1, const char* sub2, char*& path)
{
    CreateUnderRoot(System::GetUserDocumentsFolder, System::GetFormerUserDocumentsFolder, sub1, sub2, path);
}

void GetHostUserDocumentsFolder(const char* maker, char*& path)
{
    GetUserDocumentsSubFolder(maker, ModuleName(System::CModuleInfo()).get(), path);
}

void GetPluginUserDocumentsFolder(const char* maker, char*& path)
{
    GetUserDocumentsSubFolder(maker, ModuleName(PluginModule()).get(), path);
}

void GetSharedPreferencesSubFolder(const char* sub1, const char* sub2, char*& path)
{
    CreateUnderRoot(System::GetSharedPreferencesFolder, nullptr, sub1, sub2, path);
}

void GetHostSharedPreferencesFolder(const char* maker, char*& path)
{
    GetSharedPreferencesSubFolder(maker, ModuleName(System::CModuleInfo()).get(), path);
}

void GetPluginSharedPreferencesFolder(const char* maker, char*& path)
{
    GetSharedPreferencesSubFolder(maker, ModuleName(PluginModule()).get(), path);
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
