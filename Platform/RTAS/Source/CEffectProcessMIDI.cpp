/*
 * Brings up and tears down MIDI for one effect instance. Set-up checks the process, its group and
 * the host set-up before making the MIDI part and a render context together, and every refusal
 * returns kRTASErrNoMIDI. Tear-down needs a part, so it follows a successful set-up.
 */
#include "RTAS/CEffectProcessMIDI.h"

#include "RTAS/CEffectMIDIPart.h"
#include "RTAS/CEffectProcess.h"
#include "RTAS/CEffectRenderContext.h"
#include "RTAS/CProcessGroup.h"
#include "RTAS/RTASCallRecord.h"

#include <cstdio>

CEffectProcessMIDI::CEffectProcessMIDI() = default;

CEffectProcessMIDI::~CEffectProcessMIDI() = default;

int32_t CEffectProcessMIDI::SetUpMIDI()
{
    RTASCallRecord().Append("CEffectProcessMIDI::SetUpMIDI()");
    if (!m_Process || !m_Process->GetProcessGroup())
    {
        std::fprintf(stderr, "RTAS stand-in: MIDI set-up of an instance that no group made\n");
        return kRTASErrNoMIDI;
    }
    if (!m_Process->GetProcessGroup()->IsMIDICapable() || !m_Process->GetHostSetup().fMIDIAvailable)
        return kRTASErrNoMIDI;
    // Calling set-up again while a part exists creates nothing and still returns success.
    if (!m_Part)
    {
        m_Part.reset(new CEffectMIDIPart(m_Process));
        m_Context.reset(new CEffectRenderContext());
        // The context starts at the position the process has already reached.
        m_Context->SetSamplePosition(m_Process->GetRenderPosition());
    }
    return kRTASNoError;
}

int32_t CEffectProcessMIDI::TearDownMIDI()
{
    RTASCallRecord().Append("CEffectProcessMIDI::TearDownMIDI()");
    if (!m_Part)
        return kRTASErrNoMIDI;
    m_Part->TearDown();
    m_Context.reset();
    return kRTASNoError;
}

// Null before the first successful SetUpMIDI and again after TearDownMIDI, so callers must check
// it.
const CEffectRenderContext* CEffectProcessMIDI::GetRenderContext() const
{
    return m_Context.get();
}
