/*
 * Turns the attributes of one skin element into a new CLoadAudioPluginAction with its settings
 * filled in. CreateAction passes on the three pointers kept by the constructor, which must still
 * be valid then, and copies the text attributes through two helpers that differ in whether a
 * default replaces a missing or empty value. List attributes go through SplitList and are appended
 * item by item. Nothing is validated on the way, so a misspelt id reaches the action as plain
 * text.
 */
#include "Zolva/Audio/PluginHost/Shell/CLoadAudioPluginActionFactory.h"

#include "Zolva/Audio/PluginHost/Shell/CLoadAudioPluginAction.h"
#include "Zolva/Core/Containers/IConstNamedAttributes.h"

#include <cstring>

namespace Zolva {
namespace Audio {
namespace PluginHost {

namespace {

// The attribute's text, the empty text when absent.
Core::CCharString ShellAttribute(const Containers::IConstNamedAttributes& attributes, const char* key)
{
    const char* value = attributes.GetValue(key);
    return Core::CCharString(value ? value : "");
}

// The attribute's text, the default when absent or empty.
Core::CCharString ShellAttributeOr(const Containers::IConstNamedAttributes& attributes, const char* key,
                                   const char* fallback)
{
    const char* value = attributes.GetValue(key);
    return Core::CCharString(value && *value ? value : fallback);
}

// An absent attribute and an empty one both leave the list as it was. Items are added to what is
// there, so CreateAction calls this once for each list of a fresh action.
void AppendShellList(const Containers::IConstNamedAttributes& attributes, const char* key,
                     std::vector<Core::CCharString>& list)
{
    const char* value = attributes.GetValue(key);
    if (!value)
        return;
    for (Core::CCharString& item : CLoadAudioPluginActionFactory::SplitList(value))
        list.push_back(item);
}

} // namespace

CLoadAudioPluginActionFactory::CLoadAudioPluginActionFactory(Core::ICapture* skinCapture,
                                                             Core::ICommand* skinStateCommand,
                                                             Runtime::INamedObjectsFactory* preferences)
    : m_pSkinCapture(skinCapture), m_pSkinStateCommand(skinStateCommand), m_pPreferences(preferences)
{
}

Core::IMessageLog* CLoadAudioPluginActionFactory::SetMessageLog(Core::IMessageLog*)
{
    return nullptr;
}

// "a;;b" gives "a", "" and "b", and "a;" gives "a" and "". Spaces around an item stay part of it.
std::vector<Core::CCharString> CLoadAudioPluginActionFactory::SplitList(const char* value)
{
    std::vector<Core::CCharString> items;
    // The loop below stores at least one item, so without this exit an empty value would give a
    // list with one empty item.
    if (!value || !*value)
        return items;
    const char* start = value;
    for (;;)
    {
        const char* end = std::strchr(start, ';');
        Core::CCharString item;
        // In "gain;cutoff" the first item has length 4 from the pointer difference; start then
        // moves to offset 5, and the last item takes the remaining 6 characters from strlen.
        item.AppendChars(start, static_cast<int>(end ? end - start : std::strlen(start)));
        items.push_back(item);
        // Tested after the item is stored, so the text behind the last separator is kept, even if
        // empty.
        if (!end)
            break;
        start = end + 1;
    }
    return items;
}

// The factory keeps no pointer to the new action. The settings are a reference into the action
// itself, so the assignments below fill it in place.
AppEngine::ICustomAction* CLoadAudioPluginActionFactory::CreateAction(
    const Containers::IConstNamedAttributes& attributes) const
{
    CLoadAudioPluginAction* action = new CLoadAudioPluginAction(m_pSkinCapture, m_pSkinStateCommand, m_pPreferences);
    CLoadAudioPluginAction::SSettings& settings = action->GetSettings();
    settings.pluginPropertyId = ShellAttribute(attributes, "plugin_property_id");
    settings.sampleRateParamId = ShellAttributeOr(attributes, "sample_rate_param_id", kDefaultSampleRateParamId);
    settings.maxBlockSizeParamId =
        ShellAttributeOr(attributes, "max_block_size_param_id", kDefaultMaxBlockSizeParamId);
    settings.pluginNameStringId = ShellAttribute(attributes, "plugin_name_string_id");
    settings.pluginCustomNameStringId = ShellAttribute(attributes, "plugin_custom_name_string_id");
    settings.pluginErrorParamId = ShellAttribute(attributes, "plugin_error_param_id");
    settings.pluginBypassParamId = ShellAttribute(attributes, "plugin_bypass_param_id");
    settings.pluginShowEditorParamId = ShellAttribute(attributes, "plugin_show_editor_param_id");
    settings.pluginEditorHPositionParamId = ShellAttribute(attributes, "plugin_editor_h_position_param_id");
    settings.pluginEditorVPositionParamId = ShellAttribute(attributes, "plugin_editor_v_position_param_id");
    settings.pluginLoadedParamId = ShellAttribute(attributes, "plugin_loaded_param_id");
    settings.trackPluginUndoParamId = ShellAttribute(attributes, "track_plugin_undo_param_id");
    settings.vstPathStringId = ShellAttribute(attributes, "vst_path_string_id");
    settings.messageStringId = ShellAttribute(attributes, "message_string_id");
    settings.paramMappingPropertyId = ShellAttribute(attributes, "param_mapping_property_id");
    settings.midiRoutingPropertyId = ShellAttribute(attributes, "midi_routing_property_id");
    settings.displayPrefix = ShellAttribute(attributes, "display_prefix");
    settings.genericEditorSkinPath = ShellAttribute(attributes, "generic_editor_skin_path");
    // The mapping code reads the parameter, name and enabled lists with the same index, so slot 2
    // is the third item of each. An item left empty in one list keeps the later ones aligned.
    AppendShellList(attributes, "mapping_parameters_ids", settings.mappingParametersIds);
    AppendShellList(attributes, "mapping_parameters_names_strings_ids", settings.mappingParametersNamesStringsIds);
    AppendShellList(attributes, "mapping_enabled_param_ids", settings.mappingEnabledParamIds);
    // The sizes of the two port lists set the range that port -1 covers in ConnectMIDIInput and
    // ConnectMIDIOutput.
    AppendShellList(attributes, "midi_input_ports", settings.midiInputPorts);
    AppendShellList(attributes, "midi_output_ports", settings.midiOutputPorts);
    return action;
}

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
