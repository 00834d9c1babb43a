/*
 * Checks how the attributes of an action element become the settings of the action that loads a
 * plug-in. CreateShell runs attributes through a factory and returns the resulting action, whose
 * settings the tests then compare with tables of expected texts and lists. The last test stands
 * apart and covers how an index is read from a property id.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Zolva/Audio/PluginHost/Shell/CLoadAudioPluginAction.h"
#include "Zolva/Audio/PluginHost/Shell/CLoadAudioPluginActionFactory.h"
#include "Zolva/Core/Containers/CNamedAttributes.h"

using Zolva::Audio::PluginHost::CLoadAudioPluginAction;
using Zolva::Audio::PluginHost::CLoadAudioPluginActionFactory;
using Zolva::Containers::CNamedAttributes;

namespace {

// The factory is destroyed on return, so the settings must live in the action itself. The action
// belongs to the caller, which is why it is wrapped in a unique_ptr.
std::unique_ptr<CLoadAudioPluginAction> CreateShell(const CNamedAttributes& attributes)
{
    CLoadAudioPluginActionFactory factory(nullptr, nullptr, nullptr);
    Zolva::AppEngine::ICustomAction* action = factory.CreateAction(attributes);
    auto* shell = dynamic_cast<CLoadAudioPluginAction*>(action);
    EXPECT_NE(nullptr, shell);
    return std::unique_ptr<CLoadAudioPluginAction>(shell);
}

// Copies into standard strings, so a whole list can be compared in a single check and printed when
// it differs.
std::vector<std::string> Texts(const std::vector<Zolva::Core::CCharString>& items)
{
    std::vector<std::string> texts;
    for (const Zolva::Core::CCharString& item : items)
        texts.push_back(item.GetString());
    return texts;
}

} // namespace

TEST(LoadAudioPluginActionFactory, AnElementWithoutAttributesGetsOnlyTheTwoDefaultIds)
{
    std::unique_ptr<CLoadAudioPluginAction> shell = CreateShell(CNamedAttributes());
    const CLoadAudioPluginAction::SSettings& settings = shell->GetSettings();
    EXPECT_STREQ("dsp.sample_rate", settings.sampleRateParamId.GetString());
    EXPECT_STREQ("dsp.max_block_size", settings.maxBlockSizeParamId.GetString());
    // Goes through pointers, so the settings are checked in place and not copied into the list.
    for (const Zolva::Core::CCharString* text :
         {&settings.pluginPropertyId, &settings.pluginNameStringId, &settings.pluginCustomNameStringId,
          &settings.pluginErrorParamId, &settings.pluginBypassParamId, &settings.pluginShowEditorParamId,
          &settings.pluginEditorHPositionParamId, &settings.pluginEditorVPositionParamId,
          &settings.pluginLoadedParamId, &settings.trackPluginUndoParamId, &settings.vstPathStringId,
          &settings.messageStringId, &settings.paramMappingPropertyId, &settings.midiRoutingPropertyId,
          &settings.displayPrefix, &settings.genericEditorSkinPath})
        EXPECT_TRUE(text->IsEmpty()) << text->GetString();
    EXPECT_TRUE(settings.mappingParametersIds.empty());
    EXPECT_TRUE(settings.midiOutputPorts.empty());
    CLoadAudioPluginActionFactory factory(nullptr, nullptr, nullptr);
    EXPECT_EQ(nullptr, factory.SetMessageLog(nullptr));
}

TEST(LoadAudioPluginActionFactory, EveryAttributeReachesItsSettingAndUnknownOnesAreIgnored)
{
    struct SCase
    {
        const char* key;
        // A pointer to member lets one row name both the attribute and the field it must reach, so
        // the same table serves for writing the attributes and for checking the settings.
        Zolva::Core::CCharString CLoadAudioPluginAction::SSettings::*setting;
    };
    typedef CLoadAudioPluginAction::SSettings S;
    const SCase cases[] = {{"plugin_property_id", &S::pluginPropertyId},
                           {"sample_rate_param_id", &S::sampleRateParamId},
                           {"max_block_size_param_id", &S::maxBlockSizeParamId},
                           {"plugin_name_string_id", &S::pluginNameStringId},
                           {"plugin_custom_name_string_id", &S::pluginCustomNameStringId},
                           {"plugin_error_param_id", &S::pluginErrorParamId},
                           {"plugin_bypass_param_id", &S::pluginBypassParamId},
                           {"plugin_show_editor_param_id", &S::pluginShowEditorParamId},
                           {"plugin_editor_h_position_param_id", &S::pluginEditorHPositionParamId},
                           {"plugin_editor_v_position_param_id", &S::pluginEditorVPositionParamId},
                           {"plugin_loaded_param_id", &S::pluginLoadedParamId},
                           {"track_plugin_undo_param_id", &S::trackPluginUndoParamId},
                           {"vst_path_string_id", &S::vstPathStringId},
                           {"message_string_id", &S::messageStringId},
                           {"param_mapping_property_id", &S::paramMappingPropertyId},
                           {"midi_routing_property_id", &S::midiRoutingPropertyId},
                           {"display_prefix", &S::displayPrefix},
                           {"generic_editor_skin_path", &S::genericEditorSkinPath}};
    CNamedAttributes attributes;
    // The value contains its own key, as in "v.display_prefix", so two attributes that landed in
    // each other's settings would be noticed.
    for (const SCase& item : cases)
        attributes.SetValue(item.key, (std::string("v.") + item.key).c_str());
    attributes.SetValue("unknown_setting", "x");
    std::unique_ptr<CLoadAudioPluginAction> shell = CreateShell(attributes);
    for (const SCase& item : cases)
        EXPECT_EQ(std::string("v.") + item.key, (shell->GetSettings().*item.setting).GetString()) << item.key;

    // Empty values: the two ids with a default take it, every other setting stays empty.
    CNamedAttributes empty;
    // These attributes are present but empty, unlike the first test, where they are absent. Both
    // must lead to the same defaults.
    for (const SCase& item : cases)
        empty.SetValue(item.key, "");
    std::unique_ptr<CLoadAudioPluginAction> defaults = CreateShell(empty);
    for (const SCase& item : cases)
    {
        // Held as a std::string so that == compares the text and not the pointers.
        const std::string key = item.key;
        const char* expected = key == "sample_rate_param_id"      ? "dsp.sample_rate"
                               : key == "max_block_size_param_id" ? "dsp.max_block_size"
                                                                  : "";
        EXPECT_STREQ(expected, (defaults->GetSettings().*item.setting).GetString()) << item.key;
    }
}

// Position carries meaning in these lists, so an empty item must hold its place: in "a;;c" the "c"
// stays at index 2.
TEST(LoadAudioPluginActionFactory, ListsKeepEveryItemInItsSlot)
{
    struct SCase
    {
        const char* value;
        std::vector<std::string> items;
    };
    // The number of items is the number of separators plus one: "a;b;c;" has three separators and
    // gives four items, the last one empty. The empty text is the exception and gives no item at
    // all. Spaces are kept as part of an item.
    const SCase cases[] = {{"a;b;c", {"a", "b", "c"}},
                           {"a;;c", {"a", "", "c"}},
                           {"a;b;c;", {"a", "b", "c", ""}},
                           {";a", {"", "a"}},
                           {"", {}},
                           {" a; b", {" a", " b"}},
                           {";", {"", ""}}};
    for (const SCase& item : cases)
    {
        SCOPED_TRACE(item.value);
        CNamedAttributes attributes;
        // The same text goes to a list of ids and a list of ports, so both are held to the same
        // splitting rules.
        attributes.SetValue("mapping_parameters_ids", item.value);
        attributes.SetValue("midi_input_ports", item.value);
        std::unique_ptr<CLoadAudioPluginAction> shell = CreateShell(attributes);
        EXPECT_EQ(item.items, Texts(shell->GetSettings().mappingParametersIds));
        EXPECT_EQ(item.items, Texts(shell->GetSettings().midiInputPorts));
    }
    // Lists of different lengths are taken as they are.
    CNamedAttributes attributes;
    // Three ids, one name and two enabled entries: no list is padded to the longest or cut to the
    // shortest, so code that walks them together has to check each length.
    attributes.SetValue("mapping_parameters_ids", "p0;p1;p2");
    attributes.SetValue("mapping_parameters_names_strings_ids", "n0");
    attributes.SetValue("mapping_enabled_param_ids", "e0;e1");
    attributes.SetValue("midi_output_ports", "Out A;Out B");
    std::unique_ptr<CLoadAudioPluginAction> shell = CreateShell(attributes);
    EXPECT_EQ(3u, shell->GetSettings().mappingParametersIds.size());
    EXPECT_EQ(1u, shell->GetSettings().mappingParametersNamesStringsIds.size());
    EXPECT_EQ(2u, shell->GetSettings().mappingEnabledParamIds.size());
    // The outer parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ((std::vector<std::string>{"Out A", "Out B"}), Texts(shell->GetSettings().midiOutputPorts));
}

TEST(LoadAudioPluginAction, ThePropertyIndexIsTheNumberLeftAfterThePrefix)
{
    struct SCase
    {
        const char* id;
        int index;
    };
    // After the prefix is removed, the rest must be a number: "dsp.input_property12" leaves "12"
    // and gives 12, while an empty rest gives -1. The prefix counts only at the start and may be
    // absent, so "7" gives 7 but "xdsp.input_property3" gives -1. A sign is accepted, so a
    // negative result can be something other than -1.
    const SCase cases[] = {{"dsp.input_property3", 3},   {"dsp.input_property12", 12}, {"dsp.input_property", -1},
                           {"custom.plugin", -1},         {"", -1},                     {"7", 7},
                           {"dsp.input_property-2", -2}, {"xdsp.input_property3", -1}};
    for (const SCase& item : cases)
        EXPECT_EQ(item.index, CLoadAudioPluginAction::ParsePluginPropertyIndex(item.id)) << item.id;
}
