/*
 * Keeps the state of one plug-in instance and stands between the host's calls and the plug-in's
 * hooks, whose bodies here are the library's defaults. The Host methods forward to those hooks and
 * add range and state checks where they are needed. An instance is bound to its group and type
 * first; then HostInitialize runs ProcessInit, which lets SetUpInstance add the controls, and only
 * after that are rate changes and blocks accepted. Messages to the host go through a ring of
 * notifications that HostTakeNotifications empties.
 */
#include "RTAS/CEffectProcess.h"

#include "CopyOut.h"
#include "FourCharText.h"
#include "RTAS/CCustomView.h"
#include "RTAS/CEffectMIDIOtherBufferedNode.h"
#include "RTAS/CEffectMIDIPart.h"
#include "RTAS/CEffectMIDIRTASBufferedOutputNode.h"
#include "RTAS/CEffectProcessMIDI.h"
#include "RTAS/CEffectRenderContext.h"
#include "RTAS/CEffectType.h"
#include "RTAS/CPluginControl.h"
#include "RTAS/CProcessGroup.h"
#include "RTAS/RTASCallRecord.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr char kControlsChunkName[] = "Control Settings";

// Null when the instance's class has no MIDI side, which the callers below use as their test for
// MIDI.
CEffectProcessMIDI* MIDISide(CEffectProcess* process)
{
    return dynamic_cast<CEffectProcessMIDI*>(process);
}

} // namespace

CEffectProcess::CEffectProcess() = default;

CEffectProcess::~CEffectProcess()
{
    // The instance owns its view and the controls given to AddControl. The view goes first, while
    // the controls still exist.
    delete m_View;
    for (CPluginControl* control : m_Controls)
        delete control;
}

// Hooks.

int32_t CEffectProcess::GetChunkSize(OSType chunkID, int32_t* size)
{
    RTASCallRecord().Append("CEffectProcess::GetChunkSize(%s)", SFourCharText(chunkID).c_str());
    if (!size)
        return kRTASErrBadArgument;
    *size = 0;
    if (chunkID == kControlsChunkID)
    {
        *size = ControlsChunkSize();
        return kRTASNoError;
    }
    // A chunk that is registered but not answered by the plug-in is kept apart from an unknown
    // identifier, so the host can tell the two cases by the result code.
    if (FindChunk(chunkID))
    {
        RTASReportUnimplemented("CEffectProcess::GetChunkSize for a chunk the plug-in registered");
        return kRTASErrUnimplemented;
    }
    return kRTASErrUnknownChunk;
}

int32_t CEffectProcess::GetChunk(OSType chunkID, SFicPlugInChunk* chunk)
{
    RTASCallRecord().Append("CEffectProcess::GetChunk(%s)", SFourCharText(chunkID).c_str());
    if (!chunk)
        return kRTASErrBadArgument;
    if (chunkID == kControlsChunkID)
    {
        const int32_t size = ControlsChunkSize();
        // On entry fSize is the room the host allocated, on return the bytes used. A record with
        // too little room is left untouched.
        if (chunk->fSize < size)
            return kRTASErrBadArgument;
        chunk->fSize = size;
        const int32_t count = GetControlCount();
        // The data is the control count followed by one 32-bit value per control, in control order
        // and native byte order. Two controls at 5 and 9 are stored as 2, 5, 9, in a record of 56
        // + 12 = 68 bytes.
        std::memcpy(chunk->fData, &count, sizeof(count));
        for (int32_t i = 0; i < count; ++i)
        {
            const int32_t value = m_Controls[size_t(i)]->GetCurrentValue();
            std::memcpy(chunk->fData + sizeof(int32_t) * size_t(1 + i), &value, sizeof(value));
        }
        return kRTASNoError;
    }
    if (FindChunk(chunkID))
    {
        RTASReportUnimplemented("CEffectProcess::GetChunk for a chunk the plug-in registered");
        return kRTASErrUnimplemented;
    }
    return kRTASErrUnknownChunk;
}

