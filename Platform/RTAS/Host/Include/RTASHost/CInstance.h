#pragma once

#include "RTAS/HostInterface.h"

#include <string>
#include <vector>

namespace RTASHost {

class CBlockStats;
class CBundle;
class CReplacingFile;

// One plug-in instance as a host drives it: created from an effect type of an open bundle, deleted through the
// bundle's group (the instance must not outlive the bundle). Controls are found by name or number, chunks are
// saved and restored as whole records (header and data), audio runs in blocks. Failures answer false and keep a
// message (also printed to stderr). RenderBlock may run on an audio thread; everything else is main-thread.
class CInstance
{
public:
    CInstance(CBundle& bundle, int32_t typeIndex);
    ~CInstance();

    CInstance(const CInstance&) = delete;
    CInstance& operator=(const CInstance&) = delete;

    bool IsValid() const { return m_Process != nullptr; }
    CEffectProcessInterface* GetProcess() const { return m_Process; }
    const SEffectTypeInfo& GetEffectTypeInfo() const { return m_Type; }
    const std::string& GetError() const { return m_Error; }

    bool Initialize(const SHostSetup& setup);
    bool SetSampleRate(int32_t sampleRate);
    int32_t GetSampleRate() const { return m_SampleRate; }
    // Latency in samples, -1 when the plug-in does not answer.
    int32_t GetLatency();
    int32_t GetInputCount() const { return m_Inputs; }
    int32_t GetOutputCount() const { return m_Outputs; }
    int32_t GetSideChainInput() const { return m_SideChainInput; }

    // One block (audio thread: no allocation). With block statistics attached, the render call's CPU time is
    // added to them with the block's position.
    bool RenderBlock(float** inputs, float** outputs, int32_t sampleCount);
    // Attaches statistics that every render call adds to from now on (null detaches); the caller keeps them.
    void SetBlockStats(CBlockStats* stats) { m_BlockStats = stats; }
    // Whole planar buffers in blocks of at most blockSize samples, with the MIDI queued for each block and the
    // transport's sample positions moved on. inputs holds GetInputCount() channels (and the side chain when
    // there is one), outputs GetOutputCount() channels, each of at least frames samples.
    bool Process(const std::vector<float*>& inputs, const std::vector<float*>& outputs, int64_t frames,
                 int32_t blockSize);

    // Controls, numbered from 1.
    int32_t GetControlCount() const;
    std::string GetControlName(int32_t control, int32_t maxLength = 255) const;
    std::string GetValueText(int32_t control, int32_t value, int32_t maxLength = 255) const;
    bool GetControlInfo(int32_t control, SControlInfo* info) const;
    // A control by its number ("3" or "#3") or its name (case does not matter); 0 when none matches.
    int32_t FindControl(const std::string& nameOrNumber) const;
    bool SetControl(int32_t control, int32_t value);
    // Converts the text with the control's own conversion and sets the value; value receives the host value.
    bool SetControlText(int32_t control, const std::string& text, int32_t* value = nullptr);
    int32_t GetControlValue(int32_t control) const;
    // Through the master bypass control; false when the plug-in has none.
    bool SetBypass(bool bypassed);
    bool IsBypassed() const;
    std::vector<SHostNotification> TakeNotifications();

    // Chunks. The state chunk is the first chunk the plug-in registered (0 when it registered none).
    OSType GetStateChunkID() const;
    bool SaveChunk(OSType chunkID, std::vector<char>* record);
    // Restores a record whose size field matches its length; its own identifier says which chunk it is. A record
    // the plug-in refuses fails with a message that says so (the plug-in's own message says why).
    bool LoadChunk(const std::vector<char>& record);
    bool CompareChunk(const std::vector<char>& record, bool* equal);
    // A chunk record in a file: written through a temporary file renamed over the target (a failure leaves the
    // target as it was); read only from a regular file of at most kMaximumReadFileSize bytes. A file of only a
    // record's header holds no state and is refused before it reaches the plug-in.
    bool SaveChunkFile(OSType chunkID, const std::string& path);
    // The same into a replacing file the caller opened earlier (so that its target was found writable before),
    // committed when whole; on a failure the file is abandoned and its target left as it was.
    bool SaveChunkFile(OSType chunkID, CReplacingFile& file);
    bool LoadChunkFile(const std::string& path);
    // A preset file of the plug-in core: the text of the state chunk (an XML document) without the record's header
    // and final NUL, written and read as chunk files are; loading hands the plug-in a state chunk holding it.
    bool SavePresetFile(const std::string& path);
    bool SavePresetFile(CReplacingFile& file);
    bool LoadPresetFile(const std::string& path);

    // MIDI: events at sample times counted from the next block's first sample (false when not all fitted in
    // the input nodes); the events the plug-in sent, oldest first.
    bool HasMIDI() const;
    bool QueueMIDI(const std::vector<SMIDIBufferedRecord>& records);
    std::vector<SMIDIBufferedRecord> TakeMIDIOutput();
    void SetTransport(const STransportState& transport);

private:
    bool Fail(const std::string& message) const;
    // A copy of a chunk record to hand to the plug-in: false, with why, unless it has a header whose size field is
    // its length.
    bool CopyRecord(const std::vector<char>& record, std::vector<char>* copy, std::string* why) const;
    // A record of the chunk holding the data, with the header a host writes.
    std::vector<char> MakeRecord(OSType chunkID, const char* data, size_t size) const;
    // Hands a record to the plug-in: false with why it was not taken, in words, for the caller's message.
    bool SetChunkRecord(const std::vector<char>& record, std::string* why);
    bool WriteFile(const std::string& path, const char* bytes, size_t size) const;
    bool WriteFile(CReplacingFile& file, const char* bytes, size_t size) const;
    bool ReadFile(const std::string& path, std::vector<char>* bytes) const;

    CBundle& m_Bundle;
    CEffectProcessInterface* m_Process = nullptr;
    SEffectTypeInfo m_Type{};
    int32_t m_SampleRate = 0;
    int32_t m_Inputs = 0;
    int32_t m_Outputs = 0;
    int32_t m_SideChainInput = 0;
    int64_t m_Position = 0;
    STransportState m_Transport;
    CBlockStats* m_BlockStats = nullptr;
    mutable std::string m_Error;
};

} // namespace RTASHost
