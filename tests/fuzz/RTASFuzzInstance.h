#pragma once

// The Dual edition as an RTAS host drives it: its product definition, the host adapter and the plug-in library
// linked into the fuzz target and opened through the library's entry points, one instance initialised at 44100 Hz
// with blocks of at most kBlock samples. Chunk records go in whole (header and data) as a host hands them over,
// and blocks of audio come out. Needs the world of PluginFuzzInstances.h (its temporary home) to exist first.

#include "PluginFuzzInstances.h"

#include "RTASHost/CBundle.h"
#include "RTASHost/CInstance.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace ZolvaFuzz {

class CRTASFuzzInstance
{
public:
    static constexpr int32_t kBlock = 512;

    explicit CRTASFuzzInstance(const char* target) : m_Target(target)
    {
        if (!m_Bundle.Attach(&NewMachOPlugIn, &CloseMachOPlugIn, &Dispatcher))
            Fail(target, "the plug-in library does not open");
        m_Instance.reset(new RTASHost::CInstance(m_Bundle, 0));
        SHostSetup setup;
        setup.fMaximumBlockSize = kBlock;
        if (!m_Instance->IsValid() || !m_Instance->Initialize(setup))
            Fail(target, "the Dual edition's instance does not start");
        m_StateChunk = m_Instance->GetStateChunkID();
        for (int32_t i = 0; i < m_Instance->GetProcess()->HostGetChunkCount(); ++i)
        {
            OSType id = 0;
            m_Instance->GetProcess()->HostGetChunkInfo(i, &id, nullptr, 0);
            if (id != m_StateChunk)
                m_ControlsChunk = id;
        }
        if (m_StateChunk == 0 || m_ControlsChunk == 0)
            Fail(target, "the instance does not offer its state chunk and the library's controls chunk");
        // A baseline away from the defaults: every control at 70 % of its range, then the master bypass off so
        // that the blocks go through the equaliser.
        for (int32_t control = 1; control <= m_Instance->GetControlCount(); ++control)
            m_Instance->SetControl(control, ConvertRealToHostValue(0.7));
        m_Instance->SetBypass(false);
        m_Baseline = Snapshot();

        const int32_t inputs = m_Instance->GetInputCount() + (m_Instance->GetSideChainInput() ? 1 : 0);
        m_In.assign(size_t(inputs), std::vector<float>(size_t(kBlock)));
        m_Out.assign(size_t(m_Instance->GetOutputCount()), std::vector<float>(size_t(kBlock)));
        for (size_t c = 0; c < m_In.size(); ++c)
            for (int32_t k = 0; k < kBlock; ++k)
                m_In[c][size_t(k)] = 0.5f * float(std::sin(0.07 * double(k) * double(c + 1)));
    }
    ~CRTASFuzzInstance()
    {
        m_Instance.reset();
        m_Bundle.Unload();
    }

    // Both chunks as records: the state chunk's and the library's controls chunk's.
    std::vector<char> Snapshot()
    {
        std::vector<char> state, controls;
        if (!m_Instance->SaveChunk(m_StateChunk, &state) || !m_Instance->SaveChunk(m_ControlsChunk, &controls))
            Fail(m_Target, "the instance's chunks cannot be saved");
        state.insert(state.end(), controls.begin(), controls.end());
        return state;
    }

    // Back to the baseline: its records restored (an honest host's records, each of them accepted).
    void Restore()
    {
        const SFicPlugInChunk* state = reinterpret_cast<const SFicPlugInChunk*>(m_Baseline.data());
        const std::vector<char> first(m_Baseline.begin(), m_Baseline.begin() + state->fSize);
        const std::vector<char> second(m_Baseline.begin() + state->fSize, m_Baseline.end());
        if (!m_Instance->LoadChunk(first) || !m_Instance->LoadChunk(second))
            Fail(m_Target, "the baseline records do not load");
    }

    // Hands the input to the plug-in as a whole record: the header's fields (size, chunk identifier and the
    // rest) as the input has them, shorter inputs completed to a header with zeros. A host never says a record
    // is longer than the memory it hands over: a size field beyond the input is replaced by the input's length.
    // The record lies in memory of exactly its stated size (or a header, for less), so a read past it is
    // caught. The plug-in's answer.
    int32_t Load(const uint8_t* data, size_t size)
    {
        int32_t stated = 0;
        if (size)
            std::memcpy(&stated, data, std::min(size, sizeof(stated)));
        const size_t held = std::max(size, size_t(kSFicPlugInChunkHeaderSize));
        if (int64_t(stated) > int64_t(held))
            stated = int32_t(held);
        const size_t length = size_t(std::max(stated, kSFicPlugInChunkHeaderSize));
        std::unique_ptr<char[]> record(new char[length]());
        if (size)
            std::memcpy(record.get(), data, std::min(size, length));
        SFicPlugInChunk* chunk = reinterpret_cast<SFicPlugInChunk*>(record.get());
        chunk->fSize = stated;
        return m_Instance->GetProcess()->HostSetChunk(chunk->fChunkID, chunk);
    }

    // One block of a fixed signal through the instance; fails unless every output sample is finite.
    void RenderFinite()
    {
        std::vector<float*> in, out;
        for (auto& channel : m_In)
            in.push_back(channel.data());
        for (auto& channel : m_Out)
        {
            std::fill(channel.begin(), channel.end(), 0.0f);
            out.push_back(channel.data());
        }
        if (!m_Instance->Process(in, out, kBlock, kBlock))
            Fail(m_Target, "the instance does not render a block");
        for (const auto& channel : m_Out)
            for (const float sample : channel)
                if (!std::isfinite(sample))
                    Fail(m_Target, "the instance renders a sample that is not finite");
    }

    const std::vector<char>& Baseline() const { return m_Baseline; }

private:
    const char* m_Target;
    RTASHost::CBundle m_Bundle;
    std::unique_ptr<RTASHost::CInstance> m_Instance;
    OSType m_StateChunk = 0;
    OSType m_ControlsChunk = 0;
    std::vector<char> m_Baseline;
    std::vector<std::vector<float>> m_In;
    std::vector<std::vector<float>> m_Out;
};

} // namespace ZolvaFuzz
