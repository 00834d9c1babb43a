/*
 * Loads a plug-in bundle's executable, or takes entry points already in the process, and opens the
 * plug-in's process group through them. Load and Attach differ only in where the three entry
 * points come from; both finish in Open, which checks the interface version, starts the plug-in
 * and fetches its group. The queries then go through m_Group and give empty answers while it is
 * null. Unload undoes the steps in reverse, and the destructor calls it.
 */
#include "RTASHost/CBundle.h"

#include "StandIn/BundleExecutablePath.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdio>

namespace RTASHost {

// RTLD_NOW resolves every symbol at load, so a missing one fails here and not in the middle of a
// later call. CBundleImage loads through this function too, so that both use the same flags.
void* CBundle::LoadExecutable(const std::string& executable)
{
    return dlopen(executable.c_str(), RTLD_NOW | RTLD_LOCAL);
}

CBundle::CBundle() = default;

CBundle::~CBundle()
{
    Unload();
}

bool CBundle::Fail(const std::string& message)
{
    m_Error = message;
    std::fprintf(stderr, "rtas-host: %s\n", message.c_str());
    return false;
}

bool CBundle::Load(const std::string& folder)
{
    // An attached bundle has a group but no handle, so both are tested.
    if (m_Handle || m_Group)
        return Fail("a bundle is loaded already");
    struct stat status;
    if (stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return Fail("no bundle folder " + folder);
    const std::string executable = BundleExecutablePath(folder);
    if (stat(executable.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return Fail("the bundle " + folder + " has no executable " + executable);
    m_Handle = LoadExecutable(executable);
    if (!m_Handle)
    {
        // dlerror must be read before another dl call replaces its message, and it may answer
        // null.
        const char* why = dlerror();
        return Fail("cannot load " + executable + ": " + (why ? why : "unknown error"));
    }
    m_New = reinterpret_cast<NewMachOPlugInProc>(dlsym(m_Handle, "NewMachOPlugIn"));
    m_Close = reinterpret_cast<CloseMachOPlugInProc>(dlsym(m_Handle, "CloseMachOPlugIn"));
    m_Dispatcher = reinterpret_cast<DispatcherProc>(dlsym(m_Handle, "Dispatcher"));
    if (!m_New || !m_Close || !m_Dispatcher)
    {
        dlclose(m_Handle);
        m_Handle = nullptr;
        return Fail("the bundle " + folder + " lacks the entry points NewMachOPlugIn, CloseMachOPlugIn and Dispatcher");
    }
    // Open has already recorded its own message, so only the load is undone here.
    if (!Open())
    {
        dlclose(m_Handle);
        m_Handle = nullptr;
        return false;
    }
    return true;
}

// Leaves m_Handle null, so Unload later closes the plug-in but has no image to release.
bool CBundle::Attach(NewMachOPlugInProc newPlugIn, CloseMachOPlugInProc closePlugIn, DispatcherProc dispatcher)
{
    if (m_Handle || m_Group)
        return Fail("a bundle is loaded already");
    if (!newPlugIn || !closePlugIn || !dispatcher)
        return Fail("attaching without the three entry points");
    m_New = newPlugIn;
    m_Close = closePlugIn;
    m_Dispatcher = dispatcher;
    return Open();
}

bool CBundle::Open()
{
    int32_t version = 0;
    // Asked before NewMachOPlugIn, so that a bundle of another version is never started and needs
    // no closing.
    if (m_Dispatcher(kRTASDispatchGetVersion, &version) != kRTASNoError || version != kRTASHostInterfaceVersion)
        return Fail("the bundle speaks host interface version " + std::to_string(version) + ", not " +
                    std::to_string(kRTASHostInterfaceVersion));
    const int32_t result = m_New();
    if (result != kRTASNoError)
        return Fail("NewMachOPlugIn failed (" + std::to_string(result) + ")");
    CProcessGroupInterface* group = nullptr;
    if (m_Dispatcher(kRTASDispatchGetGroup, &group) != kRTASNoError || !group)
    {
        // The plug-in has started but m_Group is still null, so Unload would not close it; it must
        // happen here.
        m_Close();
        return Fail("the bundle answers no process group");
    }
    m_Group = group;
    // The answer is not checked: a bundle without a call record still opens.
    m_Dispatcher(kRTASDispatchGetCallRecord, &m_CallRecord);
    return true;
}

int32_t CBundle::Unload()
{
    int32_t result = kRTASNoError;
    if (m_Group)
    {
        // Has to run before dlclose, because the close function lies in the image that dlclose may
        // unmap.
        result = m_Close();
        m_Group = nullptr;
    }
    m_CallRecord = nullptr;
    if (m_Handle)
    {
        dlclose(m_Handle);
        m_Handle = nullptr;
    }
    m_New = nullptr;
    m_Close = nullptr;
    m_Dispatcher = nullptr;
    return result;
}

std::string CBundle::GetManufacturer(OSType* code) const
{
    char name[256] = {};
    if (m_Group)
        m_Group->HostGetManufacturer(name, int32_t(sizeof(name)), code);
    return name;
}

std::string CBundle::GetPlugInNames(int32_t* version) const
{
    char names[1024] = {};
    if (m_Group)
        m_Group->HostGetPlugInNames(names, int32_t(sizeof(names)), version);
    return names;
}

int32_t CBundle::GetEffectTypeCount() const
{
    return m_Group ? m_Group->HostGetEffectTypeCount() : 0;
}

bool CBundle::GetEffectTypeInfo(int32_t typeIndex, SEffectTypeInfo* info) const
{
    return m_Group && info && m_Group->HostGetEffectTypeInfo(typeIndex, info) == kRTASNoError;
}

// The first type with exactly these channel counts wins; -1 means none, since 0 is a valid index.
int32_t CBundle::FindEffectType(int32_t inputs, int32_t outputs) const
{
    SEffectTypeInfo info;
    for (int32_t i = 0; i < GetEffectTypeCount(); ++i)
        if (GetEffectTypeInfo(i, &info) && info.fInputChannels == inputs && info.fOutputChannels == outputs)
            return i;
    return -1;
}

} // namespace RTASHost
