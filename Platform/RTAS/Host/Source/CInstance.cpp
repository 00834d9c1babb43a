/*
 * Drives one effect process of an open bundle: rendering, controls, saved state, MIDI and
 * transport. Calls go to m_Process, and a refused one mostly becomes false with a message kept by
 * Fail. Initialize must come before Process, which relies on the channel counts it reads.
 * m_Position counts the samples rendered without error; it dates the block statistics and goes
 * along with queued MIDI. State travels as chunk records, a header followed by data: MakeRecord
 * builds them, SaveChunk fetches them and SetChunkRecord hands them back. Files are written
 * through CReplacingFile, so a failed save leaves the old file.
 */
#include "RTASHost/CInstance.h"

#include "RTASHost/CBlockStats.h"
#include "RTASHost/CBundle.h"
#include "RTASHost/CRealTimeWatch.h"
#include "RTASHost/CReplacingFile.h"
#include "RTASHost/ReadRegularFile.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace RTASHost {

namespace {

// Everything a host queue holds, taken in portions until it answers none.
template <typename TRecord, typename TTake>
std::vector<TRecord> TakeAll(TTake take)
{
    std::vector<TRecord> all;
    TRecord some[64];
    // An answer of 0 or less ends the loop. A queue of 150 records can come as 64, 64 and 22, and
    // a fourth call then answers 0.
    for (int32_t taken; (taken = take(some, 64)) > 0;)
        all.insert(all.end(), some, some + taken);
    return all;
}

} // namespace

// A constructor cannot answer false, so a failure shows as a null m_Process with the reason in
// m_Error; the other methods test for that.
CInstance::CInstance(CBundle& bundle, int32_t typeIndex) : m_Bundle(bundle)
{
    if (!bundle.GetGroup())
    {
        Fail("the bundle is not open");
        return;
    }
    if (!bundle.GetEffectTypeInfo(typeIndex, &m_Type))
    {
        Fail("the bundle has no effect type " + std::to_string(typeIndex));
        return;
    }
    m_Process = bundle.GetGroup()->HostCreateEffectProcess(typeIndex);
    if (!m_Process)
        Fail("the plug-in made no instance of effect type " + std::to_string(typeIndex));
}

CInstance::~CInstance()
{
    // Once the bundle is unloaded its group is null and the process's code may be gone, so nothing
    // is deleted then.
    if (m_Process && m_Bundle.GetGroup())
        m_Bundle.GetGroup()->HostDeleteEffectProcess(m_Process);
}

// Const, so that const methods such as ReadFile can report failures too.
bool CInstance::Fail(const std::string& message) const
{
    m_Error = message;
    std::fprintf(stderr, "rtas-host: %s\n", message.c_str());
    return false;
}

bool CInstance::Initialize(const SHostSetup& setup)
{
    if (!m_Process)
        return Fail("no instance");
    const int32_t result = m_Process->HostInitialize(setup);
    if (result != kRTASNoError)
        return Fail("the process initialisation failed (" + std::to_string(result) + ")");
    // The rate and channel counts are taken over only after the plug-in has accepted the setup.
    m_SampleRate = setup.fSampleRate;
    m_Process->HostGetChannels(&m_Inputs, &m_Outputs, &m_SideChainInput);
    return true;
}

bool CInstance::SetSampleRate(int32_t sampleRate)
{
    if (!m_Process)
        return Fail("no instance");
    const int32_t result = m_Process->HostSetSampleRate(sampleRate);
    if (result != kRTASNoError)
        return Fail("the sample rate " + std::to_string(sampleRate) + " was refused (" + std::to_string(result) + ")");
    m_SampleRate = sampleRate;
    return true;
}

int32_t CInstance::GetLatency()
{
    int32_t samples = 0;
    // A failure answers -1, because 0 is a valid latency.
    if (!m_Process || m_Process->HostGetLatency(&samples) != kRTASNoError)
        return -1;
    return samples;
}

// Answers a bare false without a message; Process adds one that names the block.
bool CInstance::RenderBlock(float** inputs, float** outputs, int32_t sampleCount)
{
    if (!m_Process)
        return false;
    int32_t result;
    const int64_t start = m_BlockStats ? CBlockStats::ThreadNanoseconds() : 0;
    {
        // The inner braces end the scope right after HostRender, so that the statistics' own work
        // is not counted as done by a real-time thread.
        CRealTimeWatch::CScope realTime;
        result = m_Process->HostRender(inputs, outputs, sampleCount);
    }
    // A failed block is recorded too, and m_Position still holds the block's first sample here; it
    // moves on only after success.
    if (m_BlockStats)
        m_BlockStats->Add(m_Position, sampleCount, CBlockStats::ThreadNanoseconds() - start);
    if (result != kRTASNoError)
        return false;
    m_Position += sampleCount;
    return true;
}

