#include "CStreamProcessor.h"

#include "CFrameReader.h"
#include "CFrameWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

struct SEvent
{
    int64_t m_Sample;
    int32_t m_Control;
    int32_t m_Value;
};

// Frames per read and write of the files.
const size_t kBatchFrames = 16384;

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
    m_Input = nullptr;
}

bool CStreamProcessor::Fail(const std::string& message)
{
    std::fprintf(stderr, "rtas-host: %s\n", message.c_str());
    return false;
}

bool CStreamProcessor::OpenInput(const std::string& path)
{
    Close();
    m_InputPath = path;
    m_InputInfo = SF_INFO{};
    m_Input = sf_open(path.c_str(), SFM_READ, &m_InputInfo);
    if (!m_Input)
        return Fail("cannot read " + path + ": " + sf_strerror(nullptr));
    if (m_InputInfo.channels <= 0 || m_InputInfo.samplerate <= 0 || m_InputInfo.frames < 0)
        return Fail("cannot read " + path + ": it has no channels or no sample rate");
    return true;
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
    const int inputs = instance.GetInputCount() + (instance.GetSideChainInput() ? 1 : 0);
    const int outputs = instance.GetOutputCount();
    const int rate = instance.GetSampleRate();
    if (outputs <= 0 || blockSize <= 0 || rate <= 0)
        return Fail("the instance has no outputs, no block size or no sample rate");

    std::vector<SEvent> events;
    for (const SAutomation& change : automation)
    {
        // The sample that holds the time (a hair of rounding allowed, so that 0.01 s at 48 kHz is sample 480);
        // times beyond any file come after its end.
        const double sample = std::floor(change.m_Seconds * rate + 1e-6);
        const int64_t at = sample < 9e18 ? int64_t(sample) : INT64_MAX;
        events.push_back(SEvent{at, change.m_Control, change.m_Value});
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const SEvent& a, const SEvent& b) { return a.m_Sample < b.m_Sample; });

    SF_INFO outputInfo{};
    outputInfo.channels = outputs;
    outputInfo.samplerate = rate;
    outputInfo.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* output = sf_open_fd(m_Output.GetDescriptor(), SFM_WRITE, &outputInfo, SF_FALSE);
    if (!output)
    {
        const std::string why = sf_strerror(nullptr);
        m_Output.Abandon();
        return Fail("cannot write " + m_Output.GetPath() + ": " + why);
    }

    const size_t block = size_t(blockSize);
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
    CFileWorker worker;
    CFrameReader reader(m_Input, fileChannels, batch, worker);
    CFrameWriter writer(output, outputs, batch, worker);

    int64_t inputFrames = m_InputInfo.frames;
    const int64_t latency = compensate ? std::max<int64_t>(instance.GetLatency(), 0) : 0;
    const int64_t quietWindow = std::max<int64_t>(latency, blockSize);
    const int64_t tailCap = int64_t(kMaximumTailSeconds) * rate;
    int64_t rendered = 0, read = 0, skip = latency, pendingSilence = 0;
    size_t nextEvent = 0;
    bool ok = true, done = false, cut = false;
    std::string failure;
    while (ok && !done)
    {
        int64_t count = blockSize;
        if (!compensate)
        {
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
            inputFrames = read + got;
            if (!compensate)
                count = std::min(count, got);
        }
        read += got;
        for (int c = 0; c < inputs; ++c)
        {
            float* channel = inPointers[size_t(c)];
            std::fill(channel + (c < fileChannels ? got : 0), channel + std::max<int64_t>(count, 0), 0.0f);
        }
        if (count <= 0)
            break;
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

        int64_t frame = std::min(skip, count);
        skip -= frame;
        // The input's length goes out as it is; what follows it, compensated, is the tail.
        const int64_t owed = std::max<int64_t>(0, inputFrames - writer.GetWritten());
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
            for (int c = 0; c < outputs && silent; ++c)
                silent = std::fabs(out[size_t(c) * block + size_t(frame)]) <= kSilence;
            if (silent)
                ++pendingSilence;
            else
            {
                ok = writer.AddSilence(pendingSilence) &&
                     writer.AddFrames(out.data(), block, size_t(frame), size_t(frame) + 1);
                pendingSilence = 0;
            }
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
            failure = "cannot write " + m_Output.GetPath() + ": " + sf_strerror(output);
    }
    ok = ok && writer.Finish();
    // Nothing may reach the files once they close.
    worker.Wait();
    if (!ok && failure.empty())
        failure = "cannot write " + m_Output.GetPath() + ": " + sf_strerror(output);
    if (sf_close(output) != 0 && ok)
    {
        ok = false;
        failure = "cannot write " + m_Output.GetPath();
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
    result->m_InputFrames = inputFrames;
    result->m_OutputFrames = writer.GetWritten();
    result->m_TailFrames = std::max<int64_t>(0, writer.GetWritten() - inputFrames);
    result->m_TailCut = cut;
    result->m_Peak = writer.GetPeak();
    return true;
}