int32_t CEffectProcess::SetChunk(OSType chunkID, SFicPlugInChunk* chunk)
{
    RTASCallRecord().Append("CEffectProcess::SetChunk(%s)", SFourCharText(chunkID).c_str());
    if (!chunk)
        return kRTASErrBadArgument;
    if (chunkID == kControlsChunkID)
    {
        int32_t count = 0;
        // The count itself must lie inside the record before it can be read, which takes at least
        // 56 + 4 = 60 bytes.
        if (chunk->fSize < kSFicPlugInChunkHeaderSize + int32_t(sizeof(int32_t)))
            return kRTASErrBadArgument;
        std::memcpy(&count, chunk->fData, sizeof(count));
        // In 64 bits: a count near 2^30 must not wrap the size it needs back into the record.
        const int64_t needed = int64_t(kSFicPlugInChunkHeaderSize) + int64_t(sizeof(int32_t)) * (1 + int64_t(count));
        // The sign needs its own test: a count of -1 would need only 56 bytes and so pass the size
        // test.
        if (count < 0 || int64_t(chunk->fSize) < needed)
        {
            std::fprintf(stderr, "RTAS stand-in: a controls record of %d bytes says it holds %d values; refused\n",
                         int(chunk->fSize), int(count));
            return kRTASErrBadArgument;
        }
        // A record made with more or fewer controls is accepted: surplus values are ignored, and
        // controls without a value keep the one they have. Going through UpdateControlValue keeps
        // the bypass state and the change counter in step.
        for (int32_t i = 0; i < std::min(count, GetControlCount()); ++i)
        {
            int32_t value = 0;
            std::memcpy(&value, chunk->fData + sizeof(int32_t) * size_t(1 + i), sizeof(value));
            UpdateControlValue(i + 1, value);
        }
        return kRTASNoError;
    }
    // A chunk of the plug-in holds nothing of the library's.
    return FindChunk(chunkID) ? kRTASNoError : kRTASErrUnknownChunk;
}

int32_t CEffectProcess::GetViewRect(Rect* rect)
{
    RTASCallRecord().Append("CEffectProcess::GetViewRect()");
    if (!rect)
        return kRTASErrBadArgument;
    // HostOpenView relies on this answer to give up when no view was created.
    if (!m_View)
        return kRTASErrNoView;
    m_View->GetRect(rect);
    return kRTASNoError;
}

CCustomView* CEffectProcess::CreateCustomPlugInView()
{
    RTASCallRecord().Append("CEffectProcess::CreateCustomPlugInView()");
    return nullptr;
}

void CEffectProcess::SetViewPort(GrafPtr port)
{
    RTASCallRecord().Append("CEffectProcess::SetViewPort(%s)", port ? "port" : "null");
    m_Port = port;
}

// Reads the channel layout from the effect type, lets the plug-in add its controls, then derives
// what depends on the finished control list. The three stages cannot change places.
int32_t CEffectProcess::ProcessInit()
{
    RTASCallRecord().Append("CEffectProcess::ProcessInit()");
    if (!m_Type)
    {
        std::fprintf(stderr, "RTAS stand-in: ProcessInit of an instance that no effect type made\n");
        return kRTASErrNotInitialized;
    }
    // A negative count, the mark for a stem format that names no channel count, becomes 0.
    m_NumInputs = std::max<int32_t>(0, m_Type->GetInputChannelCount());
    m_NumOutputs = std::max<int32_t>(0, m_Type->GetOutputChannelCount());
    // The side chain follows the main inputs and is numbered from 1: with two main inputs it is
    // input 3. 0 means there is none.
    m_SideChainInput = m_Type->HasGestalt(kSideChainGestalt) ? m_NumInputs + 1 : 0;
    SetUpInstance();
    // Sized only after SetUpInstance, because the controls are added there. Until this array
    // exists, SetControlValue works without gestures, and TouchControl and ReleaseControl answer
    // kRTASErrNotInitialized for a valid control.
    m_TouchCounts.reset(new std::atomic<int32_t>[m_Controls.size()]);
    // This form of new need not zero the atomics, so each count is started explicitly.
    for (size_t i = 0; i < m_Controls.size(); ++i)
        m_TouchCounts[i] = 0;
    // Checked only now, since the index may have been defined before the control itself was added.
    // A number without a control is dropped, so the GetControl call below cannot return null.
    if (m_MasterBypassControl != 0 && !IsValidControl(m_MasterBypassControl))
    {
        std::fprintf(stderr, "RTAS stand-in: master bypass control %d does not exist\n", int(m_MasterBypassControl));
        m_MasterBypassControl = 0;
    }
    if (m_MasterBypassControl != 0)
        m_Bypassed = GetControl(m_MasterBypassControl)->GetCurrentValue() > 0;
    return kRTASNoError;
}