bool CInstance::Process(const std::vector<float*>& inputs, const std::vector<float*>& outputs, int64_t frames,
                        int32_t blockSize)
{
    if (!m_Process)
        return Fail("no instance");
    // A side chain needs one more input buffer, whatever non-zero value m_SideChainInput has.
    const size_t inputCount = size_t(m_Inputs) + (m_SideChainInput != 0 ? 1 : 0);
    if (inputs.size() < inputCount || outputs.size() < size_t(m_Outputs))
        return Fail("the buffers do not cover the instance's channels");
    if (blockSize <= 0)
        return Fail("block size " + std::to_string(blockSize));
    // The extra entry stays null, so that data() points to a real array even for an instance
    // without channels.
    std::vector<float*> in(inputCount + 1, nullptr);
    std::vector<float*> out(size_t(m_Outputs) + 1, nullptr);
    for (int64_t done = 0; done < frames;)
    {
        // The last block may be shorter: 1000 frames in blocks of 512 run as 512 and 488.
        const int32_t count = int32_t(std::min<int64_t>(blockSize, frames - done));
        for (size_t c = 0; c < inputCount; ++c)
            in[c] = inputs[c] + done;
        for (size_t c = 0; c < size_t(m_Outputs); ++c)
            out[c] = outputs[c] + done;
        // Sent anew before every block, since the position has moved on by the previous block.
        m_Process->HostSetTransport(m_Transport);
        if (!RenderBlock(in.data(), out.data(), count))
            return Fail("the block at sample " + std::to_string(done) + " failed");
        // While playing, the position advances with the audio, so a later Process call continues
        // where this one ended. While stopped it stands still, and the stopped position is set to
        // the same place.
        if (m_Transport.fPlaying)
            m_Transport.fPlayingSamplePosition += count;
        else
            m_Transport.fStoppedSamplePosition = m_Transport.fPlayingSamplePosition;
        done += count;
    }
    return true;
}

int32_t CInstance::GetControlCount() const
{
    return m_Process ? m_Process->HostGetControlCount() : 0;
}

std::string CInstance::GetControlName(int32_t control, int32_t maxLength) const
{
    // One byte more than maxLength and all zero, so a name that fills maxLength bytes still ends,
    // and without a process the answer is an empty string.
    std::vector<char> buffer(size_t(std::max(maxLength, 0)) + 1, '\0');
    if (m_Process)
        m_Process->HostGetControlName(control, buffer.data(), maxLength);
    return buffer.data();
}

std::string CInstance::GetValueText(int32_t control, int32_t value, int32_t maxLength) const
{
    std::vector<char> buffer(size_t(std::max(maxLength, 0)) + 1, '\0');
    if (m_Process)
        m_Process->HostGetControlValueText(control, value, buffer.data(), maxLength);
    return buffer.data();
}

bool CInstance::GetControlInfo(int32_t control, SControlInfo* info) const
{
    return m_Process && m_Process->HostGetControlInfo(control, info) == kRTASNoError;
}

int32_t CInstance::FindControl(const std::string& nameOrNumber) const
{
    // Both "12" and "#12" mean control number 12, so a control whose name is all digits cannot be
    // found by that name. "#Gain" is no number and is looked up as a name with its # kept.
    const std::string digits = !nameOrNumber.empty() && nameOrNumber[0] == '#' ? nameOrNumber.substr(1) : nameOrNumber;
    if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos)
    {
        const long number = std::strtol(digits.c_str(), nullptr, 10);
        // Numbers start at 1 and 0 means not found. Digits too long for a long make strtol answer
        // its largest value, which the range test turns away.
        return number >= 1 && number <= GetControlCount() ? int32_t(number) : 0;
    }
    // Letter case is ignored, and of several controls with the same name the lowest number wins.
    for (int32_t control = 1; control <= GetControlCount(); ++control)
        if (strcasecmp(GetControlName(control).c_str(), nameOrNumber.c_str()) == 0)
            return control;
    return 0;
}

bool CInstance::SetControl(int32_t control, int32_t value)
{
    if (!m_Process)
        return Fail("no instance");
    const int32_t result = m_Process->HostSetControlValue(control, value);
    if (result != kRTASNoError)
        return Fail("control " + std::to_string(control) + " refused the value " + std::to_string(value) + " (" +
                    std::to_string(result) + ")");
    return true;
}

