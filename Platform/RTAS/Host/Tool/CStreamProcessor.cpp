/*
 * Streams a sound file through a plug-in instance into a float WAV: a worker thread reads and
 * writes large batches while the loop in Run processes one block after another on the calling
 * thread. OpenInput and OpenOutput must both come first, or Run refuses to start. OpenInput leaves
 * the format and frame count that Run and the messages rely on, and compares the container's size
 * fields with the file to warn of a truncated one. Run decides which output frames to drop, write
 * or hold back, then closes the sound file before it commits or abandons the target.
 */
#include "CStreamProcessor.h"

#include "CFrameReader.h"
#include "CFrameWriter.h"

#include <errno.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// An automation change with its time already turned into a sample at the instance's rate, so that
// Run can compare it with its count of rendered frames.
struct SEvent
{
    int64_t m_Sample;
    int32_t m_Control;
    int32_t m_Value;
};

// Frames per read and write of the files.
const size_t kBatchFrames = 16384;

// The bytes of a sample of a sound file's encoding; 0 for an encoding that has no fixed size.
int SampleBytes(int format)
{
    // The mask strips the container and byte order bits, so a 24-bit WAV and a 24-bit AIFF both
    // give 3.
    switch (format & SF_FORMAT_SUBMASK)
    {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_ULAW:
    case SF_FORMAT_ALAW:
        return 1;
    case SF_FORMAT_PCM_16:
        return 2;
    case SF_FORMAT_PCM_24:
        return 3;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT:
        return 4;
    case SF_FORMAT_DOUBLE:
        return 8;
    default:
        return 0;
    }
}

// A 32-bit size field, little- or big-endian.
uint32_t SizeField(const unsigned char* bytes, bool little)
{
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return little ? uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24
                  : uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | uint32_t(bytes[3]);
}

// What a sound file's container claims against what the file holds: a "RIFF" (little-endian), "RIFX" or "FORM"
// (big-endian) header's size plus its 8 bytes, and the size of its sample data chunk ("data", or "SSND" in a FORM),
// each against the file's size. Sizes left open (0xFFFFFFFF, as in RF64) and other containers claim nothing.
struct SContainerClaims
{
    int64_t m_Missing = 0;     // bytes the file lacks of the length its header announces
    int64_t m_DataClaimed = 0; // bytes the sample data chunk claims
    int64_t m_DataHeld = 0;    // bytes of it the file holds
};

// Chunks looked at for the sample data chunk at most, so that a file of empty chunks costs little.
const int kMaximumChunks = 4096;

// Every early return hands back zeros, which OpenInput takes as nothing to warn about, so a file
// that cannot be judged here is still processed.
SContainerClaims ReadContainerClaims(const std::string& path)
{
    SContainerClaims claims;
    // Only a regular file is read again: the bytes of a pipe are the sound file's own.
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return claims;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return claims;
    unsigned char header[12] = {};
    const bool read = std::fread(header, 1, sizeof(header), file) == sizeof(header);
    // The type is asked again of the open descriptor, because the path may have come to name
    // something else since stat; the size used below is that of the file really opened.
    if (!read || fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode))
    {
        std::fclose(file);
        return claims;
    }
    const bool little = std::memcmp(header, "RIFF", 4) == 0;
    const bool form = std::memcmp(header, "FORM", 4) == 0;
    if (!little && !form && std::memcmp(header, "RIFX", 4) != 0)
    {
        std::fclose(file);
        return claims;
    }
    const int64_t fileSize = int64_t(info.st_size);
    const uint32_t size = SizeField(header + 4, little);
    // A size field of 1036 announces 1044 bytes, so a file of 1000 lacks 44. Bytes beyond the
    // announced end give 0, not a negative shortage.
    if (size != 0xFFFFFFFFu)
        claims.m_Missing = std::max<int64_t>(0, int64_t(size) + 8 - fileSize);
    const char* dataName = form ? "SSND" : "data";
    // The first chunk follows the 4-byte id, the 4-byte size and the 4-byte form type.
    int64_t position = 12;
    for (int chunk = 0; chunk < kMaximumChunks && position + 8 <= fileSize; ++chunk)
    {
        unsigned char chunkHeader[8];
        if (fseeko(file, off_t(position), SEEK_SET) != 0 ||
            std::fread(chunkHeader, 1, sizeof(chunkHeader), file) != sizeof(chunkHeader))
            break;
        const uint32_t chunkSize = SizeField(chunkHeader + 4, little);
        if (std::memcmp(chunkHeader, dataName, 4) == 0)
        {
            if (chunkSize != 0xFFFFFFFFu)
            {
                claims.m_DataClaimed = int64_t(chunkSize);
                // A chunk at 36 claiming 2000 bytes in a file of 1044 holds 1000. The loop's
                // condition has the whole chunk header inside the file, so this cannot go below 0.
                claims.m_DataHeld = std::min(claims.m_DataClaimed, fileSize - position - 8);
            }
            break;
        }
        // Chunks are padded to an even length: one of 5 bytes at 12 puts the next at 26. The
        // 64-bit sum cannot wrap around as a 32-bit one could, and each step advances by 8 bytes
        // or more.
        position += 8 + int64_t(chunkSize) + int64_t(chunkSize & 1);
    }
    std::fclose(file);
    return claims;
}

} // namespace