int32_t CEffectProcess::GetControlPageTable(OSType kind, const int16_t** table)
{
    RTASCallRecord().Append("CEffectProcess::GetControlPageTable(%s)", SFourCharText(kind).c_str());
    // Cleared although the call fails, so the caller is not left with an old table pointer.
    if (table)
        *table = nullptr;
    return kRTASErrUnimplemented;
}

void CEffectProcess::SetUpInstance()
{
    RTASCallRecord().Append("CEffectProcess::SetUpInstance()");
}

int32_t CEffectProcess::GetLatency(int32_t* samples)
{
    RTASCallRecord().Append("CEffectProcess::GetLatency()");
    if (!samples)
        return kRTASErrBadArgument;
    *samples = 0;
    return kRTASNoError;
}

void CEffectProcess::RenderAudio(float**, float**, int32_t)
{
    // One flag serves all instances in this bundle, so the message appears once and not with every
    // block. The output buffers stay as the host passed them.
    static std::atomic<bool> s_Reported{false};
    if (!s_Reported.exchange(true))
        RTASReportUnimplemented("CEffectProcess::RenderAudio (the plug-in does not process audio)");
}

// HostInitialize stores the first rate without calling this hook; HostSetSampleRate calls it for
// later changes.
void CEffectProcess::SetSampleRate(int32_t sampleRate)
{
    RTASCallRecord().Append("CEffectProcess::SetSampleRate(%d)", int(sampleRate));
    m_SampleRate = sampleRate;
}

// A finished comparison answers kRTASNoError whether or not the two sides match; only *equal tells
// them apart. The controls match when size, count and every value are the same.
int32_t CEffectProcess::CompareChunk(SFicPlugInChunk* chunk, int32_t* equal)
{
    RTASCallRecord().Append("CEffectProcess::CompareChunk(%s)", chunk ? SFourCharText(chunk->fChunkID).c_str() : "null");
    if (!chunk || !equal)
        return kRTASErrBadArgument;
    *equal = 0;
    if (chunk->fChunkID == kControlsChunkID)
    {
        const int32_t size = ControlsChunkSize();
        // An exact test, where SetChunk asks only for a minimum. Together with the count test
        // below it keeps every value read inside the record.
        if (chunk->fSize != size)
            return kRTASNoError;
        int32_t count = 0;
        std::memcpy(&count, chunk->fData, sizeof(count));
        if (count != GetControlCount())
            return kRTASNoError;
        for (int32_t i = 0; i < count; ++i)
        {
            int32_t value = 0;
            std::memcpy(&value, chunk->fData + sizeof(int32_t) * size_t(1 + i), sizeof(value));
            if (value != m_Controls[size_t(i)]->GetCurrentValue())
                return kRTASNoError;
        }
        *equal = 1;
        return kRTASNoError;
    }
    // The library holds no data for the plug-in's own chunks, so a registered one is reported as
    // equal.
    if (!FindChunk(chunk->fChunkID))
        return kRTASErrUnknownChunk;
    *equal = 1;
    return kRTASNoError;
}

// Applies a value as if it came from the host: sets the control, follows the master bypass and
// counts the change, but queues no notification. SetChunk, HostSetControlValue and the echo in
// SetControlValue come through here.
int32_t CEffectProcess::UpdateControlValue(int32_t control, int32_t value)
{
    RTASCallRecord().Append("CEffectProcess::UpdateControlValue(%d, %d)", int(control), int(value));
    if (!IsValidControl(control))
        return kRTASErrBadArgument;
    GetControl(control)->SetCurrentValue(value);
    // Valid control numbers start at 1, so a master bypass index of 0 (none) never matches.
    if (control == m_MasterBypassControl)
        m_Bypassed = value > 0;
    IncrementChangeCounter();
    return kRTASNoError;
}

