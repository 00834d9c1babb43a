/*
 * Routes the streams of a host block into a hosted processor and its results back to the host
 * outputs. Each side keeps a count and a forward array from hosted to host channel; a reverse
 * array is derived from it, so that asking which hosted channel a host channel belongs to needs no
 * search. The setters and DeSerialize also size the stream mappers and spare outputs.
 * ProcessMapped then fills the mappers for each block, calls the processor once and completes the
 * host outputs. Two small helper classes write and read one side's forward array as a nested
 * object.
 */
#include "Zolva/Audio/PluginHost/Processing/CProcessorIOMap.h"

#include "Zolva/Audio/DSP/Configuration/IIOConfiguration.h"
#include "Zolva/Audio/DSP/Streams/AudioStreamHelpers.h"
#include "Zolva/Audio/DSP/Streams/CEmptyStreams.h"
#include "Zolva/Core/Containers/TConstVectorAdapter.h"
#include "Zolva/Core/Containers/TVectorAdapter.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Serialization/Containers/ListItems.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Audio::DSP::CProcessorIOMap>::s_pName = "CProcessorIOMap";
template <> const char* TTypeInfo<Zolva::Audio::DSP::CProcessorIOMap>::s_pId = "{9CBE95AB-0FFA-4D53-BDC3-E36467C9CCC0}";

} // namespace Runtime
} // namespace Zolva

namespace Zolva {
namespace Audio {
namespace DSP {

namespace {

// Both ends are accepted: -1 means not set, and kMaxChannels itself passes because this is a
// count, not a channel index.
bool ProcessorIOMapCountIsValid(int count)
{
    return count >= -1 && count <= CProcessorIOMap::kMaxChannels;
}

// A stored channel outside 0..kMaxChannels - 1 stands for none.
int ProcessorIOMapStoredChannel(int channel)
{
    // 4095 is kept, while 4096 and -7 both become -1. SizeReverse later sizes an array from the
    // largest entry, so this limit also holds that array to kMaxChannels entries.
    return channel >= 0 && channel < CProcessorIOMap::kMaxChannels ? channel : -1;
}

// One side's channel map as a nested object: the count under the prefix followed by "Count", then entry i under
// the prefix followed by i.
class CProcessorIOMapChannelsWriter : public virtual Zolva::Serialization::ISerialize
{
public:
    CProcessorIOMapChannelsWriter(const Zolva::Core::Array<int>& map, const char* prefix) : m_Map(map), m_pPrefix(prefix)
    {
    }

    // A failed write does not stop the loop: the remaining entries are still tried and only the
    // result turns false. The map {2, -1} under the prefix "in" gives inCount 2, in0 2 and in1 -1.
    bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override
    {
        Zolva::Core::CCharString key;
        Zolva::Serialization::MakeCountKey(key, m_pPrefix);
        const int count = m_Map.GetCount();
        bool result = stream.WriteInt(key.GetString(), count);
        for (int i = 0; i < count; ++i)
        {
            Zolva::Serialization::MakeItemKey(key, m_pPrefix, i);
            if (!stream.WriteInt(key.GetString(), m_Map[i]))
                result = false;
        }
        return result;
    }

private:
    // The array and the prefix are borrowed, so both must outlive the writer. Serialize uses it as
    // a temporary for a single WriteObject call.
    const Zolva::Core::Array<int>& m_Map;
    const char* m_pPrefix;
};

// Reads what CProcessorIOMapChannelsWriter writes. A count outside -1..kMaxChannels is refused before anything is
// sized from it (IsRefused tells the caller, which then drops the whole read).
class CProcessorIOMapChannelsReader : public virtual Zolva::Serialization::IDeSerialize
{
public:
    CProcessorIOMapChannelsReader(Zolva::Core::Array<int>& map, const char* prefix)
        : m_Map(map), m_pPrefix(prefix), m_Refused(false)
    {
    }