constexpr float CStreamProcessor::kSilence;
constexpr int CStreamProcessor::kMaximumTailSeconds;

CStreamProcessor::CStreamProcessor() = default;

CStreamProcessor::~CStreamProcessor()
{
    Close();
}

void CStreamProcessor::Close()
{
    if (m_Input)
        sf_close(m_Input);
    // Cleared so that a later Close, from OpenInput or the destructor, does not close the same
    // handle twice.
    m_Input = nullptr;
}

bool CStreamProcessor::Fail(const std::string& message)
{
    std::fprintf(stderr, "rtas-host: %s\n", message.c_str());
    return false;
}

std::string CStreamProcessor::Reason(SNDFILE* file)
{
    // The sound file library words a refused system call "System error : <the system's reason>.".
    static const char kSystem[] = "System error : ";
    std::string why = sf_strerror(file);
    if (why.compare(0, sizeof(kSystem) - 1, kSystem) == 0)
    {
        why.erase(0, sizeof(kSystem) - 1);
        if (!why.empty() && why.back() == '.')
            why.pop_back();
    }
    return why;
}

std::string CStreamProcessor::WriteFailure(SNDFILE* output) const
{
    return "cannot write " + m_Output.GetPath() + ": " + Reason(output);
}

bool CStreamProcessor::OpenInput(const std::string& path)
{
    Close();
    m_InputPath = path;
    // The library expects a zeroed format when it opens a file for reading, and figures of an
    // earlier input must not linger.
    m_InputInfo = SF_INFO{};
    m_Input = sf_open(path.c_str(), SFM_READ, &m_InputInfo);
    if (!m_Input)
        return Fail("cannot read " + path + ": " + Reason(nullptr));
    if (m_InputInfo.channels <= 0 || m_InputInfo.samplerate <= 0 || m_InputInfo.frames < 0)
        return Fail("cannot read " + path + ": it has no channels or no sample rate");
    const SContainerClaims claims = ReadContainerClaims(path);
    const int64_t dataMissing = claims.m_DataClaimed - claims.m_DataHeld;
    // At most one warning is printed. The data chunk is consulted only when the header's total
    // shows no shortage, for instance because that size was left open.
    if (claims.m_Missing > 0)
        std::fprintf(stderr, "rtas-host: warning: %s is short: it ends %s before the end its header announces; %s\n",
                     path.c_str(), DescribeMissing(claims.m_Missing).c_str(), DescribeHeld().c_str());
    else if (dataMissing > 0)
        std::fprintf(stderr,
                     "rtas-host: warning: %s is short: its sample data chunk claims %lld bytes and the file holds "
                     "%lld: it lacks %s; %s\n",
                     path.c_str(), static_cast<long long>(claims.m_DataClaimed),
                     static_cast<long long>(claims.m_DataHeld), DescribeMissing(dataMissing).c_str(),
                     DescribeHeld().c_str());
    return true;
}

std::string CStreamProcessor::DescribeMissing(int64_t bytes) const
{
    std::string lacking = std::to_string(bytes) + " bytes";
    if (const int sampleBytes = SampleBytes(m_InputInfo.format))
    {
        // For 16-bit stereo at 44100 Hz, 4410 missing bytes are 4410 / 4 = 1102 whole frames,
        // printed as 0.025 s. OpenInput has already ruled out zero channels and a zero rate.
        const int64_t frames = bytes / (int64_t(sampleBytes) * m_InputInfo.channels);
        char figures[100];
        std::snprintf(figures, sizeof(figures), " (about %lld frames, %.3f s)", static_cast<long long>(frames),
                      double(frames) / double(m_InputInfo.samplerate));
        lacking += figures;
    }
    return lacking;
}

std::string CStreamProcessor::DescribeHeld() const
{
    char text[120];
    std::snprintf(text, sizeof(text), "the %lld frames (%.3f s) it holds are read",
                  static_cast<long long>(m_InputInfo.frames),
                  double(m_InputInfo.frames) / double(m_InputInfo.samplerate));
    return text;
}

int64_t CStreamProcessor::SampleAt(double seconds, int rate)
{
    const double sample = std::floor(seconds * rate + 1e-6);
    // The bound lies just under the largest int64_t, so the cast stays in range. A NaN fails the
    // comparison too and lands at INT64_MAX, a sample no block reaches.
    return sample < 9e18 ? int64_t(sample) : INT64_MAX;
}