int32_t CEffectProcess::HandleLibraryRequest(int32_t selector, int32_t argument)
{
    RTASCallRecord().Append("CEffectProcess::HandleLibraryRequest(%d, %d)", int(selector), int(argument));
    return kRTASNoError;
}

// Library calls.

int32_t CEffectProcess::GetMaximumBlockSize(int32_t* size) const
{
    RTASCallRecord().Append("CEffectProcess::GetMaximumBlockSize()");
    if (!size)
        return kRTASErrBadArgument;
    // *size stays as the caller left it when the host gives no block size.
    if (m_Setup.fMaximumBlockSize <= 0)
        return kRTASErrHostQueryFailed;
    *size = m_Setup.fMaximumBlockSize;
    return kRTASNoError;
}

// Takes ownership of the control, even when it refuses it. Answers the 1-based number under which
// the host knows the control, or 0 on failure.
int32_t CEffectProcess::AddControl(CPluginControl* control)
{
    if (!control)
        return 0;
    // The touch counts are allocated for the controls present at the end of the set-up. A control
    // added later would have no count, and a gesture on it would index past the array.
    if (m_Initialized)
    {
        std::fprintf(stderr, "RTAS stand-in: controls are added only during the instance set-up\n");
        delete control;
        return 0;
    }
    m_Controls.push_back(control);
    const int32_t number = GetControlCount();
    RTASCallRecord().Append("CEffectProcess::AddControl(%d, %d)", int(number), int(control->GetControlIdentifier()));
    return number;
}

CPluginControl* CEffectProcess::GetControl(int32_t control) const
{
    return IsValidControl(control) ? m_Controls[size_t(control - 1)] : nullptr;
}

// Only stores the number; ProcessInit checks it and reads the first bypass state from that
// control.
void CEffectProcess::DefineMasterBypassControlIndex(int32_t control)
{
    RTASCallRecord().Append("CEffectProcess::DefineMasterBypassControlIndex(%d)", int(control));
    m_MasterBypassControl = control;
}

// Changes the flag alone: the master bypass control keeps its value and no notification is queued.
void CEffectProcess::SetBypassed(bool bypassed)
{
    RTASCallRecord().Append("CEffectProcess::SetBypassed(%d)", int(bypassed));
    m_Bypassed = bypassed;
}

// Sets a control from the plug-in's side as a complete gesture. Normally the host sees kTouch,
// kValue and kRelease; if the plug-in already holds the control, its count goes 1, 2, 1 and only
// kValue is queued.
int32_t CEffectProcess::SetControlValue(int32_t control, int32_t value)
{
    RTASCallRecord().Append("CEffectProcess::SetControlValue(%d, %d)", int(control), int(value));
    if (!IsValidControl(control))
        return kRTASErrBadArgument;
    // During the set-up there are no touch counts yet, and without a host there is nobody to tell,
    // so the value is only stored and counted.
    if (!m_Setup.fHostPresent || !m_TouchCounts)
    {
        GetControl(control)->SetCurrentValue(value);
        IncrementChangeCounter();
        return kRTASNoError;
    }
    TouchControl(control);
    // Stored before the notification is queued, so a host that reads the control after seeing
    // kValue finds the new value.
    GetControl(control)->SetCurrentValue(value);
    Notify(SHostNotification::kValue, control, value);
    // This call also counts the change, so IncrementChangeCounter must not be called here a second
    // time.
    UpdateControlValue(control, value); // the host's echo
    ReleaseControl(control);
    return kRTASNoError;
}

// Queues kValue alone, with no touch or release around it. The value does not pass through
// UpdateControlValue, so the change has to be counted here.
int32_t CEffectProcess::PostControlValue(int32_t control, int32_t value)
{
    RTASCallRecord().Append("CEffectProcess::PostControlValue(%d, %d)", int(control), int(value));
    if (!IsValidControl(control))
        return kRTASErrBadArgument;
    GetControl(control)->SetCurrentValue(value);
    Notify(SHostNotification::kValue, control, value);
    IncrementChangeCounter();
    return kRTASNoError;
}

