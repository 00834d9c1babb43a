#include "Zolva/Audio/PluginHost/VSTHost/Module/VSTPluginLoading.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "VST2/EffectOpcodes.h"
#include "Zolva/Audio/PluginHost/VSTHost/Module/CVSTPluginAdapter.h"
#include "Zolva/Audio/PluginHost/PropertyValue/PluginHostLog.h"
#include "Zolva/Audio/PluginHost/PropertyValue/PluginPathText.h"
#include "Zolva/Audio/PluginHost/VSTHost/Module/VSTHostCallback.h"
#include "Zolva/Core/System/BundleLoading.h"

namespace Zolva {
namespace Audio {
namespace VSTHost {

namespace {

// Bytes of the name buffer a shell writes a sub-plug-in's name into.
const int kVSTShellNameBytes = 128;
// A shell that goes on listing beyond this many sub-plug-ins is not followed further.
const int kVSTMaxShellEntries = 10000;

// The bundle's entry point: "VSTPluginMain", else "main"; null when it has neither.
VSTPluginMainProc FindVSTEntryPoint(System::BundleHandle bundle)
{
    void* entry = System::GetBundleFunction(bundle, "VSTPluginMain");
    if (!entry)
        entry = System::GetBundleFunction(bundle, "main");
    return reinterpret_cast<VSTPluginMainProc>(entry);
}

// Addresses below this lie in the page no object is ever given (the null page).
const std::uintptr_t kVSTLowestRecordAddress = 4096;

// Whether the entry point's answer is an instance record: checked before anything else of it is used, the address
// first (not null, not in the null page, aligned for a record), then the magic number. A refusal says why in the
// plug-in hosting's log. A record refused is not closed (its dispatcher cannot be trusted); the bundle stays loaded
// as every bundle does.
bool IsVSTEffectRecord(const AEffect* effect, const char* path)
{
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(effect);
    char reason[160];
    if (!effect)
        std::snprintf(reason, sizeof(reason), "its entry point answered no instance");
    else if (address < kVSTLowestRecordAddress || address % alignof(AEffect) != 0)
        std::snprintf(reason, sizeof(reason), "its entry point answered the address %#llx, which holds no instance",
                      static_cast<unsigned long long>(address));
    else if (effect->magic != kEffectMagic)
        std::snprintf(reason, sizeof(reason),
                      "its entry point answered a record whose magic number is %#010x instead of %#010x ('VstP')",
                      static_cast<unsigned>(effect->magic), static_cast<unsigned>(kEffectMagic));
    else
        return true;
    const std::string message =
        std::string("VST 2 plug-in \"") + (path ? path : "") + "\" cannot be loaded: " + reason + ".";
    PluginHost::ReportPluginHostError(message.c_str());
    return false;
}

// Loads the bundle and calls its entry point; null (the bundle released) when either fails or the answer is no
// instance record.
AEffect* EnterVSTBundle(const char* path, int pluginId, System::BundleHandle& bundle)
{
    bundle = System::LoadBundle(path);
    if (!bundle)
        return nullptr;
    AEffect* effect = nullptr;
    if (VSTPluginMainProc entry = FindVSTEntryPoint(bundle))
    {
        effect = CallVSTEntryPoint(entry, pluginId);
        if (!IsVSTEffectRecord(effect, path))
            effect = nullptr;
    }
    if (!effect)
    {
        System::ReleaseBundle(bundle);
        bundle = nullptr;
    }
    return effect;
}

} // namespace

Plugin::IAudioPlugin* LoadVSTPlugin(const char* path, int pluginId)
{
    System::BundleHandle bundle = nullptr;
    AEffect* effect = EnterVSTBundle(path, pluginId, bundle);
    if (!effect)
        return nullptr;
    CVSTPluginAdapter* adapter = new CVSTPluginAdapter(effect, bundle, PluginHost::PluginBundleTitle(path).c_str());
    // Pins or parameters it cannot have: the adapter closes the instance and releases the bundle.
    if (adapter->GetVSTProcessor().IsRefused())
    {
        delete adapter;
        return nullptr;
    }
    return adapter;
}

std::vector<VSTPluginEntry> EnumerateVSTPlugins(const char* path)
{
    std::vector<VSTPluginEntry> entries;
    System::BundleHandle bundle = nullptr;
    AEffect* effect = EnterVSTBundle(path, 0, bundle);
    if (!effect)
        return entries;
    effect->resvd1 = 0;
    effect->resvd2 = 0;
    const auto dispatch = [effect](VstInt32 opcode, void* ptr) -> VstIntPtr {
        return effect->dispatcher ? effect->dispatcher(effect, opcode, 0, 0, ptr, 0.0f) : 0;
    };
    if (dispatch(effGetPlugCategory, nullptr) == 10)
    {
        while (entries.size() < static_cast<size_t>(kVSTMaxShellEntries))
        {
            char name[kVSTShellNameBytes];
            std::memset(name, 0, sizeof(name));
            const VstIntPtr id = dispatch(effShellGetNextPlugin, name);
            if (id == 0)
                break;
            name[sizeof(name) - 1] = '\0';
            VSTPluginEntry entry;
            entry.id = static_cast<int>(id);
            entry.name = name;
            entries.push_back(entry);
        }
    }
    else
    {
        dispatch(effOpen, nullptr);
        VSTPluginEntry entry;
        entry.name = PluginHost::PluginBundleTitle(path).c_str();
        entries.push_back(entry);
    }
    dispatch(effClose, nullptr);
    System::ReleaseBundle(bundle);
    return entries;
}

const char* GetDefaultPluginsFolder() { return "/Library/Audio/Plug-ins/VST"; }

const char* GetPluginFileExtension() { return "vst"; }

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva
