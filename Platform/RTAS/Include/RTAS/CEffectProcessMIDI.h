#pragma once

#include "RTAS/RTASTypes.h"

#include <memory>

class CEffectMIDIPart;
class CEffectProcess;
class CEffectRenderContext;

// The MIDI side of an instance, a second base of a plug-in's process beside CEffectProcessRTAS. SetUpMIDI makes
// the MIDI part on which the plug-in creates its nodes and transport accessor; TearDownMIDI disconnects them
// before the plug-in deletes them.
class CEffectProcessMIDI
{
public:
    CEffectProcessMIDI();
    virtual ~CEffectProcessMIDI();

    CEffectProcessMIDI(const CEffectProcessMIDI&) = delete;
    CEffectProcessMIDI& operator=(const CEffectProcessMIDI&) = delete;

    // 0 on success; kRTASErrNoMIDI when the group is not MIDI-capable or the host offers no MIDI.
    int32_t SetUpMIDI();
    // 0 on success; kRTASErrNoMIDI when MIDI was not set up.
    int32_t TearDownMIDI();
    CEffectMIDIPart* GetMIDIPart() const { return m_Part.get(); }
    // The render context of the current block, null without MIDI.
    const CEffectRenderContext* GetRenderContext() const;

    // Library internals: the process this MIDI side belongs to, bound at creation.
    void BindMIDIProcess(CEffectProcess* process) { m_Process = process; }
    CEffectRenderContext* GetMutableRenderContext() { return m_Context.get(); }

private:
    CEffectProcess* m_Process = nullptr;
    std::unique_ptr<CEffectMIDIPart> m_Part;
    std::unique_ptr<CEffectRenderContext> m_Context;
};
