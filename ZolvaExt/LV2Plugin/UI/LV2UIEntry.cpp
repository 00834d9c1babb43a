// The LV2 UI entry point of a plug-in's shared object: one X11 UI, "<plug-in URI>#ui", for the plug-in the same
// object describes (lv2_descriptor(0)). Its instantiation needs the host's parent window (ui:parent), urid:map and
// instance access; without them it returns null with a message, and the host shows its own controls instead.

#include "ZolvaExt/LV2Plugin/CLV2Log.h"
#include "ZolvaExt/LV2Plugin/CLV2Plugin.h"
#include "ZolvaExt/LV2Plugin/UI/CLV2UI.h"

#include <lv2/core/lv2.h>
#include <lv2/instance-access/instance-access.h>
#include <lv2/log/log.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <cstdint>
#include <cstring>
#include <string>

// The plug-in entry of the same shared object (weak: the UI's own library is linked without it).
extern "C" const LV2_Descriptor* lv2_descriptor(uint32_t index) __attribute__((weak));

namespace {

using ZolvaExt::LV2Plugin::CLV2Log;
using ZolvaExt::LV2Plugin::CLV2Plugin;
using ZolvaExt::LV2Plugin::CLV2UI;

// Walks the null-terminated list, treating a null list as empty, and returns the data of the first
// match. The flag tells a feature listed with null data from one that is absent.
const void* Feature(const LV2_Feature* const* features, const char* uri, bool& present)
{
    present = false;
    for (const LV2_Feature* const* feature = features; feature && *feature; ++feature)
        if ((*feature)->URI && std::strcmp((*feature)->URI, uri) == 0)
        {
            present = true;
            return (*feature)->data;
        }
    return nullptr;
}

// For callers to whom null data and a missing feature mean the same.
const void* Feature(const LV2_Feature* const* features, const char* uri)
{
    bool present = false;
    return Feature(features, uri, present);
}

LV2UI_Handle Instantiate(const LV2UI_Descriptor*, const char* pluginURI, const char*, LV2UI_Write_Function write,
                         LV2UI_Controller controller, LV2UI_Widget* widget, const LV2_Feature* const* features)
{
    // Built before the checks so that each refusal below can be reported; both lookups may yield
    // null here, and urid:map is only required further down.
    const CLV2Log log(static_cast<const LV2_Log_Log*>(Feature(features, LV2_LOG__log)),
                      static_cast<const LV2_URID_Map*>(Feature(features, LV2_URID__map)));
    // A weak function without a definition has a null address, so it is tested before the call.
    const LV2_Descriptor* plugin = lv2_descriptor ? lv2_descriptor(0) : nullptr;
    if (!plugin || !pluginURI || std::strcmp(pluginURI, plugin->URI) != 0)
    {
        log.Error("the editor belongs to %s, not to %s", plugin ? plugin->URI : "no plug-in",
                  pluginURI ? pluginURI : "no plug-in");
        return nullptr;
    }
    bool parentGiven = false;
    const void* parent = Feature(features, LV2_UI__parent, parentGiven);
    if (!parentGiven || !parent)
    {
        log.Error("the editor needs the host's parent window (%s): the host shows its own controls", LV2_UI__parent);
        return nullptr;
    }
    if (!Feature(features, LV2_URID__map))
    {
        log.Error("the editor needs %s: the host shows its own controls", LV2_URID__map);
        return nullptr;
    }
    // The later cast to CLV2Plugin has no runtime check. It relies on the URI comparison above,
    // which ties the instance to the plug-in this object describes.
    void* instance = const_cast<void*>(Feature(features, LV2_INSTANCE_ACCESS_URI));
    if (!instance)
    {
        log.Error("the editor needs instance access (%s): the host shows its own controls", LV2_INSTANCE_ACCESS_URI);
        return nullptr;
    }
    CLV2UI::SHost host;
    host.m_Write = write;
    host.m_Controller = controller;
    // Resize and touch are optional: a null pointer is stored when the host lacks them, and CLV2UI
    // tests for it before each use.
    host.m_pResize = static_cast<const LV2UI_Resize*>(Feature(features, LV2_UI__resize));
    host.m_pTouch = static_cast<const LV2UI_Touch*>(Feature(features, LV2_UI__touch));
    // The feature's data pointer is itself the X11 window number, so it is converted and never
    // dereferenced.
    host.m_Parent = reinterpret_cast<uintptr_t>(parent);
    std::unique_ptr<CLV2UI> ui = CLV2UI::Create(*static_cast<CLV2Plugin*>(instance), host, log);
    if (!ui)
        return nullptr;
    // The window number travels back the same way, as a pointer-sized value.
    if (widget)
        *widget = reinterpret_cast<LV2UI_Widget>(static_cast<uintptr_t>(ui->GetWidget()));
    // Ownership passes to the host, which holds the UI as an opaque handle until Cleanup deletes
    // it.
    return ui.release();
}

void Cleanup(LV2UI_Handle handle)
{
    // The destructor detaches the listeners and closes the editor, so the plug-in instance must
    // still exist here.
    delete static_cast<CLV2UI*>(handle);
}

void PortEvent(LV2UI_Handle handle, uint32_t port, uint32_t size, uint32_t format, const void* buffer)
{
    // Format 0 is a plain float; events in other formats or sizes are ignored. The bytes are
    // copied out, so the buffer needs no particular alignment.
    if (handle && format == 0 && size == sizeof(float) && buffer)
    {
        float value;
        std::memcpy(&value, buffer, sizeof(value));
        static_cast<CLV2UI*>(handle)->OnPortEvent(port, value);
    }
}

int Idle(LV2UI_Handle handle)
{
    // A null handle answers like a closed window, which ends the host's idle calls.
    return handle ? static_cast<CLV2UI*>(handle)->Idle() : 1;
}

int Show(LV2UI_Handle handle)
{
    // Non-zero reports failure to the host, here and in Hide.
    if (!handle)
        return 1;
    static_cast<CLV2UI*>(handle)->Show(true);
    return 0;
}

int Hide(LV2UI_Handle handle)
{
    if (!handle)
        return 1;
    static_cast<CLV2UI*>(handle)->Show(false);
    return 0;
}

const void* ExtensionData(const char* uri)
{
    // Static because the host keeps the returned pointers after this call ends.
    static const LV2UI_Idle_Interface idle = {&Idle};
    static const LV2UI_Show_Interface show = {&Show, &Hide};
    if (uri && std::strcmp(uri, LV2_UI__idleInterface) == 0)
        return &idle;
    if (uri && std::strcmp(uri, LV2_UI__showInterface) == 0)
        return &show;
    return nullptr;
}

} // namespace

extern "C" __attribute__((visibility("default"))) const LV2UI_Descriptor* lv2ui_descriptor(uint32_t index)
{
    const LV2_Descriptor* plugin = lv2_descriptor ? lv2_descriptor(0) : nullptr;
    // Hosts count the index up from 0 until they get null, so index 1 ends the list after this one
    // UI.
    if (index != 0 || !plugin || !plugin->URI)
        return nullptr;
    // The URI is the plug-in's, which the object fixes for the process.
    static const std::string uri = std::string(plugin->URI) + "#ui";
    // The descriptor points into the static string's buffer, so the string is initialised first
    // and never changed. A plug-in URI of "urn:a" gives "urn:a#ui". Both are built on the first
    // call that passes the check above.
    static const LV2UI_Descriptor descriptor = {uri.c_str(), &Instantiate, &Cleanup, &PortEvent, &ExtensionData};
    return &descriptor;
}