int32_t CEffectProcess::TouchControl(int32_t control)
{
    RTASCallRecord().Append("CEffectProcess::TouchControl(%d)", int(control));
    if (!IsValidControl(control))
        return kRTASErrBadArgument;
    if (!m_TouchCounts)
        return kRTASErrNotInitialized;
    // Touches nest: only the step from 0 to 1 is reported, so overlapping gestures on one control
    // reach the host as a single one.
    if (++m_TouchCounts[size_t(control - 1)] == 1)
        Notify(SHostNotification::kTouch, control, 0);
    return kRTASNoError;
}

int32_t CEffectProcess::ReleaseControl(int32_t control)
{
    RTASCallRecord().Append("CEffectProcess::ReleaseControl(%d)", int(control));
    if (!IsValidControl(control))
        return kRTASErrBadArgument;
    if (!m_TouchCounts)
        return kRTASErrNotInitialized;
    std::atomic<int32_t>& count = m_TouchCounts[size_t(control - 1)];
    int32_t current = count.load();
    // When another thread changes the count first, the exchange fails and reloads current, and the
    // zero test runs again. A plain decrement could take the count below 0.
    do
    {
        if (current == 0)
            return kRTASErrBadArgument; // a release without a touch
    } while (!count.compare_exchange_weak(current, current - 1));
    // current still holds the count from before the decrement, so 1 means the last touch has
    // ended; going from 2 to 1 reports nothing.
    if (current == 1)
        Notify(SHostNotification::kRelease, control, 0);
    return kRTASNoError;
}

void CEffectProcess::IncrementChangeCounter()
{
    ++m_ChangeCounter;
}

int32_t CEffectProcess::AddChunk(OSType chunkID, const char* name, int32_t value)
{
    RTASCallRecord().Append("CEffectProcess::AddChunk(%s, %s, %d)", SFourCharText(chunkID).c_str(),
                            name ? name : "", int(value));
    // Each identifier may lead to only one chunk. The library's own is not kept in m_Chunks and
    // therefore needs a separate test.
    if (chunkID == kControlsChunkID || FindChunk(chunkID))
    {
        std::fprintf(stderr, "RTAS stand-in: chunk %s is registered already\n", SFourCharText(chunkID).c_str());
        return kRTASErrBadArgument;
    }
    m_Chunks.push_back(SChunk{chunkID, name ? name : "", value});
    return kRTASNoError;
}

int32_t CEffectProcess::AddAOSInfo(const CAOSInfo& info)
{
    RTASCallRecord().Append("CEffectProcess::AddAOSInfo(%d, %d, %s, %d)", int(info.GetStemFormat()),
                            int(info.GetFirstChannel()), info.GetName(), int(info.GetValue()));
    m_AOSInfos.push_back(info);
    return kRTASNoError;
}

void CEffectProcess::SendPlugInWindowSizeChanged()
{
    RTASCallRecord().Append("CEffectProcess::SendPlugInWindowSizeChanged()");
    Notify(SHostNotification::kWindowResized, 0, 0);
}

// Host side.

int32_t CEffectProcess::HostInitialize(const SHostSetup& setup)
{
    if (m_Initialized)
    {
        std::fprintf(stderr, "RTAS stand-in: the instance is initialised already\n");
        return kRTASErrAlreadyOpen;
    }
    // The set-up must be stored before ProcessInit runs, because the plug-in's set-up code may ask
    // for the block size or set control values.
    m_Setup = setup;
    m_SampleRate = setup.fSampleRate;
    const int32_t result = ProcessInit();
    // From here on AddControl refuses new controls, while HostSetSampleRate and HostRender accept
    // calls.
    m_Initialized = true;
    // ProcessInit can return before it makes the touch counts. The extra element means the array
    // has at least one, and the trailing () starts the counts at 0.
    if (!m_TouchCounts)
        m_TouchCounts.reset(new std::atomic<int32_t>[m_Controls.size() + 1]());
    return result;
}

int32_t CEffectProcess::HostSetSampleRate(int32_t sampleRate)
{
    if (!m_Initialized)
        return kRTASErrNotInitialized;
    if (sampleRate <= 0)
        return kRTASErrBadArgument;
    SetSampleRate(sampleRate);
    return kRTASNoError;
}

int32_t CEffectProcess::HostGetLatency(int32_t* samples)
{
    return GetLatency(samples);
}

