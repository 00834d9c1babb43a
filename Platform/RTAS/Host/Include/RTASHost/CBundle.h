#pragma once

#include "RTAS/HostInterface.h"

#include <string>

namespace RTASHost {

// A plug-in bundle as a host holds it: "<name>.dpm/Contents/MacOS/<name>" loaded with dlopen (local symbols,
// all bound at load) and opened through its entry points, or the entry points of a library linked into the
// process. Unloading closes the bundle (its group deletes the instances still open) and unloads the shared
// object. Failures answer false and keep a message (also printed to stderr). Main thread only.
class CBundle
{
public:
    CBundle();
    ~CBundle();

    CBundle(const CBundle&) = delete;
    CBundle& operator=(const CBundle&) = delete;

    bool Load(const std::string& folder);
    bool Attach(NewMachOPlugInProc newPlugIn, CloseMachOPlugInProc closePlugIn, DispatcherProc dispatcher);
    // Closes the group (when open) and unloads the shared object; answers the result of CloseMachOPlugIn.
    int32_t Unload();
    bool IsOpen() const { return m_Group != nullptr; }
    const std::string& GetError() const { return m_Error; }

    CProcessGroupInterface* GetGroup() const { return m_Group; }
    // The library's call record of this bundle.
    CRTASCallRecord* GetCallRecord() const { return m_CallRecord; }
    DispatcherProc GetDispatcher() const { return m_Dispatcher; }

    std::string GetManufacturer(OSType* code = nullptr) const;
    std::string GetPlugInNames(int32_t* version = nullptr) const;
    int32_t GetEffectTypeCount() const;
    bool GetEffectTypeInfo(int32_t typeIndex, SEffectTypeInfo* info) const;
    // The first effect type with these main channel counts, -1 when there is none.
    int32_t FindEffectType(int32_t inputs, int32_t outputs) const;

    // Loads a bundle's shared object as Load does (local symbols, all bound at load): its handle, or null with the
    // reason left for dlerror.
    static void* LoadExecutable(const std::string& executable);

private:
    bool Fail(const std::string& message);
    bool Open();

    void* m_Handle = nullptr;
    NewMachOPlugInProc m_New = nullptr;
    CloseMachOPlugInProc m_Close = nullptr;
    DispatcherProc m_Dispatcher = nullptr;
    CProcessGroupInterface* m_Group = nullptr;
    CRTASCallRecord* m_CallRecord = nullptr;
    std::string m_Error;
};

} // namespace RTASHost
