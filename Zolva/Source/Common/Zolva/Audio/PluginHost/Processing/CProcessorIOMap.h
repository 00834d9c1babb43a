#pragma once

#include "Zolva/Audio/DSP/CProcessBlock.h"
#include "Zolva/Audio/DSP/Streams/CEmptyStream.h"
#include "Zolva/Audio/DSP/Streams/IAudioStream.h"
#include "Zolva/Audio/Plugin/IAudioProcessor.h"
#include "Zolva/Core/Containers/IVector.h"
#include "Zolva/Core/Containers/TConstVectorMapper.h"
#include "Zolva/Core/Containers/TVectorMapper.h"
#include "Zolva/Core/Core/Vectors/Array.h"
#include "Zolva/Core/Runtime/TTypeInfo.h"
#include "Zolva/Core/Serialization/ISerializable.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// How the channels of a host block are routed to a hosted audio processor and back. Each side has a count (-1 =
// not set: the processor gets the block's own streams, as many as it takes) and, when set, one entry per hosted
// channel: the host input channel that feeds hosted input i, the host output channel that receives hosted output i
// (-1 = none: silence in, discarded out). Reverse maps answer which hosted channel a host channel belongs to (the
// highest when several share it).
//
// Counts stay within -1..kMaxChannels and channels within -1..kMaxChannels - 1: a map read from saved data with a
// count outside that range is refused unchanged, a stored channel above it reads as none, and the setters ignore
// such values.
//
// Threads: the map has no lock. The setters, the copy and DeSerialize allocate and run on the thread that owns the
// map; ProcessMapped runs on the audio thread, allocates nothing, locks nothing and logs nothing (the stream
// mappers and spare outputs it fills are sized beforehand by the setters and DeSerialize). ProcessMapped changes
// those mappers, so it never runs on two threads at once for one map.
class CProcessorIOMap : public virtual Zolva::Serialization::ISerializable
{
public:
    // The largest count of either side.
    static constexpr int kMaxChannels = 4096;

    CProcessorIOMap();
    CProcessorIOMap(const CProcessorIOMap& other);
    CProcessorIOMap& operator=(const CProcessorIOMap& other);
    ~CProcessorIOMap() override;

    // Writes "inputsCount" and "outputsCount", then the channel maps of the sides whose count is set ("inputsMap"
    // with "inCount" and "in0", "in1"...; "outputsMap" with "outCount" and "out0"...). True when the output count
    // and both maps were written.
    bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override;
    // Reads the layout that Serialize writes. A missing key keeps what was read before it and makes the result
    // false (except in an incremental stream); a count outside -1..kMaxChannels makes it false with the map as it
    // was. The reverse maps are sized from the channels read.
    bool DeSerialize(const Zolva::Serialization::IReadDataStream& stream) override;

    // True when either count is set.
    bool IsDefined() const;

    int GetInputsCount() const;
    int GetOutputsCount() const;
    // Nothing for an equal count or one outside -1..kMaxChannels (any negative count means -1). A count set from
    // -1 routes hosted channel i to host channel i; a count grown from a set one adds entries routed to none; -1
    // empties the map.
    void SetInputsCount(int count);
    void SetOutputsCount(int count);

    // -1 when the count is not set or the index lies outside the entries.
    int GetInputChannel(int index) const;
    int GetOutputChannel(int index) const;
    // Nothing for an index outside the entries or a channel at or above kMaxChannels; a negative channel is
    // stored as -1 (none).
    void SetInputChannel(int index, int channel);
    void SetOutputChannel(int index, int channel);
    // The hosted channel routed from (to) the host channel, -1 when none.
    int GetInputForChannel(int channel) const;
    int GetOutputForChannel(int channel) const;

    // Equal counts and channel entries (the derived data is not compared).
    bool operator==(const CProcessorIOMap& other) const;
    bool operator!=(const CProcessorIOMap& other) const;

    // Routes one block through the map into the processor. `scratchOutputs` (may be null) are spare streams, one per
    // host channel, that a hosted output writes into instead of its host output when that output shares its memory
    // with a host input another hosted input still reads; `maxInputs` and `maxOutputs` limit the streams handed on
    // when a count is not set (-1 = the processor's current configuration). Every host output ends with the hosted
    // output routed to it, or else the host input of its index, or else silence.
    void ProcessMapped(Zolva::Audio::Plugin::IAudioProcessor& processor, const CProcessBlock& block,
                       Zolva::Containers::IVector<IAudioStream>* scratchOutputs, int maxInputs, int maxOutputs);

private:
    typedef Zolva::Containers::TConstVectorMapper<IAudioStream> InputStreams;
    typedef Zolva::Containers::TVectorMapper<IAudioStream> OutputStreams;

    static void SetCount(int count, int& current, Zolva::Core::Array<int>& map, Zolva::Core::Array<int>& reverse);
    static void SetChannel(int index, int channel, int count, Zolva::Core::Array<int>& map,
                           Zolva::Core::Array<int>& reverse);
    static void RebuildReverse(int count, const Zolva::Core::Array<int>& map, Zolva::Core::Array<int>& reverse);
    static void SizeReverse(int count, const Zolva::Core::Array<int>& map, Zolva::Core::Array<int>& reverse);
    void SizeStreams();

    int m_InputsCount;
    int m_OutputsCount;
    Zolva::Core::Array<int> m_InputsMap;
    Zolva::Core::Array<int> m_OutputsMap;
    InputStreams m_InputStreams;
    OutputStreams m_OutputStreams;
    Zolva::Core::Array<CEmptyStream> m_SpareOutputs;
    Zolva::Core::Array<int> m_InputsReverse;
    Zolva::Core::Array<int> m_OutputsReverse;
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva

namespace Zolva {
namespace Runtime {

// "CProcessorIOMap", "{9CBE95AB-0FFA-4D53-BDC3-E36467C9CCC0}": the id under which a hosted plug-in's value answers
// with its map. Not registered with the class factory.
template <> const char* TTypeInfo<Zolva::Audio::DSP::CProcessorIOMap>::s_pName;
template <> const char* TTypeInfo<Zolva::Audio::DSP::CProcessorIOMap>::s_pId;

} // namespace Runtime
} // namespace Zolva
