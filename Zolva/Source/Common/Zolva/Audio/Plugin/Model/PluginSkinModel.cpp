/*
 * Fills a skin model from a model file in two passes over the same factory. The plug-in's
 * constants are defined first, then a preliminary parse runs, after which the plug-in's objects
 * and those of the shared and global models are put into the target. The full parse comes last,
 * when those objects are already in place. The factory's required ids go to both the exposing and
 * the sharing step.
 */
#include "Zolva/Audio/Plugin/Model/PluginSkinModel.h"

#include "Zolva/Audio/DSP/Configuration/IProcessInfo.h"
#include "Zolva/Audio/DSP/Properties/IConstFilterProductInfo.h"
#include "Zolva/Audio/Plugin/IAudioPluginDataPath.h"
#include "Zolva/Audio/Plugin/Model/SkinModelSharing.h"
#include "Zolva/Audio/Plugin/Paths/PluginFolders.h"
#include "Zolva/Audio/Plugin/SkinObjects/ExposePluginObjects.h"
#include "Zolva/Core/Core/Strings/IntToString.h"
#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include <initializer_list>
#include <memory>

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

// Variables are set as text, so a count of 2 is passed on as "2".
void SetSkinConstantNumber(Containers::CNamedAttributes& variables, const char* name, int value)
{
    Core::CCharString text;
    Core::IntToString(value, text);
    variables.SetValue(name, text.GetString());
}

// The count of a list of the record, 0 without one.
template <class List>
int SkinConstantCount(const List* list)
{
    return list ? list->GetCount() : 0;
}

// The default I/O configuration of a process description: the listed one at the default index, else the
// description itself.
const DSP::IIOConfiguration& SkinConstantIOConfiguration(const DSP::IProcessInfo& process)
{
    const int index = process.GetDefaultIOConfigurationIndex();
    const Containers::IVector<DSP::IIOConfiguration>& configurations = process.GetIOConfigurations();
    // The index is checked at both ends: with two configurations, 0 and 1 pick a listed one, while
    // -1 or 2 falls back to the description, which is itself an I/O configuration.
    if (index >= 0 && index < configurations.GetCount())
        return configurations.GetItem(index);
    return process;
}

} // namespace

void DefinePluginSkinConstants(const IPluginGUIConnections& connections, Containers::CNamedAttributes& variables)
{
    // Without process information the two audio counts are not set at all, unlike the list counts
    // further down, which become 0 when their list is null.
    if (const DSP::IProcessInfo* process = connections.GetProcessInfo())
    {
        const DSP::IIOConfiguration& configuration = SkinConstantIOConfiguration(*process);
        SetSkinConstantNumber(variables, "PLUGIN_AUDIO_INPUTS_COUNT", configuration.GetInputs().GetCount());
        SetSkinConstantNumber(variables, "PLUGIN_AUDIO_OUTPUTS_COUNT", configuration.GetOutputs().GetCount());
    }
    if (const DSP::IConstFilterProductInfo* product = connections.GetProductInfo())
    {
        variables.SetValue("PLUGIN_NAME", product->GetName());
        variables.SetValue("PLUGIN_VERSION", product->GetVersion());
        variables.SetValue("PLUGIN_COPYRIGHT", product->GetCopyright());
        variables.SetValue("PLUGIN_MANUFACTURER", product->GetManufacturer());
    }
    {
        char* folder = nullptr;
        GetPluginDataFolder(folder);
        // The folder string comes back as an array the caller must free; the holder does so at the
        // end of this block, and a pointer left null gives an empty value.
        const std::unique_ptr<char[]> owned(folder);
        variables.SetValue("PLUGIN_DATA_PATH", folder ? folder : "");
    }
    if (const IAudioPluginDataPath* paths = connections.GetDataPath())
        variables.SetValue("PLUGIN_USER_DOCUMENTS_PATH", paths->GetUserDataFolder());
    SetSkinConstantNumber(variables, "PLUGIN_INPUT_PARAMS_COUNT", SkinConstantCount(connections.GetInputParams()));
    SetSkinConstantNumber(variables, "PLUGIN_INPUT_CURVES_COUNT", SkinConstantCount(connections.GetInputCurves()));
    SetSkinConstantNumber(variables, "PLUGIN_INPUT_SURFACES_COUNT", SkinConstantCount(connections.GetInputSurfaces()));
    SetSkinConstantNumber(variables, "PLUGIN_INPUT_CUSTOM_PROPERTIES_COUNT",
                          SkinConstantCount(connections.GetInputProperties()));
    SetSkinConstantNumber(variables, "PLUGIN_OUTPUT_PARAMS_COUNT", SkinConstantCount(connections.GetOutputParams()));
    SetSkinConstantNumber(variables, "PLUGIN_PRIVATE_OUTPUT_PARAMS_COUNT",
                          SkinConstantCount(connections.GetPrivateOutputs()));
    SetSkinConstantNumber(variables, "PLUGIN_OUTPUT_CURVES_COUNT", SkinConstantCount(connections.GetOutputCurves()));
    SetSkinConstantNumber(variables, "PLUGIN_OUTPUT_SURFACES_COUNT",
                          SkinConstantCount(connections.GetOutputSurfaces()));
    SetSkinConstantNumber(variables, "PLUGIN_OUTPUT_CUSTOM_PROPERTIES_COUNT",
                          SkinConstantCount(connections.GetOutputProperties()));
}

bool LoadPluginSkinModel(const char* path, AppEngine::ISkinModel& target, const IPluginGUIConnections& connections,
                         Core::IMessageLog* log, Core::ICommand* inputChanged, Core::ICommand* paramChanged,
                         AppEngine::ISkinModel* sharedModel, AppEngine::ISkinModel* globalModel)
{
    // The factory works on this parser by reference, so the parser is declared first and outlives
    // it.
    AppEngine::CSkinParser parser(log);
    AppEngine::CSkinModelFactory factory(log, parser, target, nullptr);
    // The constants must be in the factory's variables before either pass reads the file.
    DefinePluginSkinConstants(connections, factory.GetVariables());
    // A failure here returns before any object has been exposed to or shared with the target.
    if (!factory.PreParseModelFile(path))
        return false;
    // Taken after the preliminary pass and handed on by address, so the steps below work with the
    // same record the factory holds.
    AppEngine::ISkinModelExposure& required = factory.GetRequiredIds();
    ExposePluginObjects(&connections, &target, &required, inputChanged, paramChanged, nullptr, nullptr, false);
    // Either model may be null and is then skipped; the shared model's objects go in before the
    // global model's.
    for (AppEngine::ISkinModel* further : {sharedModel, globalModel})
    {
        if (further)
            ShareObjectsWithSkinModel(target, *further, &required);
    }
    // The result of this pass is the result of the load. Nothing exposed or shared above is taken
    // back when it fails, so after false the caller should discard the target rather than load
    // into it again.
    return factory.ParseModelFile(path, true);
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
