#pragma once

#include <cstdint>

namespace ZolvaExt {
namespace LV2Plugin {

// Hears the instance's input parameters change from inside the plug-in (the editor, a script, MIDI, a state): an
// LV2 plug-in cannot write its own control input ports, so whoever speaks to the host for it (the plug-in's UI,
// through its write function and touch feature) listens here. Called on the thread that made the change, the host's
// main thread for the editor's and a state's changes; must not wait for the audio thread.
class ILV2ControlListener
{
public:
    // The port's new value as the port carries it.
    virtual void OnControlChanged(uint32_t port, float value) = 0;
    // A gesture on the port begins (true) or ends (false).
    virtual void OnControlTouched(uint32_t port, bool touched) = 0;
    virtual ~ILV2ControlListener() {}
};

} // namespace LV2Plugin
} // namespace ZolvaExt