    bool DeSerialize(const Zolva::Serialization::IReadDataStream& stream) override
    {
        Zolva::Core::CCharString key;
        Zolva::Serialization::MakeCountKey(key, m_pPrefix);
        int count = 0;
        if (!stream.ReadInt(key.GetString(), count))
        {
            // An incremental stream may carry single entries without the count, so they are read
            // into the array at its present size. The false returned below does not fail the map,
            // because CProcessorIOMap::DeSerialize ends with true for such a stream.
            if (stream.IsIncremental())
                ReadEntries(stream);
            return false;
        }
        if (!ProcessorIOMapCountIsValid(count))
        {
            // A plain false also stands for missing entries, which the caller tolerates, so a
            // refusal needs a flag of its own.
            m_Refused = true;
            return false;
        }
        m_Map.Resize(count);
        return ReadEntries(stream) || stream.IsIncremental();
    }

    bool IsRefused() const { return m_Refused; }

private:
    // True when every entry was found; a missing entry keeps its value.
    bool ReadEntries(const Zolva::Serialization::IReadDataStream& stream)
    {
        Zolva::Core::CCharString key;
        bool result = true;
        for (int i = 0; i < m_Map.GetCount(); ++i)
        {
            Zolva::Serialization::MakeItemKey(key, m_pPrefix, i);
            int channel = 0;
            if (stream.ReadInt(key.GetString(), channel))
                m_Map[i] = ProcessorIOMapStoredChannel(channel);
            else
                result = false;
        }
        return result;
    }

