// The state interface of the LV2 instance: the core's state record as one property, plain and portable text.
// The host calls both on its main thread while no block runs (the state extension's instantiation class).

#include "ZolvaExt/LV2Plugin/CLV2Plugin.h"

#include "ZolvaExt/LV2Plugin/LV2PluginURI.h"

#include "Zolva/Audio/Plugin/State/CStateRecord.h"

#include <cstring>
#include <string>

namespace ZolvaExt {
namespace LV2Plugin {

const char* const CLV2Plugin::kStateKeySuffix = "#state";

namespace {

LV2_URID StateKey(LV2_URID_Map* map)
{
    const std::string key = std::string(GetPluginURI()) + CLV2Plugin::kStateKeySuffix;
    return map->map(map->handle, key.c_str());
}

} // namespace

LV2_State_Status CLV2Plugin::SaveState(LV2_State_Store_Function store, LV2_State_Handle handle, uint32_t flags)
{
    (void)flags;
    Zolva::Core::CCharString text;
    if (!store || !Zolva::Audio::Plugin::CStateRecord::Build(m_Internals, text))
    {
        m_Log.Error("The plug-in state was not saved: the instance could not write it");
        return LV2_STATE_ERR_UNKNOWN;
    }
    return store(handle, StateKey(m_pMap), text.GetString(), static_cast<size_t>(text.GetLength()) + 1,
                 m_AtomString, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE);
}

LV2_State_Status CLV2Plugin::RestoreState(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle,
                                          uint32_t flags)
{
    (void)flags;
    if (!retrieve)
        return LV2_STATE_ERR_UNKNOWN;
    size_t size = 0;
    uint32_t type = 0;
    uint32_t valueFlags = 0;
    const char* text = static_cast<const char*>(retrieve(handle, StateKey(m_pMap), &size, &type, &valueFlags));
    // A state without the record (a host's default state, a preset of port values only) leaves the instance as
    // it is: the host sets the ports.
    if (!text)
        return LV2_STATE_SUCCESS;
    if (type != m_AtomString)
    {
        m_Log.Error("The plug-in state was not restored: its property is not a text (atom:String)");
        return LV2_STATE_ERR_BAD_TYPE;
    }
    if (size == 0 || text[size - 1] != '\0')
    {
        m_Log.Error("The plug-in state was not restored: its text does not end where its size says");
        return LV2_STATE_ERR_BAD_TYPE;
    }
    Zolva::Core::CCharString why;
    if (!Zolva::Audio::Plugin::CStateRecord::Restore(m_Internals, text, std::strlen(text), &why))
    {
        m_Log.Error("The plug-in state was not restored: %s",
                    why.IsEmpty() ? "the instance refused it (another edition's or a later version's state)"
                                  : why.GetString());
        return LV2_STATE_ERR_UNKNOWN;
    }
    MarkPortValuesSeen();
    return LV2_STATE_SUCCESS;
}

} // namespace LV2Plugin
} // namespace ZolvaExt