int32_t CEffectProcess::HostGetChannels(int32_t* inputs, int32_t* outputs, int32_t* sideChainInput)
{
    // Each pointer may be null when the caller does not want that number.
    if (inputs)
        *inputs = m_NumInputs;
    if (outputs)
        *outputs = m_NumOutputs;
    if (sideChainInput)
        *sideChainInput = m_SideChainInput;
    return m_Initialized ? kRTASNoError : kRTASErrNotInitialized;
}

int32_t CEffectProcess::HostRender(float** inputs, float** outputs, int32_t sampleCount)
{
    if (!m_Initialized)
    {
        std::fprintf(stderr, "RTAS stand-in: a block for an instance that is not initialised\n");
        return kRTASErrNotInitialized;
    }
    // The buffer arrays are required only where there are main channels to read or write: an empty
    // block passes with null pointers, and an instance without main inputs needs no input array.
    if (sampleCount < 0 || (sampleCount > 0 && ((m_NumInputs > 0 && !inputs) || (m_NumOutputs > 0 && !outputs))))
        return kRTASErrBadArgument;
    // The context must carry the start of this block before RenderAudio runs; the position moves
    // on only afterwards. With blocks of 512 samples the plug-in sees 0, 512, 1024. An instance
    // without a render context skips this step.
    if (CEffectProcessMIDI* midi = MIDISide(this))
        if (CEffectRenderContext* context = midi->GetMutableRenderContext())
            context->SetSamplePosition(m_RenderPosition);
    RenderAudio(inputs, outputs, sampleCount);
    m_RenderPosition += sampleCount;
    return kRTASNoError;
}

int32_t CEffectProcess::HostGetControlCount()
{
    return GetControlCount();
}

int32_t CEffectProcess::HostGetControlInfo(int32_t control, SControlInfo* info)
{
    // GetControl answers null for a number out of range, so the null test below covers the range
    // as well.
    const CPluginControl* found = GetControl(control);
    if (!found || !info)
        return kRTASErrBadArgument;
    info->fIdentifier = found->GetControlIdentifier();
    info->fSteps = found->GetNumberOfSteps();
    info->fKind = found->GetControlKind();
    info->fAcceptsTypedKey = found->AcceptsTypedKey();
    info->fReferenceValue = found->GetReferenceHostValue();
    info->fCurrentValue = found->GetCurrentValue();
    info->fQueries[0] = found->GetLibraryQueryA();
    info->fQueries[1] = found->GetLibraryQueryB();
    info->fQueries[2] = found->GetLibraryQueryC();
    return kRTASNoError;
}

int32_t CEffectProcess::HostGetControlName(int32_t control, char* buffer, int32_t maxLength)
{
    const CPluginControl* found = GetControl(control);
    if (!found || !buffer)
        return kRTASErrBadArgument;
    found->GetNameText(buffer, maxLength);
    return kRTASNoError;
}

int32_t CEffectProcess::HostGetControlValueText(int32_t control, int32_t value, char* buffer, int32_t maxLength)
{
    const CPluginControl* found = GetControl(control);
    if (!found || !buffer)
        return kRTASErrBadArgument;
    found->GetValueText(buffer, maxLength, value);
    return kRTASNoError;
}

int32_t CEffectProcess::HostTextToControlValue(int32_t control, const char* text, int32_t* value)
{
    const CPluginControl* found = GetControl(control);
    if (!found || !text || !value)
        return kRTASErrBadArgument;
    *value = found->TextToHostValue(text);
    return kRTASNoError;
}

int32_t CEffectProcess::HostSetControlValue(int32_t control, int32_t value)
{
    return UpdateControlValue(control, value);
}

int32_t CEffectProcess::HostGetMasterBypassControl()
{
    return m_MasterBypassControl;
}

bool CEffectProcess::HostIsBypassed()
{
    return m_Bypassed.load();
}

int32_t CEffectProcess::HostGetChangeCounter()
{
    return m_ChangeCounter.load();
}

void CEffectProcess::Notify(int32_t kind, int32_t control, int32_t value)
{
    // The write index counts every notification ever queued, and fetch_add gives each caller an
    // index of its own. Nothing here waits for the host: when it falls behind, new entries
    // overwrite the oldest.
    const int32_t index = m_NotificationWrite.fetch_add(1);
    m_Notifications[index % kNotificationCapacity] = SHostNotification{kind, control, value};
}

