/*
 * Stands in for a plug-in when bus layouts are negotiated. A test fills the bus lists and the
 * accepted arrangements, the host code queries buses and offers arrangements, and an accepted
 * offer rewrites the channel counts that later queries report. Activation, state and setup calls
 * succeed without effect, and process is not implemented. Reference counts are fixed numbers, so
 * the object does not delete itself and the test owns its lifetime.
 */
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "VST3/IAudioProcessor.h"
#include "VST3/IComponent.h"

namespace ZolvaTest {

// One audio bus of the test component.
struct VST3TestBus
{
    std::u16string name;
    int channelCount;
    bool defaultActive;
    // When false, getBusArrangement refuses this bus, so a caller has only the channel count from
    // getBusInfo to go by.
    bool reportsArrangement;
};

// A component and audio processor in one object: buses as configured; setBusArrangements accepts a combination
// when every bus's channel count is in its accepted set (and then takes the counts), and records each offer.
class CVST3TestComponent : public ::VST3::IComponent, public ::VST3::IAudioProcessor
{
public:
    ::VST3::tresult queryInterface(const ::VST3::TUID, void** object) override
    {
        *object = nullptr;
        // No interface can be reached by query, not even the audio processor; the test passes the
        // object under the base class it needs.
        return ::VST3::kNoInterface;
    }
    ::VST3::uint32 addRef() override { return 2; }
    ::VST3::uint32 release() override { return 1; }

    ::VST3::tresult initialize(::VST3::FUnknown*) override { return ::VST3::kResultOk; }
    ::VST3::tresult terminate() override { return ::VST3::kResultOk; }
    ::VST3::tresult getControllerClassId(::VST3::TUID) override { return ::VST3::kResultFalse; }
    ::VST3::tresult setIoMode(::VST3::int32) override { return ::VST3::kResultOk; }
    ::VST3::int32 getBusCount(::VST3::MediaType type, ::VST3::BusDirection dir) override
    {
        if (type != ::VST3::kAudio)
            return 0;
        // A nonzero override replaces the real input count. getBusInfo still checks against the
        // real list, so with one input and an override of 3, indexes 1 and 2 are announced but
        // refused.
        if (dir == ::VST3::kInput)
            return m_InputCountOverride != 0 ? m_InputCountOverride : static_cast<int>(m_Inputs.size());
        return static_cast<int>(m_Outputs.size());
    }
    ::VST3::tresult getBusInfo(::VST3::MediaType, ::VST3::BusDirection dir, ::VST3::int32 index,
                               ::VST3::BusInfo& info) override
    {
        std::vector<VST3TestBus>& buses = dir == ::VST3::kInput ? m_Inputs : m_Outputs;
        if (index < 0 || index >= static_cast<int>(buses.size()))
            return ::VST3::kInvalidArgument;
        info.mediaType = ::VST3::kAudio;
        info.direction = dir;
        info.channelCount = buses[index].channelCount;
        std::memset(info.name, 0, sizeof(info.name));
        // Copies the terminator too, hence the + 1. The length is not limited here, so a
        // configured name and its terminator must fit into info.name.
        std::memcpy(info.name, buses[index].name.c_str(), (buses[index].name.size() + 1) * sizeof(char16_t));
        // The first bus in each direction is the main one; later ones are auxiliary.
        info.busType = index == 0 ? ::VST3::BusInfo::kMain : ::VST3::BusInfo::kAux;
        info.flags = buses[index].defaultActive ? static_cast<::VST3::uint32>(::VST3::BusInfo::kDefaultActive) : 0u;
        return ::VST3::kResultOk;
    }
    ::VST3::tresult activateBus(::VST3::MediaType, ::VST3::BusDirection, ::VST3::int32, bool) override
    {
        return ::VST3::kResultOk;
    }
    ::VST3::tresult setActive(bool) override { return ::VST3::kResultOk; }
    ::VST3::tresult setState(::VST3::IBStream*) override { return ::VST3::kResultOk; }
    ::VST3::tresult getState(::VST3::IBStream*) override { return ::VST3::kResultOk; }

