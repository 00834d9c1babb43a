/*
 * Answers the requests plug-ins make of the host and runs their entry points. HostCallback finds
 * the adapter through the instance's resvd1, then passes parameter reports, events and time
 * requests to its processor and size requests to its editor; without a ready adapter it falls back
 * to fixed answers. The current shell identifier is the state shared across the process:
 * CallVSTEntryPoint sets it around the entry call, and the callback reads it when the plug-in asks
 * from inside that call.
 */
#include "Zolva/Audio/PluginHost/VSTHost/Module/VSTHostCallback.h"

#include <atomic>
#include <cstring>
#include <mutex>

#include "VST2/HostOpcodes.h"
#include "Zolva/Audio/PluginHost/VSTHost/Module/CVSTPluginAdapter.h"

namespace Zolva {
namespace Audio {
namespace VSTHost {

namespace {

// The plug-in identifier requested while an entry point runs.
std::atomic<VstInt32> s_CurrentShellId(0);

// Created on first use, so it exists even if a plug-in is loaded during static initialisation.
std::mutex& VSTEntryLock()
{
    static std::mutex lock;
    return lock;
}

// The host's texts go into the interface's 64-byte buffers: at most 63 characters, padded with zero bytes.
void CopyVSTHostText(void* buffer, const char* text)
{
    if (!buffer)
        return;
    char* target = static_cast<char*>(buffer);
    std::strncpy(target, text, 63);
    target[63] = '\0';
}

// Exact, case-sensitive match. "sizeWindow" is not in the list because HostCallback answers it
// itself, with a side effect on the editor.
bool IsVSTHostCapability(const char* text)
{
    static const char* const kCapabilities[] = {"sendVstEvents",    "sendVstMidiEvent", "receiveVstMidiEvent",
                                                "receiveVstEvents", "shellCategory",    "sendVstTimeInfo"};
    for (const char* capability : kCapabilities)
        if (std::strcmp(text, capability) == 0)
            return true;
    return false;
}

// The parameter reports (audioMasterAutomate, audioMasterBeginEdit, audioMasterEndEdit) for a valid index; on the
// audio thread inside a block without waiting for the events' locks.
void ReportVSTParameter(CVSTPluginAdapter& adapter, VstInt32 opcode, VstInt32 index)
{
    CVSTAudioProcessor& processor = adapter.GetVSTProcessor();
    CVSTHostParamsAdapter& params = processor.GetParamsAdapter();
    // The index comes from the plug-in; a report for a parameter that does not exist is dropped.
    if (!params.IsValidIndex(index))
        return;
    if (processor.IsOnProcessingThread())
    {
        // The last branch stands for audioMasterEndEdit, the one other opcode HostCallback sends
        // here.
        if (opcode == audioMasterAutomate)
            params.TryNotifyValueChanged(index);
        else if (opcode == audioMasterBeginEdit)
            params.TryNotifyEditBegun(index);
        else
            params.TryNotifyEditEnded(index);
        return;
    }
    NotifyVSTParameterReport(params.GetAdapter(index), opcode);
}

} // namespace

void NotifyVSTParameterReport(CVSTHostParamAdapter& parameter, VstInt32 opcode)
{
    if (opcode == audioMasterAutomate)
        parameter.NotifyValueChanged();
    else if (opcode == audioMasterBeginEdit)
        parameter.NotifyEditBegun();
    else
        parameter.NotifyEditEnded();
}

VstInt32 GetCurrentShellId() { return s_CurrentShellId.load(); }

AEffect* CallVSTEntryPoint(VSTPluginMainProc entry, VstInt32 pluginId)
{
    if (!entry)
        return nullptr;
    // Held while the plug-in's code runs. Callbacks from inside the entry point do not deadlock,
    // since the identifier is atomic and read without this lock. The mutex is not recursive, so an
    // entry point must not lead back here on the same thread.
    std::lock_guard<std::mutex> guard(VSTEntryLock());
    // With pluginId 1234, audioMasterCurrentId answers 1234 until the entry point returns, then 0
    // again.
    s_CurrentShellId.store(pluginId);
    AEffect* effect = entry(&HostCallback);
    s_CurrentShellId.store(0);
    return effect;
}

VstIntPtr HostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float)
{
    // The effect may be null, as the plug-in can call before its record exists.
    CVSTPluginAdapter* adapter = effect ? reinterpret_cast<CVSTPluginAdapter*>(effect->resvd1) : nullptr;
    // An adapter still under construction counts as absent, because its processor may not be built
    // yet.
    if (adapter && !adapter->IsReady())
        adapter = nullptr;
    switch (opcode)
    {
    case audioMasterAutomate:
    case audioMasterBeginEdit:
    case audioMasterEndEdit:
        if (adapter)
            ReportVSTParameter(*adapter, opcode, index);
        return 0;
    case audioMasterVersion:
        return 2400;
    case audioMasterCurrentId:
        return GetCurrentShellId();
    case audioMasterGetTime:
        // The time record's address travels as an integer; 0 reads as a null pointer, meaning no
        // time is available.
        return adapter ? reinterpret_cast<VstIntPtr>(adapter->GetVSTProcessor().RequestTimeInfo()) : 0;
    case audioMasterProcessEvents:
        return adapter ? adapter->GetVSTProcessor().TakePluginEvents(static_cast<const VstEvents*>(ptr)) : 0;
    case audioMasterSizeWindow:
        if (adapter && adapter->GetVSTEditor())
        {
            CVSTEditorAdapter& editor = *adapter->GetVSTEditor();
            // A plug-in that requests its sizes itself does not need its editor's size polled.
            editor.StopSizePolling();
            // The editor lives on the user-interface thread: from inside a block the request waits for its Idle.
            if (adapter->GetVSTProcessor().IsOnProcessingThread())
                editor.RequestSize(index, static_cast<int>(value));
            else
                editor.SetSize(index, static_cast<int>(value));
        }
        // The answer is 1 even when there was no editor to take the size.
        return 1;
    case audioMasterGetSampleRate:
        // The fraction is dropped: a rate of 44100.5 is answered as 44100.
        return adapter ? static_cast<VstIntPtr>(static_cast<float>(adapter->GetVSTProcessor().GetSampleRate()))
                       : 44100;
    case audioMasterGetBlockSize:
    {
        if (!adapter)
            return 512;
        const int blockSize = adapter->GetVSTProcessor().GetBlockSize();
        // A negative block size is answered as 0; the 512 above is just for an instance without a
        // ready adapter.
        return blockSize > 0 ? blockSize : 0;
    }
    case audioMasterGetVendorString:
        CopyVSTHostText(ptr, "Vantrel Audio");
        return 0;
    case audioMasterGetProductString:
        CopyVSTHostText(ptr, "Vantrel's VST Host");
        return 0;
    case audioMasterGetVendorVersion:
        return 1000;
    case audioMasterCanDo:
    {
        if (!ptr)
            return 0;
        const char* capability = static_cast<const char*>(ptr);
        if (std::strcmp(capability, "sizeWindow") == 0)
        {
            // Asking about this capability already ends the size polling, before a first resize
            // request arrives.
            if (adapter && adapter->GetVSTEditor())
                adapter->GetVSTEditor()->StopSizePolling();
            return 1;
        }
        return IsVSTHostCapability(capability) ? 1 : 0;
    }
    case audioMasterGetLanguage:
        return 1;
    // Opcodes not handled above get 0, the interface's answer for an unsupported request.
    default:
        return 0;
    }
}

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva
