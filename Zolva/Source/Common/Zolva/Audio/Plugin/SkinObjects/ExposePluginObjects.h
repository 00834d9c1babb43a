#pragma once

#include "Zolva/Audio/Plugin/IPluginGUIConnections.h"
#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Objects/ISkinModelExposure.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// Puts the running instance's objects into a skin model, all of them proxies that live on the model's side and are
// refreshed by its timer provider, so that skins, model files and scripts reach them by id:
// - "dsp.sample_rate", "dsp.max_block_size", "dsp.connected_inputs_count", "dsp.connected_outputs_count",
//   "dsp.input_busses_count", "dsp.output_busses_count" (read-only; each only when its source exists);
// - "dsp.input%d", "dsp.output%d", "dsp.private_output%d", then the input and output curves, strings, surfaces and
//   custom properties ("dsp.input_curve%d", "dsp.output_curve%d", ... "dsp.output_property%d"), each element with
//   a writable ".paused" switch that suspends its refresh;
// - with a MIDI controller: "midi.last_message" (its refresh time) with ".channel" and ".cc", and "midi.input%d" /
//   "midi.output%d" with ".channel", ".cc", ".min", ".max" and ".enabled" for every CC setting.
//
// With a required-ids set, only the objects whose ids it contains are created ("midi.last_message" always is).
// The input change command listens to every writable object; the parameter change command too, except on trigger
// input parameters; the MIDI input (output) change command to the objects of the input (output) settings. The poll
// flag goes to every parameter proxy. An id already in the model is refused by its dictionary, which reports it;
// the refused object is still deleted with the model.
//
// A null connections record or model, or a model without timer provider, creates nothing; the model's message log
// (when there is a model with one) gets an error for the first two. Runs on the thread that owns the model; the
// connections' objects must outlive the model.
void ExposePluginObjects(const IPluginGUIConnections* connections, AppEngine::ISkinModel* model,
                         AppEngine::ISkinModelExposure* required, Core::ICommand* inputChanged,
                         Core::ICommand* paramChanged, Core::ICommand* midiInputChanged,
                         Core::ICommand* midiOutputChanged, bool poll);

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