bool CInstance::SetControlText(int32_t control, const std::string& text, int32_t* value)
{
    int32_t converted = 0;
    if (!m_Process || m_Process->HostTextToControlValue(control, text.c_str(), &converted) != kRTASNoError)
        return Fail("control " + std::to_string(control) + " cannot take the text \"" + text + "\"");
    // Written before the control is set, so the caller gets the converted value even when
    // SetControl then refuses it. It stays untouched when the text cannot be converted.
    if (value)
        *value = converted;
    return SetControl(control, converted);
}

int32_t CInstance::GetControlValue(int32_t control) const
{
    // An unknown control also answers 0, so a caller that must tell the two apart should use
    // GetControlInfo.
    SControlInfo info{};
    return GetControlInfo(control, &info) ? info.fCurrentValue : 0;
}

bool CInstance::SetBypass(bool bypassed)
{
    const int32_t control = m_Process ? m_Process->HostGetMasterBypassControl() : 0;
    if (control == 0)
        return Fail("the plug-in has no master bypass control");
    // Bypass is set like any other control: the maximum value turns it on and 0 turns it off.
    return SetControl(control, bypassed ? kRTASMaximumControlValue : 0);
}

bool CInstance::IsBypassed() const
{
    return m_Process && m_Process->HostIsBypassed();
}

std::vector<SHostNotification> CInstance::TakeNotifications()
{
    // Taking empties the queue, so each notification is delivered once. Without a process the
    // first portion is 0 and the result is empty.
    return TakeAll<SHostNotification>([this](SHostNotification* out, int32_t count) {
        return m_Process ? m_Process->HostTakeNotifications(out, count) : 0;
    });
}

OSType CInstance::GetStateChunkID() const
{
    OSType id = 0;
    // The chunk at index 1 is treated as the state, so at least two chunks must be registered. The
    // answer 0 means there is none, and the preset methods test for it.
    if (m_Process && m_Process->HostGetChunkCount() > 1)
        m_Process->HostGetChunkInfo(1, &id, nullptr, 0);
    return id;
}

// Asks for the size, builds a record with its header filled in, and lets the plug-in write into
// it. The caller's record is replaced only when everything has succeeded.
bool CInstance::SaveChunk(OSType chunkID, std::vector<char>* record)
{
    if (!m_Process || !record)
        return Fail("no instance");
    int32_t size = 0;
    int32_t result = m_Process->HostGetChunkSize(chunkID, &size);
    if (result != kRTASNoError)
        return Fail("the chunk size query failed (" + std::to_string(result) + ")");
    // The record is exactly as large as announced (at least a header), so a plug-in that writes more is caught.
    const int32_t allocated = std::max(size, kSFicPlugInChunkHeaderSize);
    std::vector<char> bytes = MakeRecord(chunkID, nullptr, size_t(allocated - kSFicPlugInChunkHeaderSize));
    SFicPlugInChunk* chunk = reinterpret_cast<SFicPlugInChunk*>(bytes.data());
    result = m_Process->HostGetChunk(chunkID, chunk);
    if (result != kRTASNoError)
        return Fail("the chunk read failed (" + std::to_string(result) + ")");
    if (chunk->fSize < kSFicPlugInChunkHeaderSize || chunk->fSize > allocated)
        return Fail("the plug-in wrote a chunk of " + std::to_string(chunk->fSize) + " bytes into a record of " +
                    std::to_string(allocated));
    // The plug-in may use less than it announced. The check above keeps fSize within the
    // allocation, so this only cuts the unused end, and the record's length then equals its fSize,
    // as CopyRecord demands.
    bytes.resize(size_t(chunk->fSize));
    *record = std::move(bytes);
    return true;
}

// The plug-in's calls take a pointer they could write through, so they get a copy and the caller's
// record stays as it is. The header is read only after the length shows there is one. The pointer
// why must not be null.
bool CInstance::CopyRecord(const std::vector<char>& record, std::vector<char>* copy, std::string* why) const
{
    if (!m_Process)
        *why = "no instance";
    else if (record.size() < size_t(kSFicPlugInChunkHeaderSize))
        *why = "a chunk record of " + std::to_string(record.size()) + " bytes has no header";
    else
    {
        *copy = record;
        const int32_t size = reinterpret_cast<const SFicPlugInChunk*>(copy->data())->fSize;
        if (size == int32_t(copy->size()))
            return true;
        *why = "the chunk record says " + std::to_string(size) + " bytes but holds " + std::to_string(copy->size());
    }
    return false;
}

// Puts the reason in why and does not call Fail, so that each caller can first say which chunk,
// file or preset it concerns.
bool CInstance::SetChunkRecord(const std::vector<char>& record, std::string* why)
{
    std::vector<char> bytes;
    if (!CopyRecord(record, &bytes, why))
        return false;
    SFicPlugInChunk* chunk = reinterpret_cast<SFicPlugInChunk*>(bytes.data());
    const int32_t result = m_Process->HostSetChunk(chunk->fChunkID, chunk);
    switch (result)
    {
    case kRTASNoError:
        return true;
    case kRTASErrBadArgument:
        *why = "the plug-in refused the state it holds (the plug-in's message says why); the instance keeps its "
               "state";
        break;
    // The code's four bytes are shown as characters, highest first: 0x41424344 reads 'ABCD'.
    case kRTASErrUnknownChunk:
        *why = "the plug-in has no chunk '" + std::string(1, char(chunk->fChunkID >> 24)) +
               char(chunk->fChunkID >> 16) + char(chunk->fChunkID >> 8) + char(chunk->fChunkID) + "'";
        break;
    default:
        *why = "the plug-in answered error " + std::to_string(result);
        break;
    }
    return false;
}

bool CInstance::LoadChunk(const std::vector<char>& record)
{
    std::string why;
    if (!SetChunkRecord(record, &why))
        return Fail("the chunk was not loaded: " + why);
    return true;
}

// The value behind equal is set only when the comparison itself worked, so a false result must not
// be read as "different".
bool CInstance::CompareChunk(const std::vector<char>& record, bool* equal)
{
    std::vector<char> bytes;
    std::string why;
    if (!equal)
        return false;
    if (!CopyRecord(record, &bytes, &why))
        return Fail(why);
    int32_t answer = 0;
    // CopyRecord has already failed if there is no process, so m_Process can be used here.
    const int32_t result = m_Process->HostCompareChunk(reinterpret_cast<SFicPlugInChunk*>(bytes.data()), &answer);
    if (result != kRTASNoError)
        return Fail("the chunk comparison failed (" + std::to_string(result) + ")");
    *equal = answer != 0;
    return true;
}

// With null data the space after the header stays zero, ready for the plug-in to fill, as
// SaveChunk needs; otherwise the data is copied in.
std::vector<char> CInstance::MakeRecord(OSType chunkID, const char* data, size_t size) const
{
    std::vector<char> bytes(size_t(kSFicPlugInChunkHeaderSize) + size, '\0');
    SFicPlugInChunk* chunk = reinterpret_cast<SFicPlugInChunk*>(bytes.data());
    chunk->fSize = int32_t(bytes.size());
    chunk->fVersion = 1;
    m_Bundle.GetManufacturer(&chunk->fManufacturerID);
    chunk->fProductID = m_Type.fPlugInID;
    chunk->fPlugInID = m_Type.fTypeCode;
    chunk->fChunkID = chunkID;
    // Looks for the name the plug-in gave this chunk; if no ID matches, the name stays all zero.
    for (int32_t i = 0; m_Process && i < m_Process->HostGetChunkCount(); ++i)
    {
        OSType id = 0;
        char name[sizeof(chunk->fName)] = {};
        m_Process->HostGetChunkInfo(i, &id, name, int32_t(sizeof(name)));
        if (id == chunkID)
            std::memcpy(chunk->fName, name, sizeof(name));
    }
    if (data && size)
        std::memcpy(chunk->fData, data, size);
    return bytes;
}

bool CInstance::WriteFile(const std::string& path, const char* bytes, size_t size) const
{
    CReplacingFile file;
    if (!file.Open(path))
        return Fail(file.GetError());
    return WriteFile(file, bytes, size);
}

bool CInstance::WriteFile(CReplacingFile& file, const char* bytes, size_t size) const
{
    if (!file.Write(bytes, size) || !file.Commit())
    {
        // The message is read after Abandon, so Abandon has to leave it in place.
        file.Abandon();
        return Fail(file.GetError());
    }
    return true;
}

bool CInstance::ReadFile(const std::string& path, std::vector<char>* bytes) const
{
    std::string error;
    if (!ReadRegularFile(path, kMaximumReadFileSize, bytes, &error))
        return Fail(error);
    return true;
}

bool CInstance::SaveChunkFile(OSType chunkID, const std::string& path)
{
    // The file is opened before the plug-in is asked for anything, so a target that cannot be
    // written is reported at once.
    CReplacingFile file;
    if (!file.Open(path))
        return Fail(file.GetError());
    return SaveChunkFile(chunkID, file);
}

