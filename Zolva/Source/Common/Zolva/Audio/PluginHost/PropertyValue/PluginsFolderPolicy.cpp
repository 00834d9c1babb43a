/*
 * Decides whether a bundle named by saved data may be loaded, by bringing paths into canonical
 * form with realpath and comparing their text. A resolved path passes when the resolved folder is
 * its leading part, or when it equals an entry in the list of picked files. That list and the root
 * put before the default folders live in one process-wide state under a mutex. A pick counts only
 * for checks made after it was noted.
 */
#include "Zolva/Audio/PluginHost/PropertyValue/PluginsFolderPolicy.h"

#include "Zolva/Audio/PluginHost/PropertyValue/PluginHostLog.h"
#include "Zolva/Core/System/CFilePath.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace Zolva {
namespace Audio {
namespace PluginHost {

namespace {

struct SPluginsFolderPolicyState
{
    // Held only while the two members below are used; paths are resolved before it is taken, so no
    // thread waits here for another's disk access.
    std::mutex m_Lock;
    std::string m_Root;
    std::vector<std::string> m_Picked; // resolved paths
};

SPluginsFolderPolicyState& PluginsFolderPolicyState()
{
    static SPluginsFolderPolicyState s_State;
    return s_State;
}

// The canonical path of an existing entry (links and ".." resolved); empty when it cannot be resolved.
std::string ResolvePluginPath(const char* path)
{
    if (!path || !*path)
        return std::string();
    // Given a null buffer, realpath allocates the result with malloc, hence the free below.
    char* resolved = realpath(path, nullptr);
    if (!resolved)
        return std::string();
    std::string result(resolved);
    std::free(resolved);
    return result;
}

} // namespace

std::string GetPluginsFolder(const char* defaultFolder)
{
    SPluginsFolderPolicyState& state = PluginsFolderPolicyState();
    std::lock_guard<std::mutex> lock(state.m_Lock);
    std::string folder = state.m_Root;
    // Joins with a single slash: root "/tmp/t/" and default "/Library" give "/tmp/t/Library".
    if (!folder.empty() && folder.back() == '/' && defaultFolder && defaultFolder[0] == '/')
        folder.pop_back();
    folder += defaultFolder ? defaultFolder : "";
    return folder;
}

void SetPluginsFoldersRoot(const char* root)
{
    SPluginsFolderPolicyState& state = PluginsFolderPolicyState();
    std::lock_guard<std::mutex> lock(state.m_Lock);
    state.m_Root = root ? root : "";
}

void NotePickedPluginPath(const char* path)
{
    const std::string resolved = ResolvePluginPath(path);
    if (resolved.empty())
        return;
    SPluginsFolderPolicyState& state = PluginsFolderPolicyState();
    std::lock_guard<std::mutex> lock(state.m_Lock);
    if (std::find(state.m_Picked.begin(), state.m_Picked.end(), resolved) == state.m_Picked.end())
        state.m_Picked.push_back(resolved);
}

void ForgetPickedPluginPaths()
{
    SPluginsFolderPolicyState& state = PluginsFolderPolicyState();
    std::lock_guard<std::mutex> lock(state.m_Lock);
    state.m_Picked.clear();
}

bool IsPluginPathLoadable(const char* path, const char* folder)
{
    const std::string resolved = ResolvePluginPath(path);
    if (resolved.empty())
        return false;
    // A folder that cannot be resolved leaves only the picked files to decide.
    std::string base = ResolvePluginPath(folder);
    if (!base.empty())
    {
        // The closing slash keeps siblings out: "/a/VST" is a prefix of "/a/VST2/X.vst", "/a/VST/"
        // is not.
        if (base.back() != '/')
            base += '/';
        if (resolved.size() > base.size() && resolved.compare(0, base.size(), base) == 0)
            return true;
    }
    SPluginsFolderPolicyState& state = PluginsFolderPolicyState();
    std::lock_guard<std::mutex> lock(state.m_Lock);
    return std::find(state.m_Picked.begin(), state.m_Picked.end(), resolved) != state.m_Picked.end();
}

bool CheckSavedPluginPath(const char* path, const char* folder)
{
    if (IsPluginPathLoadable(path, folder))
        return true;
    // A path that does not exist has no canonical form, so its text decides whether a report is
    // due.
    System::CFilePath below(path ? path : "");
    if (System::CFilePath::FileExists(path ? path : "") || !below.MakeRelativeTo(folder ? folder : ""))
        ReportRefusedPluginPath(path, folder);
    return false;
}

void ReportRefusedPluginPath(const char* path, const char* folder)
{
    std::string message = path ? path : "";
    message += ": Plug-in not loaded: it lies outside the plug-ins folder ";
    message += folder ? folder : "";
    message += ".";
    ReportPluginHostError(message.c_str());
}

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
