/*
 * Brings a VST 3 bundle into the process and takes it out again, keeping the bundle handle and the
 * module's own entry and exit calls paired.
 */
#include "Zolva/Audio/PluginHost/VST3Host/Module/VST3ModuleEntry.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

System::BundleHandle EnterVST3Module(const char* path, ::VST3::IPluginFactory*& factory)
{
    // Cleared first, so that the caller finds null here after a failure at any step.
    factory = nullptr;
    System::BundleHandle bundle = System::LoadBundle(path);
    if (!bundle)
        return nullptr;
    typedef bool (*EntryFunction)(void*);
    typedef ::VST3::IPluginFactory* (*FactoryFunction)();
    EntryFunction entry = reinterpret_cast<EntryFunction>(System::GetBundleFunction(bundle, "bundleEntry"));
    // A bundle without this export is still accepted; only an entry function that answers false
    // ends the load.
    if (entry && !entry(bundle))
    {
        LeaveVST3Module(bundle);
        return nullptr;
    }
    FactoryFunction getFactory =
        reinterpret_cast<FactoryFunction>(System::GetBundleFunction(bundle, "GetPluginFactory"));
    factory = getFactory ? getFactory() : nullptr;
    if (!factory)
    {
        LeaveVST3Module(bundle);
        return nullptr;
    }
    return bundle;
}

void LeaveVST3Module(System::BundleHandle bundle)
{
    if (!bundle)
        return;
    typedef bool (*ExitFunction)();
    // Looked up and called before the release, while the bundle's code is still held.
    ExitFunction exit = reinterpret_cast<ExitFunction>(System::GetBundleFunction(bundle, "bundleExit"));
    if (exit)
        exit();
    System::ReleaseBundle(bundle);
}

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
