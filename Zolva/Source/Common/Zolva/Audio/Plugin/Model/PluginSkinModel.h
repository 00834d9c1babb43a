#pragma once

#include "Zolva/Audio/Plugin/IPluginGUIConnections.h"
#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// The skin and model variables of an instance, set (or replaced) in the table from its connections record:
// "PLUGIN_AUDIO_INPUTS_COUNT" and "PLUGIN_AUDIO_OUTPUTS_COUNT" (the default I/O configuration of the process
// description, when there is one), "PLUGIN_NAME", "PLUGIN_VERSION", "PLUGIN_COPYRIGHT" and "PLUGIN_MANUFACTURER"
// (when there is product information), "PLUGIN_DATA_PATH" (the plug-in module's data folder, no final "/"),
// "PLUGIN_USER_DOCUMENTS_PATH" (when there are data paths; ends with "/") and the nine object counts
// "PLUGIN_INPUT_PARAMS_COUNT" ... "PLUGIN_OUTPUT_CUSTOM_PROPERTIES_COUNT" ("0" for a list the record lacks).
// Numbers are decimal. Reads the record's sources only.
void DefinePluginSkinConstants(const IPluginGUIConnections& connections, Containers::CNamedAttributes& variables);

// Loads a model file into the target model with the instance's variables defined and with the instance objects
// that the file refers to: a pre-parse pass notes the ids the file refers to; the instance objects among them are
// exposed (ExposePluginObjects with the two change commands, each may be null); the exposed objects of the shared
// and the global model (each may be null) whose ids the file refers to are shared into the target; then the parse
// pass creates the file's own objects. Every parser and factory message goes to the log (may be null). True when
// the file was parsed without a fatal error; a failed pre-parse exposes nothing, a failed parse pass leaves what
// was added in the target. Runs on the thread that owns the three models; keeps nothing.
bool LoadPluginSkinModel(const char* path, AppEngine::ISkinModel& target, const IPluginGUIConnections& connections,
                         Core::IMessageLog* log, Core::ICommand* inputChanged, Core::ICommand* paramChanged,
                         AppEngine::ISkinModel* sharedModel, AppEngine::ISkinModel* globalModel);

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
