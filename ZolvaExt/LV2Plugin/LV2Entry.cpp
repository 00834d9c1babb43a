// The bundle's LV2 entry point: the plug-in's one descriptor, whose callbacks hand every call to the instance
// (CLV2Plugin), and its extension data: the state interface and the description that the Turtle writer reads.

#include "ZolvaExt/LV2Plugin/CLV2Plugin.h"
#include "ZolvaExt/LV2Plugin/LV2Description.h"
#include "ZolvaExt/LV2Plugin/LV2PluginURI.h"

#include "Zolva/Audio/DSP/Properties/CFilterProductInfo.h"
#include "Zolva/Audio/Plugin/IAudioPluginDataPath.h"
#include "Zolva/Audio/Plugin/IStaticSettings.h"
#include "Zolva/Audio/Plugin/ProductHooks.h"

#include <cstring>

namespace ZolvaExt {
namespace LV2Plugin {

namespace {

// No check is made here: the handle must be one that Instantiate returned and Cleanup has not yet
// deleted.
CLV2Plugin* Plugin(LV2_Handle instance)
{
    return static_cast<CLV2Plugin*>(instance);
}

LV2_Handle Instantiate(const LV2_Descriptor*, double rate, const char* bundlePath, const LV2_Feature* const* features)
{
    // The result goes back to the host unchanged; in LV2 a null handle means that instantiation
    // failed.
    return CLV2Plugin::Create(rate, bundlePath, features);
}

void ConnectPort(LV2_Handle instance, uint32_t port, void* data)
{
    Plugin(instance)->ConnectPort(port, data);
}

void Activate(LV2_Handle instance)
{
    Plugin(instance)->Activate();
}

void Run(LV2_Handle instance, uint32_t sampleCount)
{
    Plugin(instance)->Run(sampleCount);
}

void Deactivate(LV2_Handle instance)
{
    Plugin(instance)->Deactivate();
}

void Cleanup(LV2_Handle instance)
{
    // Ends the life of the port layout too, so port records and texts obtained through the
    // description must not be used after this.
    delete Plugin(instance);
}

LV2_State_Status Save(LV2_Handle instance, LV2_State_Store_Function store, LV2_State_Handle handle, uint32_t flags,
                      const LV2_Feature* const*)
{
    // The host's state features are dropped; the status of SaveState, which may be that of the
    // host's own store call, is passed on.
    return Plugin(instance)->SaveState(store, handle, flags);
}

LV2_State_Status Restore(LV2_Handle instance, LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle,
                         uint32_t flags, const LV2_Feature* const*)
{
    return Plugin(instance)->RestoreState(retrieve, handle, flags);
}

const char* DescribeName(LV2_Handle)
{
    // Product-wide data, so the handle is not used. Null becomes "" because the Turtle writer
    // builds a std::string from the result.
    const char* name = Zolva::Audio::Plugin::GetFilterProductInfo().GetName();
    return name ? name : "";
}

const char* DescribeMaker(LV2_Handle)
{
    const char* maker = Zolva::Audio::Plugin::GetFilterProductInfo().GetManufacturer();
    return maker ? maker : "";
}

uint32_t DescribeChannelCount(LV2_Handle instance)
{
    return static_cast<uint32_t>(Plugin(instance)->GetPortLayout().GetChannelCount());
}

uint32_t DescribePortCount(LV2_Handle instance)
{
    return Plugin(instance)->GetPortLayout().GetPortCount();
}

const ZolvaLV2Port* DescribePort(LV2_Handle instance, uint32_t index)
{
    const CLV2PortLayout& layout = Plugin(instance)->GetPortLayout();
    // GetPort does not check its index, so the bound is tested here. The pointer refers to the
    // layout's own record, not to a copy.
    return index < layout.GetPortCount() ? &layout.GetPort(index) : nullptr;
}

double DescribeControlValue(LV2_Handle instance, uint32_t index)
{
    // The index is passed on unchecked; the Turtle writer asks only for ports whose kind is
    // control input.
    return Plugin(instance)->GetControlValue(index);
}

int LoadPresetFile(LV2_Handle instance, const char* path)
{
    // A null path counts as a refusal and gives 0, without reaching the instance.
    return path && Plugin(instance)->GetInternals().LoadPresetFile(path) ? 1 : 0;
}

const char* FactoryPresetsFolder(LV2_Handle instance)
{
    Zolva::Audio::Plugin::IStaticSettings* settings = Plugin(instance)->GetInternals().GetStaticSettings();
    // Missing settings and a null folder both end as "", so the caller can use the result as a
    // string without a test.
    const char* folder = settings ? settings->GetFilePaths().GetFactoryPresetsFolder() : nullptr;
    return folder ? folder : "";
}

const void* ExtensionData(const char* uri)
{
    // Static tables, because the host keeps the returned pointers. The initialisers are positional
    // and several callbacks share a signature (name and maker, channel count and port count), so a
    // swapped pair would still compile; keep them in the order of the struct's fields.
    static const LV2_State_Interface s_State = {&Save, &Restore};
    static const ZolvaLV2Description s_Description = {
        &DescribeName, &DescribeMaker, &DescribeChannelCount, &DescribePortCount, &DescribePort,
        &DescribeControlValue, &LoadPresetFile, &FactoryPresetsFolder};
    if (std::strcmp(uri, LV2_STATE__interface) == 0)
        return &s_State;
    if (std::strcmp(uri, ZOLVA_LV2_DESCRIPTION_URI) == 0)
        return &s_Description;
    return nullptr;
}

} // namespace

} // namespace LV2Plugin
} // namespace ZolvaExt

// The one plug-in of the bundle.
LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index)
{
    using namespace ZolvaExt::LV2Plugin;
    // Activate, Deactivate and Cleanup also share a signature, so their order here matters just as
    // much. The URI is read once, on the first call.
    static const LV2_Descriptor s_Descriptor = {GetPluginURI(), &Instantiate, &ConnectPort, &Activate, &Run,
                                                &Deactivate,    &Cleanup,     &ExtensionData};
    // Hosts count up from 0 until they get null, so the null for index 1 ends the search.
    return index == 0 ? &s_Descriptor : nullptr;
}