int32_t CEffectProcess::HostTakeNotifications(SHostNotification* out, int32_t maxCount)
{
    const int32_t written = m_NotificationWrite.load();
    // More unread entries than slots means that the oldest were overwritten. Reading resumes at
    // the oldest one still in the ring: with 3 more than the capacity, 3 are reported as lost and
    // skipped.
    if (written - m_NotificationRead > kNotificationCapacity)
    {
        std::fprintf(stderr, "RTAS stand-in: %d host notifications were lost\n",
                     int(written - m_NotificationRead - kNotificationCapacity));
        m_NotificationRead = written - kNotificationCapacity;
    }
    int32_t taken = 0;
    // A null out takes nothing, so the entries wait for the next call.
    while (out && taken < maxCount && m_NotificationRead < written)
        out[taken++] = m_Notifications[m_NotificationRead++ % kNotificationCapacity];
    return taken;
}

int32_t CEffectProcess::HostGetChunkCount()
{
    // One more than m_Chunks holds, for the library's controls chunk.
    return 1 + int32_t(m_Chunks.size());
}

int32_t CEffectProcess::HostGetChunkInfo(int32_t index, OSType* identifier, char* name, int32_t maxLength)
{
    if (index < 0 || index >= HostGetChunkCount())
        return kRTASErrBadArgument;
    // Index 0 is the controls chunk, so index 1 leads to m_Chunks[0].
    const OSType id = index == 0 ? kControlsChunkID : m_Chunks[size_t(index - 1)].m_ID;
    const std::string text = index == 0 ? std::string(kControlsChunkName) : m_Chunks[size_t(index - 1)].m_Name;
    if (identifier)
        *identifier = id;
    RTASCopyOut(text, name, maxLength);
    return kRTASNoError;
}

int32_t CEffectProcess::HostGetChunkSize(OSType identifier, int32_t* size)
{
    return GetChunkSize(identifier, size);
}

int32_t CEffectProcess::HostGetChunk(OSType identifier, SFicPlugInChunk* chunk)
{
    // A record shorter than its own header is refused before the hook sees it, so the hook can
    // rely on the header fields being there.
    if (!chunk || chunk->fSize < kSFicPlugInChunkHeaderSize)
        return kRTASErrBadArgument;
    return GetChunk(identifier, chunk);
}

int32_t CEffectProcess::HostSetChunk(OSType identifier, SFicPlugInChunk* chunk)
{
    if (!chunk || chunk->fSize < kSFicPlugInChunkHeaderSize)
        return kRTASErrBadArgument;
    return SetChunk(identifier, chunk);
}

int32_t CEffectProcess::HostCompareChunk(SFicPlugInChunk* chunk, int32_t* equal)
{
    // CompareChunk takes the identifier from the record itself, so the whole header must be
    // present.
    if (!chunk || chunk->fSize < kSFicPlugInChunkHeaderSize)
        return kRTASErrBadArgument;
    return CompareChunk(chunk, equal);
}

int32_t CEffectProcess::HostGetPageTable(OSType kind, const int16_t** table)
{
    return GetControlPageTable(kind, table);
}

int32_t CEffectProcess::HostGetAOSCount()
{
    return int32_t(m_AOSInfos.size());
}

int32_t CEffectProcess::HostGetAOSInfo(int32_t index, SAOSInfo* info)
{
    if (index < 0 || index >= HostGetAOSCount() || !info)
        return kRTASErrBadArgument;
    const CAOSInfo& found = m_AOSInfos[size_t(index)];
    info->fStemFormat = found.GetStemFormat();
    info->fFirstChannel = found.GetFirstChannel();
    std::snprintf(info->fName, sizeof(info->fName), "%s", found.GetName());
    info->fValue = found.GetValue();
    return kRTASNoError;
}

bool CEffectProcess::HostHasMIDI()
{
    CEffectProcessMIDI* midi = MIDISide(this);
    // A MIDI class alone is not enough: without a render context the instance counts as having no
    // MIDI.
    return midi && midi->GetRenderContext();
}