bool CInstance::SaveChunkFile(OSType chunkID, CReplacingFile& file)
{
    std::vector<char> record;
    if (!SaveChunk(chunkID, &record))
    {
        // SaveChunk has already reported its failure; only the temporary file is left to remove.
        file.Abandon();
        return false;
    }
    return WriteFile(file, record.data(), record.size());
}

bool CInstance::LoadChunkFile(const std::string& path)
{
    std::vector<char> record;
    if (!ReadFile(path, &record))
        return false;
    std::string why;
    // SaveChunk yields such a record when the plug-in announces no more than a header. It is
    // refused here only; LoadChunk passes one on to the plug-in.
    if (record.size() == size_t(kSFicPlugInChunkHeaderSize))
        why = "the record is only its " + std::to_string(kSFicPlugInChunkHeaderSize) +
              "-byte header and holds no state; the instance keeps its state";
    // A reason found above skips the load, so the plug-in never sees the record.
    if (!why.empty() || !SetChunkRecord(record, &why))
        return Fail("the chunk in " + path + " was not loaded: " + why);
    return true;
}

bool CInstance::SavePresetFile(const std::string& path)
{
    CReplacingFile file;
    if (!file.Open(path))
        return Fail(file.GetError());
    return SavePresetFile(file);
}

bool CInstance::SavePresetFile(CReplacingFile& file)
{
    const OSType id = GetStateChunkID();
    std::vector<char> record;
    // Without a state chunk nothing is fetched, and the empty length below leads to the message.
    if (id != 0 && !SaveChunk(id, &record))
    {
        file.Abandon();
        return false;
    }
    const char* text = id != 0 ? record.data() + kSFicPlugInChunkHeaderSize : nullptr;
    // The search stops at the end of the record, in case the plug-in's text has no closing zero.
    // The zero itself is not written to the file.
    const size_t length = text ? strnlen(text, record.size() - size_t(kSFicPlugInChunkHeaderSize)) : 0;
    if (length == 0)
    {
        file.Abandon();
        return Fail(id == 0 ? "the plug-in registered no state chunk" : "the plug-in's state chunk holds no preset text");
    }
    return WriteFile(file, text, length);
}

bool CInstance::LoadPresetFile(const std::string& path)
{
    const OSType id = GetStateChunkID();
    if (id == 0)
        return Fail("the plug-in registered no state chunk");
    std::vector<char> text;
    if (!ReadFile(path, &text))
        return false;
    // A preset is plain text, so a zero byte marks some other kind of file. Within a chunk it
    // would also end the text early, since saving stops at the first zero.
    if (text.empty() || std::memchr(text.data(), '\0', text.size()))
        return Fail("the preset " + path + " was not loaded: it is not a preset text");
    // Adds the closing zero that the file lacks: a preset of 100 bytes becomes 101 bytes of chunk
    // data, and saving it again finds a length of 100.
    text.push_back('\0');
    std::string why;
    if (!SetChunkRecord(MakeRecord(id, text.data(), text.size()), &why))
        return Fail("the preset " + path + " was not loaded: " + why);
    return true;
}

bool CInstance::HasMIDI() const
{
    return m_Process && m_Process->HostHasMIDI();
}

bool CInstance::QueueMIDI(const std::vector<SMIDIBufferedRecord>& records)
{
    if (!HasMIDI())
        return Fail("the instance takes no MIDI");
    // The current position goes along with the events. When only some fit the answer is false, yet
    // those that fitted are not taken back, so a caller should not simply queue the whole list
    // again.
    const int32_t queued = m_Process->HostQueueMIDIInput(records.data(), int32_t(records.size()), m_Position);
    if (queued != int32_t(records.size()))
        return Fail("only " + std::to_string(queued) + " of " + std::to_string(records.size()) +
                    " MIDI events fitted");
    return true;
}

std::vector<SMIDIBufferedRecord> CInstance::TakeMIDIOutput()
{
    return TakeAll<SMIDIBufferedRecord>([this](SMIDIBufferedRecord* out, int32_t count) {
        return m_Process ? m_Process->HostTakeMIDIOutput(out, count) : 0;
    });
}

void CInstance::SetTransport(const STransportState& transport)
{
    // Kept because Process sends this copy before every block and advances it. It is also sent
    // right away, so the plug-in learns of the change before the next block.
    m_Transport = transport;
    if (m_Process)
        m_Process->HostSetTransport(transport);
}

} // namespace RTASHost