bool CStreamProcessor::OpenOutput(const std::string& path)
{
    if (!m_Output.Open(path))
        return Fail(m_Output.GetError());
    return true;
}

bool CStreamProcessor::Run(RTASHost::CInstance& instance, int32_t blockSize, bool compensate,
                           const std::vector<SAutomation>& automation, SResult* result)
{
    if (!m_Input || !m_Output.IsOpen())
        return Fail("the input or the output is not open");
    const int fileChannels = m_InputInfo.channels;
    // The side chain counts as one more input channel, after the regular ones.
    const int inputs = instance.GetInputCount() + (instance.GetSideChainInput() ? 1 : 0);
    const int outputs = instance.GetOutputCount();
    const int rate = instance.GetSampleRate();
    if (outputs <= 0 || blockSize <= 0 || rate <= 0)
        return Fail("the instance has no outputs, no block size or no sample rate");

    std::vector<SEvent> events;
    for (const SAutomation& change : automation)
    {
        events.push_back(SEvent{SampleAt(change.m_Seconds, rate), change.m_Control, change.m_Value});
    }
    // Stable, so changes that fall on the same sample keep the caller's order and the last one
    // given wins.
    std::stable_sort(events.begin(), events.end(),
                     [](const SEvent& a, const SEvent& b) { return a.m_Sample < b.m_Sample; });

    SF_INFO outputInfo{};
    outputInfo.channels = outputs;
    outputInfo.samplerate = rate;
    outputInfo.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    // SF_FALSE leaves the descriptor with m_Output: sf_close must not close it, since the commit
    // comes afterwards.
    SNDFILE* output = sf_open_fd(m_Output.GetDescriptor(), SFM_WRITE, &outputInfo, SF_FALSE);
    if (!output)
    {
        const std::string failure = WriteFailure(nullptr);
        m_Output.Abandon();
        return Fail(failure);
    }

    const size_t block = size_t(blockSize);
    // Planar buffers: channel c starts at c * block, the stride later given to AddFrames. An
    // instance without inputs still gets one channel's worth of storage.
    std::vector<float> in(block * size_t(std::max(inputs, 1)), 0.0f);
    std::vector<float> out(block * size_t(outputs), 0.0f);
    std::vector<float*> inPointers, outPointers;
    for (int c = 0; c < inputs; ++c)
        inPointers.push_back(in.data() + size_t(c) * block);
    for (int c = 0; c < outputs; ++c)
        outPointers.push_back(out.data() + size_t(c) * block);
    // The files are read and written in batches of many blocks on a worker thread, while the plug-in runs block
    // by block on this one.
    const size_t batch = std::max(block, kBatchFrames);
    // Declared before the reader and the writer, so it is destroyed after them; the writer's
    // destructor still waits on it.
    CFileWorker worker;
    CFrameReader reader(m_Input, fileChannels, inputs, batch, worker);
    CFrameWriter writer(output, outputs, batch, worker);

    int64_t inputFrames = m_InputInfo.frames;
    const int64_t latency = compensate ? std::max<int64_t>(instance.GetLatency(), 0) : 0;
    // With a latency of 1000 and blocks of 512 the window is 1000 frames; without latency it is
    // 512. A window shorter than the latency could end the output while sound is still inside the
    // plug-in.
    const int64_t quietWindow = std::max<int64_t>(latency, blockSize);
    const int64_t tailCap = int64_t(kMaximumTailSeconds) * rate;
    // rendered counts frames processed, read those taken from the input, skip the latency frames
    // still to drop, and pendingSilence the silent tail frames not yet written.
    int64_t rendered = 0, read = 0, skip = latency, pendingSilence = 0;
    size_t nextEvent = 0;
    bool ok = true, done = false, cut = false;
    std::string failure;
    while (ok && !done)
    {
        int64_t count = blockSize;
        if (!compensate)
        {
            // Uncompensated, the last block shrinks to fit: 1000 frames in blocks of 512 run as
            // 512 and 488.
            count = std::min<int64_t>(blockSize, inputFrames - rendered);
            if (count <= 0)
                break;
        }
        const int64_t wanted = std::max<int64_t>(0, std::min(count, inputFrames - read));
        const int64_t got = wanted > 0 ? reader.Read(inPointers.data(), inputs, wanted) : 0;
        if (got < wanted && !worker.Wait())
        {
            // Not the input's end: a write failed, and the worker took no more work.
            ok = false;
            break;
        }
        if (got < wanted)
        {
            std::fprintf(stderr, "rtas-host: %s ends after %lld of the %lld frames it announced\n",
                         m_InputPath.c_str(), static_cast<long long>(read + got), static_cast<long long>(inputFrames));
            // The true length replaces the announced one, so the tail, the cap and the result are
            // all measured from where the input really ended.
            inputFrames = read + got;
            if (!compensate)
                count = std::min(count, got);
        }
        read += got;
        for (int c = 0; c < inputs; ++c)
        {
            float* channel = inPointers[size_t(c)];
            // Inputs the file has no channel for are silent throughout; the others are cleared
            // after the frames read, or the previous block's samples would sound again.
            std::fill(channel + (c < fileChannels ? got : 0), channel + std::max<int64_t>(count, 0), 0.0f);
        }
        if (count <= 0)
            break;
        // Times are compared with rendered, so they follow the input and ignore the latency
        // dropped from the output. Changes after the last block are not applied.
        for (; nextEvent < events.size() && events[nextEvent].m_Sample < rendered + count; ++nextEvent)
            if (!instance.SetControl(events[nextEvent].m_Control, events[nextEvent].m_Value))
            {
                ok = false;
                failure = "the automation at sample " + std::to_string(events[nextEvent].m_Sample) + " failed";
                break;
            }
        if (!ok)
            break;
        if (!instance.Process(inPointers, outPointers, count, int32_t(count)))
        {
            ok = false;
            failure = "the block at sample " + std::to_string(rendered) + " failed";
            break;
        }
        rendered += count;

        // A latency of 700 with blocks of 512 drops the whole first block and then 188 frames of
        // the second.
        int64_t frame = std::min(skip, count);
        skip -= frame;
        // The input's length goes out as it is; what follows it, compensated, is the tail.
        const int64_t owed = std::max<int64_t>(0, inputFrames - writer.GetWritten());
        // Continuing with an input of 1000 frames: the second block writes 324, the third 512, and
        // the fourth the 164 still owed; its frames from 164 on are tail. Uncompensated, whole is
        // the full block and the tail loop below has nothing to do.
        const int64_t whole = compensate ? std::min(count, frame + owed) : count;
        if (frame < whole)
        {
            ok = writer.AddFrames(out.data(), block, size_t(frame), size_t(whole));
            frame = whole;
        }
        for (; frame < count && ok; ++frame)
        {
            // The tail: silent frames are held back until sound follows them.
            bool silent = true;
            // Every output must be quiet for the frame to count as silent. A NaN fails the
            // comparison, so it counts as sound and is written.
            for (int c = 0; c < outputs && silent; ++c)
                silent = std::fabs(out[size_t(c) * block + size_t(frame)]) <= kSilence;
            if (silent)
                ++pendingSilence;
            else
            {
                // The held silence goes out first, or the sound after it would move earlier in
                // time.
                ok = writer.AddSilence(pendingSilence) &&
                     writer.AddFrames(out.data(), block, size_t(frame), size_t(frame) + 1);
                pendingSilence = 0;
            }
            // The silence still held is dropped here, which ends the file at its last sound. This
            // test precedes the cap, so a tail that has just died away is not reported as cut.
            if (pendingSilence >= quietWindow)
            {
                done = true;
                break;
            }
            if (writer.GetWritten() + pendingSilence - inputFrames >= tailCap)
            {
                done = cut = true;
                break;
            }
        }
        if (!ok && failure.empty())
            failure = WriteFailure(output);
    }
    ok = ok && writer.Finish();
    // Nothing may reach the files once they close.
    worker.Wait();
    // Asked before sf_close, because the reason is read from the open sound file.
    if (!ok && failure.empty())
        failure = WriteFailure(output);
    errno = 0;
    // sf_close comes first in the condition so that it runs even after a failure, while an earlier
    // reason is kept. It also completes the WAV header, so the commit has to wait for it.
    if (sf_close(output) != 0 && ok)
    {
        ok = false;
        failure = "cannot write " + m_Output.GetPath() + (errno ? std::string(": ") + std::strerror(errno) : "");
    }
    if (ok && !m_Output.Commit())
    {
        ok = false;
        failure = m_Output.GetError();
    }
    if (!ok)
    {
        m_Output.Abandon();
        return Fail(failure);
    }
    // The result is filled in only on success; after a failure the caller's values are untouched.
    result->m_InputFrames = inputFrames;
    result->m_OutputFrames = writer.GetWritten();
    result->m_TailFrames = std::max<int64_t>(0, writer.GetWritten() - inputFrames);
    result->m_TailCut = cut;
    result->m_Peak = writer.GetPeak();
    result->m_NonFinite = writer.GetNonFinite();
    result->m_InputNonFinite = reader.GetNonFinite();
    result->m_FirstInputNonFiniteFrame = reader.GetFirstNonFiniteFrame();
    result->m_FirstInputNonFiniteChannel = reader.GetFirstNonFiniteChannel();
    return true;
}