int32_t CEffectProcess::HostQueueMIDIInput(const SMIDIBufferedRecord* records, int32_t count, int64_t blockStart)
{
    CEffectProcessMIDI* midi = MIDISide(this);
    if (!midi || !midi->GetRenderContext())
        return kRTASErrNoMIDI;
    int32_t queued = 0;
    // Every connected input node queues its own copy of the events, so the answer is the largest
    // number one node took: 3 and 5 give 5, not 8. The cast relies on IsInput being true only for
    // CEffectMIDIOtherBufferedNode.
    for (CEffectMIDINode* node : midi->GetMIDIPart()->GetConnectedNodes())
        if (node->IsInput())
            queued = std::max(queued, static_cast<CEffectMIDIOtherBufferedNode*>(node)->QueueEvents(records, count,
                                                                                                   blockStart));
    return queued;
}

int32_t CEffectProcess::HostTakeMIDIOutput(SMIDIBufferedRecord* out, int32_t maxCount)
{
    CEffectProcessMIDI* midi = MIDISide(this);
    if (!midi || !midi->GetMIDIPart())
        return 0;
    int32_t taken = 0;
    // The nodes are emptied one after another into the same array, each getting the room the
    // earlier ones left. The cast relies on every node that is not an input being a
    // CEffectMIDIRTASBufferedOutputNode.
    for (CEffectMIDINode* node : midi->GetMIDIPart()->GetConnectedNodes())
        if (!node->IsInput())
            taken += static_cast<CEffectMIDIRTASBufferedOutputNode*>(node)->TakeRecords(out + taken, maxCount - taken);
    return taken;
}

void CEffectProcess::HostSetTransport(const STransportState& state)
{
    // The queries of CEffectMIDITransport read this copy.
    m_Transport = state;
}

int32_t CEffectProcess::HostOpenView(GrafPtr port, Rect* rect)
{
    if (!rect)
        return kRTASErrBadArgument;
    // A view that is still open is closed first, since its pointer is about to be replaced.
    if (m_View)
        HostCloseView();
    m_View = CreateCustomPlugInView();
    // Asked after the view is created, because the default GetViewRect reads the rectangle from
    // the view.
    const int32_t result = GetViewRect(rect);
    if (result != kRTASNoError)
    {
        delete m_View;
        m_View = nullptr;
        return result;
    }
    // A plug-in that overrides GetViewRect may answer a rectangle without having a view.
    if (m_View)
        m_View->SetRect(*rect);
    // The port comes last, once the view exists and has its size.
    SetViewPort(port);
    return kRTASNoError;
}

int32_t CEffectProcess::HostCloseView()
{
    // The port is withdrawn while the view still exists, so the hook can still reach the view.
    SetViewPort(nullptr);
    delete m_View;
    m_View = nullptr;
    return kRTASNoError;
}

int32_t CEffectProcess::HostForwardCall(int32_t selector, int32_t argument)
{
    return HandleLibraryRequest(selector, argument);
}

// Internals.

void CEffectProcess::BindToGroup(CProcessGroup* group, CEffectType* type)
{
    // Has to happen before HostInitialize, because ProcessInit refuses an instance without a type.
    m_Group = group;
    m_Type = type;
    if (CEffectProcessMIDI* midi = MIDISide(this))
        midi->BindMIDIProcess(this);
}

bool CEffectProcess::IsValidControl(int32_t control) const
{
    return control >= 1 && control <= GetControlCount();
}

// Searches the plug-in's chunks only; kControlsChunkID is never among them because AddChunk
// refuses it. The pointer leads into m_Chunks and may become invalid with the next AddChunk.
const CEffectProcess::SChunk* CEffectProcess::FindChunk(OSType chunkID) const
{
    for (const SChunk& chunk : m_Chunks)
        if (chunk.m_ID == chunkID)
            return &chunk;
    return nullptr;
}

int32_t CEffectProcess::ControlsChunkSize() const
{
    // Header, count and one 32-bit value per control: three controls give 56 + 4 * 4 = 72 bytes.
    return kSFicPlugInChunkHeaderSize + int32_t(sizeof(int32_t)) * (1 + GetControlCount());
}