    Zolva::Core::Array<int>& m_Map;
    const char* m_pPrefix;
    bool m_Refused;
};

} // namespace

CProcessorIOMap::CProcessorIOMap() : m_InputsCount(-1), m_OutputsCount(-1) {}

CProcessorIOMap::CProcessorIOMap(const CProcessorIOMap& other)
    : Zolva::Serialization::ISerialize(),
      Zolva::Serialization::IDeSerialize(),
      Zolva::Serialization::ISerializable(),
      m_InputsCount(other.m_InputsCount),
      m_OutputsCount(other.m_OutputsCount),
      m_InputsMap(other.m_InputsMap),
      m_OutputsMap(other.m_OutputsMap),
      m_InputStreams(other.m_InputStreams),
      m_OutputStreams(other.m_OutputStreams),
      m_SpareOutputs(other.m_SpareOutputs),
      m_InputsReverse(other.m_InputsReverse),
      m_OutputsReverse(other.m_OutputsReverse)
{
}

CProcessorIOMap& CProcessorIOMap::operator=(const CProcessorIOMap& other)
{
    if (this != &other)
    {
        m_InputsCount = other.m_InputsCount;
        m_OutputsCount = other.m_OutputsCount;
        m_InputsMap = other.m_InputsMap;
        m_OutputsMap = other.m_OutputsMap;
        // The mapper entries copied here still refer to the other map's last block. ProcessMapped
        // sets the entries again before it hands a mapper to the processor.
        m_InputStreams.GetMapping() = other.m_InputStreams.GetMapping();
        m_OutputStreams.GetMapping() = other.m_OutputStreams.GetMapping();
        m_SpareOutputs = other.m_SpareOutputs;
        m_InputsReverse = other.m_InputsReverse;
        m_OutputsReverse = other.m_OutputsReverse;
    }
    return *this;
}

CProcessorIOMap::~CProcessorIOMap() {}

bool CProcessorIOMap::Serialize(Zolva::Serialization::IWriteDataStream& stream) const
{
    stream.WriteInt("inputsCount", m_InputsCount);
    bool result = stream.WriteInt("outputsCount", m_OutputsCount);
    if (m_InputsCount >= 0 && !stream.WriteObject("inputsMap", CProcessorIOMapChannelsWriter(m_InputsMap, "in")))
        result = false;
    if (m_OutputsCount >= 0 && !stream.WriteObject("outputsMap", CProcessorIOMapChannelsWriter(m_OutputsMap, "out")))
        result = false;
    return result;
}

bool CProcessorIOMap::DeSerialize(const Zolva::Serialization::IReadDataStream& stream)
{
    // Saved data: the counts are checked before anything is sized from them, and the map changes only when the
    // read is not refused.
    int inputsCount = m_InputsCount;
    stream.ReadInt("inputsCount", inputsCount);
    int outputsCount = m_OutputsCount;
    bool result = stream.ReadInt("outputsCount", outputsCount);
    if (!ProcessorIOMapCountIsValid(inputsCount) || !ProcessorIOMapCountIsValid(outputsCount))
        return false;

    // Reading goes into a copy because a refusal can come as late as the output side, after the
    // input side has been read. The streams are sized on the copy too, and the assignment at the
    // end brings everything over together.
    CProcessorIOMap read(*this);
    read.m_InputsCount = inputsCount;
    read.m_OutputsCount = outputsCount;
    read.SizeStreams();

    // A side that is not set keeps no entries; leftover ones would make operator== tell apart two
    // maps that route alike.
    if (inputsCount < 0)
    {
        read.m_InputsMap.Resize(0);
    }
    else
    {
        // The nested object carries its own count, which can differ from inputsCount. With
        // inputsCount 4 and inCount 2 the array has two entries, and ProcessMapped treats hosted
        // inputs 2 and 3 as routed to none. This is why loops over the entries check both the
        // count and the array's size.
        CProcessorIOMapChannelsReader reader(read.m_InputsMap, "in");
        if (!stream.ReadObject("inputsMap", reader))
            result = false;
        if (reader.IsRefused())
            return false;
    }
    if (outputsCount < 0)
    {
        read.m_OutputsMap.Resize(0);
    }
    else
    {
        CProcessorIOMapChannelsReader reader(read.m_OutputsMap, "out");
        if (!stream.ReadObject("outputsMap", reader))
            result = false;
        if (reader.IsRefused())
            return false;
    }

    // The reverse arrays are not saved, so they are derived here once the final entries are known.
    SizeReverse(read.m_InputsCount, read.m_InputsMap, read.m_InputsReverse);
    SizeReverse(read.m_OutputsCount, read.m_OutputsMap, read.m_OutputsReverse);
    *this = read;
    return result || stream.IsIncremental();
}

bool CProcessorIOMap::IsDefined() const
{
    // A count of 0 is set as well: it hands the processor an empty vector on that side, where -1
    // hands it the block's own streams.
    return m_InputsCount != -1 || m_OutputsCount != -1;
}

int CProcessorIOMap::GetInputsCount() const
{
    return m_InputsCount;
}

int CProcessorIOMap::GetOutputsCount() const
{
    return m_OutputsCount;
}

// SizeStreams must follow SetCount, since it works from the new count. ProcessMapped limits its
// loops by the mapper's size, so a mapper left too short would drop the added channels.
void CProcessorIOMap::SetInputsCount(int count)
{
    SetCount(count, m_InputsCount, m_InputsMap, m_InputsReverse);
    SizeStreams();
}

void CProcessorIOMap::SetOutputsCount(int count)
{
    SetCount(count, m_OutputsCount, m_OutputsMap, m_OutputsReverse);
    SizeStreams();
}

int CProcessorIOMap::GetInputChannel(int index) const
{
    if (m_InputsCount < 0 || index < 0 || index >= m_InputsMap.GetCount())
        return -1;
    return m_InputsMap[index];
}

int CProcessorIOMap::GetOutputChannel(int index) const
{
    if (m_OutputsCount < 0 || index < 0 || index >= m_OutputsMap.GetCount())
        return -1;
    return m_OutputsMap[index];
}

void CProcessorIOMap::SetInputChannel(int index, int channel)
{
    SetChannel(index, channel, m_InputsCount, m_InputsMap, m_InputsReverse);
}

void CProcessorIOMap::SetOutputChannel(int index, int channel)
{
    SetChannel(index, channel, m_OutputsCount, m_OutputsMap, m_OutputsReverse);
}

int CProcessorIOMap::GetInputForChannel(int channel) const
{
    // The reverse array is only as long as past routes have needed, so a channel beyond its end is
    // one that no hosted input reads.
    if (channel < 0 || channel >= m_InputsReverse.GetCount())
        return -1;
    return m_InputsReverse[channel];
}

int CProcessorIOMap::GetOutputForChannel(int channel) const
{
    if (channel < 0 || channel >= m_OutputsReverse.GetCount())
        return -1;
    return m_OutputsReverse[channel];
}

bool CProcessorIOMap::operator==(const CProcessorIOMap& other) const
{
    // The reverse arrays have to stay out of the comparison: routing hosted input 0 to channel 9
    // and back to 0 leaves ten reverse entries, although the routing is what it was before.
    if (m_InputsCount != other.m_InputsCount || m_OutputsCount != other.m_OutputsCount)
        return false;
    if (m_InputsMap.GetCount() != other.m_InputsMap.GetCount() ||
        m_OutputsMap.GetCount() != other.m_OutputsMap.GetCount())
        return false;
    for (int i = 0; i < m_InputsMap.GetCount(); ++i)
        if (m_InputsMap[i] != other.m_InputsMap[i])
            return false;
    for (int i = 0; i < m_OutputsMap.GetCount(); ++i)
        if (m_OutputsMap[i] != other.m_OutputsMap[i])
            return false;
    return true;
}

bool CProcessorIOMap::operator!=(const CProcessorIOMap& other) const
{
    return !(*this == other);
}

// Picks a stream for each hosted channel, runs the processor, then walks the host outputs to bring
// over or fill what was not written in place. The mapper entries refer to this block's streams and
// to local objects, so they count only during this call and are set anew each time.
void CProcessorIOMap::ProcessMapped(Zolva::Audio::Plugin::IAudioProcessor& processor, const CProcessBlock& block,
                                    Zolva::Containers::IVector<IAudioStream>* scratchOutputs, int maxInputs,
                                    int maxOutputs)
{
    const int n = block.samplesCount;
    // One silent stream can serve every unrouted hosted input because inputs are only read,
    // whereas each discarded output gets the spare at its own index. Both take the block's sample
    // count.
    CEmptyStreams silence(1, n);
    for (int i = 0; i < m_SpareOutputs.GetCount(); ++i)
    {
        m_SpareOutputs[i].SetSilent(true);
        m_SpareOutputs[i].SetSampleCount(n);
    }

    const IIOConfiguration& configuration = processor.GetCurrentIOConfiguration();
    const int processorInputs = configuration.GetInputs().GetCount();
    const int processorOutputs = configuration.GetOutputs().GetCount();
    const int blockInputs = block.inputs ? block.inputs->GetCount() : 0;
    const int blockOutputs = block.outputs ? block.outputs->GetCount() : 0;
    // These limits matter only for a side whose count is not set. With maxInputs -1, six processor
    // inputs and four block inputs the processor gets 4 streams; with maxInputs 2 it gets 2.
    int automaticInputs = maxInputs >= 0 ? maxInputs : processorInputs;
    if (block.inputs && automaticInputs > blockInputs)
        automaticInputs = blockInputs;
    if (automaticInputs > processorInputs)
        automaticInputs = processorInputs;
    int automaticOutputs = maxOutputs >= 0 ? maxOutputs : processorOutputs;
    if (block.outputs && automaticOutputs > blockOutputs)
        automaticOutputs = blockOutputs;
    if (automaticOutputs > processorOutputs)
        automaticOutputs = processorOutputs;

    // Copying keeps the other fields of the block; only the stream vectors are replaced, and a
    // null vector stays null.
    CProcessBlock mapped = block;
    Zolva::Containers::TConstVectorAdapter<IAudioStream, IAudioStream> inputsView;
    Zolva::Containers::TVectorAdapter<IAudioStream, IAudioStream> outputsView;
    Zolva::Containers::TVectorAdapter<CEmptyStream, IAudioStream, Zolva::Core::Array<CEmptyStream>> spareView(
        &m_SpareOutputs, 0, m_SpareOutputs.GetCount());

    if (block.inputs)
    {
        if (m_InputsCount < 0)
        {
            inputsView.SetSource(block.inputs, 0, automaticInputs);
            mapped.inputs = &inputsView;
        }
        else
        {
            for (int i = 0; i < m_InputsCount && i < m_InputStreams.GetCount(); ++i)
            {
                const int c = i < m_InputsMap.GetCount() ? m_InputsMap[i] : -1;
                if (c >= 0 && c < blockInputs)
                    m_InputStreams.SetMapping(i, block.inputs, c);
                else
                    m_InputStreams.SetMapping(i, &silence, 0);
            }
            mapped.inputs = &m_InputStreams;
        }
    }

    if (block.outputs)
    {
        if (m_OutputsCount < 0)
        {
            outputsView.SetSource(block.outputs, 0, automaticOutputs);
            mapped.outputs = &outputsView;
        }
        else
        {
            const int scratchCount = scratchOutputs ? scratchOutputs->GetCount() : 0;
            for (int i = 0; i < m_OutputsCount && i < m_OutputStreams.GetCount(); ++i)
            {
                const int c = i < m_OutputsMap.GetCount() ? m_OutputsMap[i] : -1;
                if (c < 0 || c >= blockOutputs)
                {
                    m_OutputStreams.SetMapping(i, &spareView, i);
                    continue;
                }
                // A hosted output written straight into host output c would overwrite host input c while another
                // hosted input still reads it (an in-place block): it goes through the scratch stream instead.
                bool scratch = false;
                // Swapped channels show the need: with inputs {0, 1} and outputs {1, 0} on an
                // in-place block, hosted output 0 goes to host channel 1, which hosted input 1
                // reads, so it writes scratch stream 1. If the reader is hosted input i itself,
                // the output goes straight to the host stream. Without a scratch stream for c it
                // also goes there directly.
                if (block.inputs && c < blockInputs && c < m_InputsReverse.GetCount() && c < scratchCount)
                {
                    const int reader = m_InputsReverse[c];
                    scratch = reader != -1 && reader != i &&
                              AudioStreamsOverlap(block.inputs->GetItem(c), block.outputs->GetItem(c));
                }
                if (scratch)
                    m_OutputStreams.SetMapping(i, scratchOutputs, c);
                else
                    m_OutputStreams.SetMapping(i, block.outputs, c);
            }
            mapped.outputs = &m_OutputStreams;
        }
    }

    processor.Process(mapped);

    if (!block.outputs)
        return;
    // Example with no count set, four host outputs and a processor with two: outputs 0 and 1 are
    // the processor's, while 2 and 3 fall through to the host inputs of the same index, or to
    // silence.
    const int effectiveOutputs = m_OutputsCount >= 0 ? m_OutputsCount : automaticOutputs;
    for (int j = 0; j < blockOutputs; ++j)
    {
        int k = j;
        if (m_OutputsCount >= 0)
            k = j < m_OutputsReverse.GetCount() ? m_OutputsReverse[j] : -1;
        IAudioStream& output = block.outputs->GetItem(j);
        if (k >= 0 && k < effectiveOutputs)
        {
            // With the count not set the processor wrote straight into host output j.
            if (k < m_OutputStreams.GetCount())
                CopyAudioStream(m_OutputStreams.GetItem(k), output, n);
        }
        else if (block.inputs && j < blockInputs)
        {
            CopyAudioStream(block.inputs->GetItem(j), output, n);
        }
        else
        {
            ClearAudioStream(output, n);
        }
    }
}

// Changes one side's count and keeps its arrays in step. Going from -1 to 3 gives the entries {0,
// 1, 2}; growing to 5 gives {0, 1, 2, -1, -1}; shrinking to 2 leaves {0, 1}. Setting -1 empties
// the entries, so a later count starts again from the straight routing rather than the earlier
// one.
void CProcessorIOMap::SetCount(int count, int& current, Zolva::Core::Array<int>& map, Zolva::Core::Array<int>& reverse)
{
    if (count < -1)
        count = -1;
    if (count == current || count > kMaxChannels)
        return;
    const int previous = current;
    current = count;
    const int entries = count > 0 ? count : 0;
    map.Resize(entries, -1);
    if (previous < 0)
    {
        reverse.Resize(entries);
        for (int i = 0; i < entries; ++i)
        {
            map[i] = i;
            reverse[i] = i;
        }
        return;
    }
    RebuildReverse(current, map, reverse);
}

// Stores one route and rebuilds the whole reverse array, because the old channel may now belong to
// another hosted channel that shares it. Starting from {0, 1, 2}, routing index 0 to channel 7
// grows the reverse array to eight entries: 1 at channel 1, 2 at channel 2, 0 at channel 7 and -1
// elsewhere.
void CProcessorIOMap::SetChannel(int index, int channel, int count, Zolva::Core::Array<int>& map,
                                 Zolva::Core::Array<int>& reverse)
{
    if (index < 0 || index >= map.GetCount() || channel >= kMaxChannels)
        return;
    if (channel < 0)
        channel = -1;
    map[index] = channel;
    if (channel >= reverse.GetCount())
        reverse.Resize(channel + 1);
    RebuildReverse(count, map, reverse);
}

// Clears every entry before filling, so callers may resize the array without a fill value. Rising
// i lets the last hosted channel win: the map {3, 3} gives 1 for channel 3. The array is not grown
// here, so it must already reach the largest channel, or that route is left out.
void CProcessorIOMap::RebuildReverse(int count, const Zolva::Core::Array<int>& map, Zolva::Core::Array<int>& reverse)
{
    for (int c = 0; c < reverse.GetCount(); ++c)
        reverse[c] = -1;
    for (int i = 0; i < count && i < map.GetCount(); ++i)
    {
        const int c = map[i];
        if (c >= 0 && c < reverse.GetCount())
            reverse[c] = i;
    }
}

// Fits the reverse array exactly to the entries: {2, -1, 5} has 5 as its largest channel and gives
// six reverse entries, {-1, -1, 0, -1, -1, 2}. With no routed entry the size is 0.
void CProcessorIOMap::SizeReverse(int count, const Zolva::Core::Array<int>& map, Zolva::Core::Array<int>& reverse)
{
    int largest = -1;
    for (int i = 0; i < count && i < map.GetCount(); ++i)
        if (map[i] > largest)
            largest = map[i];
    reverse.Resize(largest + 1, -1);
    RebuildReverse(count, map, reverse);
}

// A count that is not set sizes its mapper to 0, and ProcessMapped relies on this to skip the copy
// back for such a side.
void CProcessorIOMap::SizeStreams()
{
    const int inputs = m_InputsCount > 0 ? m_InputsCount : 0;
    const int outputs = m_OutputsCount > 0 ? m_OutputsCount : 0;
    if (m_InputStreams.GetCount() != inputs)
        m_InputStreams.GetMapping().Resize(inputs);
    if (m_OutputStreams.GetCount() != outputs)
        m_OutputStreams.GetMapping().Resize(outputs);
    m_SpareOutputs.Resize(outputs);
}

} // namespace DSP
} // namespace Audio
} // namespace Zolva