    ::VST3::tresult setBusArrangements(::VST3::SpeakerArrangement* inputs, ::VST3::int32 numIns,
                                       ::VST3::SpeakerArrangement* outputs, ::VST3::int32 numOuts) override
    {
        // Counted before any check, so refused offers are included.
        ++m_Offers;
        // Inputs first, then outputs: BusAt relies on the same order to find the bus for an index.
        std::vector<::VST3::SpeakerArrangement> offer;
        for (int i = 0; i < numIns; ++i)
            offer.push_back(inputs[i]);
        for (int i = 0; i < numOuts; ++i)
            offer.push_back(outputs[i]);
        if (offer.size() != m_Inputs.size() + m_Outputs.size())
            return ::VST3::kInvalidArgument;
        // All entries are checked before any bus changes, so a refused offer leaves every channel
        // count as it was.
        for (size_t bus = 0; bus < offer.size(); ++bus)
            if (!Accepts(offer[bus]))
                return ::VST3::kResultFalse;
        for (size_t bus = 0; bus < offer.size(); ++bus)
            BusAt(static_cast<int>(bus)).channelCount = CountBits(offer[bus]);
        return ::VST3::kResultOk;
    }
    ::VST3::tresult getBusArrangement(::VST3::BusDirection dir, ::VST3::int32 index,
                                      ::VST3::SpeakerArrangement& arrangement) override
    {
        std::vector<VST3TestBus>& buses = dir == ::VST3::kInput ? m_Inputs : m_Outputs;
        if (index < 0 || index >= static_cast<int>(buses.size()) || !buses[index].reportsArrangement)
            return ::VST3::kResultFalse;
        // Built from the channel count, not from the arrangement that was accepted: 2 channels
        // give 0x3 and 6 give 0x3F, so an accepted 0xC would read back as 0x3. One channel gives
        // 0x80000, a single bit that CountBits turns back into 1. Counts must stay below 64 for
        // the shift.
        arrangement = buses[index].channelCount == 1 ? 0x80000 : (1ull << buses[index].channelCount) - 1;
        return ::VST3::kResultOk;
    }

    ::VST3::tresult canProcessSampleSize(::VST3::int32) override { return ::VST3::kResultOk; }
    ::VST3::uint32 getLatencySamples() override { return 0; }
    ::VST3::tresult setupProcessing(::VST3::ProcessSetup&) override { return ::VST3::kResultOk; }
    ::VST3::tresult setProcessing(bool) override { return ::VST3::kResultOk; }
    ::VST3::tresult process(::VST3::ProcessData&) override { return ::VST3::kNotImplemented; }
    ::VST3::uint32 getTailSamples() override { return 0; }

    // Compares the exact speaker set, not the number of channels: accepting 0x80000 does not
    // accept 0x1, though both have one channel. With an empty list, each offered bus is refused.
    bool Accepts(::VST3::SpeakerArrangement arrangement) const
    {
        for (::VST3::SpeakerArrangement accepted : m_Accepted)
            if (accepted == arrangement)
                return true;
        return false;
    }
    static int CountBits(::VST3::SpeakerArrangement arrangement)
    {
        int count = 0;
        // Each round clears the lowest set bit, so 0xB goes to 0xA, 0x8 and 0, giving 3.
        for (; arrangement; arrangement &= arrangement - 1)
            ++count;
        return count;
    }
    // Maps an index over inputs followed by outputs to its bus: with two inputs, 3 is
    // m_Outputs[1]. The index is not checked; setBusArrangements compares the totals first.
    VST3TestBus& BusAt(int bus)
    {
        return bus < static_cast<int>(m_Inputs.size()) ? m_Inputs[bus] : m_Outputs[bus - m_Inputs.size()];
    }

    std::vector<VST3TestBus> m_Inputs;
    std::vector<VST3TestBus> m_Outputs;
    // One list shared by all buses, inputs and outputs alike.
    std::vector<::VST3::SpeakerArrangement> m_Accepted;
    // Zero means no override, so an input count of zero is set up by leaving m_Inputs empty.
    int m_InputCountOverride = 0;
    long m_Offers = 0;
};

} // namespace ZolvaTest
