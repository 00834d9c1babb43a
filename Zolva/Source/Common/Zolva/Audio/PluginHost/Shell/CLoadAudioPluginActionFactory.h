#pragma once

#include "Zolva/Core/Core/Capture/ICapture.h"
#include <vector>

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Runtime/INamedObjectsFactory.h"
#include "Zolva/SkinEngine/Actions/ICustomActionFactory.h"

namespace Zolva {
namespace Audio {
namespace PluginHost {

// Makes the plug-in shell (CLoadAudioPluginAction) for every model ACTION element of type "load_plugin_action" and
// fills its settings from the element's attributes. The plug-in editor registers one with its skin model factory
// each time it is connected to its plug-in, handing it the skin UI's capture, its skin state command and the named
// objects its connections offer as preferences; none is owned, and each goes to every action made.
//
// Attributes (absent: empty, except the two ids with a default): "plugin_property_id", "sample_rate_param_id"
// (absent or empty: "dsp.sample_rate"), "max_block_size_param_id" (absent or empty: "dsp.max_block_size"),
// "plugin_name_string_id", "plugin_custom_name_string_id", "plugin_error_param_id", "plugin_bypass_param_id",
// "plugin_show_editor_param_id", "plugin_editor_h_position_param_id", "plugin_editor_v_position_param_id",
// "plugin_loaded_param_id", "track_plugin_undo_param_id", "vst_path_string_id", "message_string_id",
// "param_mapping_property_id", "midi_routing_property_id", "display_prefix", "generic_editor_skin_path", and the lists
// "mapping_parameters_ids", "mapping_parameters_names_strings_ids", "mapping_enabled_param_ids",
// "midi_input_ports", "midi_output_ports". A list is one attribute whose items are separated by ';' (no escaping, no
// trimming); every item keeps its place, empty ones included, since an item's position is its slot; an empty value
// gives no item. Unknown attributes are ignored; ids are checked when the action connects. Used on the thread of
// the skin model factory.
class CLoadAudioPluginActionFactory : public virtual AppEngine::ICustomActionFactory
{
public:
    static constexpr const char* kActionType = "load_plugin_action";
    static constexpr const char* kDefaultSampleRateParamId = "dsp.sample_rate";
    static constexpr const char* kDefaultMaxBlockSizeParamId = "dsp.max_block_size";

    CLoadAudioPluginActionFactory(Core::ICapture* skinCapture, Core::ICommand* skinStateCommand,
                                  Runtime::INamedObjectsFactory* preferences);
    ~CLoadAudioPluginActionFactory() override {}

    // The factory keeps no log: ignored, answers null.
    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) override;
    // A new shell with its settings; never null.
    AppEngine::ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) const override;

    // The items of a list attribute's value, as CreateAction splits it.
    static std::vector<Core::CCharString> SplitList(const char* value);

private:
    Core::ICapture* m_pSkinCapture;
    Core::ICommand* m_pSkinStateCommand;
    Runtime::INamedObjectsFactory* m_pPreferences;
};

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
