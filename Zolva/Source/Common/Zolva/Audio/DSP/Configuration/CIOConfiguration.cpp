/*
 * Builds, copies and compares channel configurations: for each side, a list of channel descriptors
 * and a list of busses that group those channels. The constructors fill both lists and then give a
 * side with channels but no bus a single bus over all of them; that step comes last because it
 * reads the finished counts. Comparison checks the list lengths first, since the item loops index
 * two lists with one counter.
 */
#include "Zolva/Audio/DSP/Configuration/CIOConfiguration.h"

namespace Zolva {
namespace Audio {
namespace DSP {

namespace {

// Sizes a channel list (new entries take the default name) and names the channels after the descriptor array.
template <class Collection, class Info>
void SetChannels(Collection& channels, int count, const Info* infos)
{
    // A negative count becomes 0, so the side simply ends up without channels.
    channels.GetVector().Resize(count > 0 ? count : 0, true);
    if (!infos)
        return;
    for (int i = 0; i < channels.GetCount(); ++i)
        channels.GetVector()[i].CopyFrom(static_cast<const Zolva::DataModel::IConstObjectInfo&>(infos[i]));
}

// Sizes a bus list to `count` default busses and copies the array into it, each first channel being the channel
// total of the busses before; answers that total (0 without an array).
int SetBusses(CIOConfiguration::CBusInfos& busses, int count, const CBusInfo* infos)
{
    busses.GetVector().Resize(count > 0 ? count : 0, true);
    if (!infos)
        return 0;
    int total = 0;
    for (int i = 0; i < busses.GetCount(); ++i)
    {
        CBusInfo& bus = busses.GetVector()[i];
        bus.CopyFrom(static_cast<const IBusInfo&>(infos[i]));
        // Replaces the first channel just copied from the array, so the array's own value has no
        // effect: busses of 2, 1 and 2 channels start at 0, 2 and 3, and the total is 5.
        bus.SetFirstChannel(total);
        total += bus.GetChannelCount();
    }
    return total;
}

// One bus over all channels of a side that has channels but no bus.
void AddMainBusIfNone(CIOConfiguration::CBusInfos& busses, int channels, const char* name)
{
    // Busses already present are left alone, even when they cover fewer channels than the side
    // has.
    if (busses.GetCount() != 0 || channels <= 0)
        return;
    busses.GetVector().Resize(1, true);
    busses.GetVector()[0] = CBusInfo(name, 0, channels);
}

// Same name and comment.
bool InfoEqual(const Zolva::DataModel::IConstObjectInfo& a, const Zolva::DataModel::IConstObjectInfo& b)
{
    return Zolva::Core::CCharString::AreEqual(a.GetName(), b.GetName())
           && Zolva::Core::CCharString::AreEqual(a.GetComment(), b.GetComment());
}

// Both lists must have the same length, because the second is indexed up to the first one's count.
// Items are compared by position, so the same busses in another order are unequal.
bool BussesEqual(const Zolva::Containers::IConstVector<IBusInfo>& first,
                 const Zolva::Containers::IConstVector<IBusInfo>& second)
{
    for (int i = 0; i < first.GetCount(); ++i)
    {
        const IBusInfo& a = first.GetItem(i);
        const IBusInfo& b = second.GetItem(i);
        if (a.GetFirstChannel() != b.GetFirstChannel() || a.GetChannelCount() != b.GetChannelCount()
            || !InfoEqual(a, b))
            return false;
    }
    return true;
}

// Needs equal lengths as BussesEqual does; a channel is compared by name and comment alone.
template <class Item>
bool ChannelsEqual(const Zolva::Containers::IConstVector<Item>& first,
                   const Zolva::Containers::IConstVector<Item>& second)
{
    for (int i = 0; i < first.GetCount(); ++i)
        if (!InfoEqual(first.GetItem(i), second.GetItem(i)))
            return false;
    return true;
}

} // namespace

// With 2 inputs and 0 outputs this gives one input bus with first channel 0 and 2 channels, and no
// output bus.
CIOConfiguration::CIOConfiguration(int inputs, int outputs, const char* name, const CInputInfo* inputInfos,
                                   const COutputInfo* outputInfos)
    : Zolva::DataModel::CObjectInfo(name, "")
{
    SetChannels(m_Inputs, inputs, inputInfos);
    SetChannels(m_Outputs, outputs, outputInfos);
    AddMainBusIfNone(m_InputBusses, m_Inputs.GetCount(), "Input");
    AddMainBusIfNone(m_OutputBusses, m_Outputs.GetCount(), "Output");
}

CIOConfiguration::CIOConfiguration(int inputBusCount, int outputBusCount, const CBusInfo* inputBusInfos,
                                   const CBusInfo* outputBusInfos, const char* name)
    : Zolva::DataModel::CObjectInfo(name, "")
{
    // SetBusses runs first, as the argument, and its total becomes the channel count: busses of 2
    // and 1 channels give 3 inputs. The null pointer is cast because the template cannot deduce
    // Info from a bare nullptr.
    SetChannels(m_Inputs, SetBusses(m_InputBusses, inputBusCount, inputBusInfos), static_cast<CInputInfo*>(nullptr));
    SetChannels(m_Outputs, SetBusses(m_OutputBusses, outputBusCount, outputBusInfos),
                static_cast<COutputInfo*>(nullptr));
    AddMainBusIfNone(m_InputBusses, m_Inputs.GetCount(), "Input");
    AddMainBusIfNone(m_OutputBusses, m_Outputs.GetCount(), "Output");
}

CIOConfiguration::CIOConfiguration(int inputs, int outputs, const char* name, const CInputInfo* inputInfos,
                                   const COutputInfo* outputInfos, int inputBusCount, int outputBusCount,
                                   const CBusInfo* inputBusInfos, const CBusInfo* outputBusInfos)
    : Zolva::DataModel::CObjectInfo(name, "")
{
    SetChannels(m_Inputs, inputs, inputInfos);
    SetChannels(m_Outputs, outputs, outputInfos);
    // The returned total is dropped here: 4 inputs with one bus of 2 channels stay 4 inputs, and
    // no further bus is added for the other two.
    SetBusses(m_InputBusses, inputBusCount, inputBusInfos);
    SetBusses(m_OutputBusses, outputBusCount, outputBusInfos);
    AddMainBusIfNone(m_InputBusses, m_Inputs.GetCount(), "Input");
    AddMainBusIfNone(m_OutputBusses, m_Outputs.GetCount(), "Output");
}

// Reads the source through the IIOConfiguration interface, so it accepts every implementation of
// it, not just this class.
CIOConfiguration::CIOConfiguration(const IIOConfiguration& other)
{
    CopyItems(m_Inputs, other.GetInputs());
    CopyItems(m_Outputs, other.GetOutputs());
    CopyItems(m_InputBusses, other.GetInputBusses());
    CopyItems(m_OutputBusses, other.GetOutputBusses());
    CopyNameAndComment(other);
}

CIOConfiguration::CIOConfiguration(const CIOConfiguration& other)
    : Zolva::DataModel::IConstObjectInfo(), Zolva::DataModel::IObjectInfo(), IIOConfiguration(),
      Zolva::DataModel::CObjectInfo(other), m_Inputs(other.m_Inputs), m_Outputs(other.m_Outputs),
      m_InputBusses(other.m_InputBusses), m_OutputBusses(other.m_OutputBusses)
{
}

CIOConfiguration& CIOConfiguration::operator=(const CIOConfiguration& other)
{
    // Without this return, each list would be resized and then copied from itself.
    if (this == &other)
        return *this;
    Zolva::DataModel::CObjectInfo::operator=(other);
    CopyItems(m_Inputs, other.GetInputs());
    CopyItems(m_Outputs, other.GetOutputs());
    CopyItems(m_InputBusses, other.GetInputBusses());
    CopyItems(m_OutputBusses, other.GetOutputBusses());
    return *this;
}

bool CIOConfiguration::operator==(const IIOConfiguration& other) const
{
    // This must come before the item comparisons, whose loops rely on equal lengths.
    if (m_Inputs.GetCount() != other.GetInputs().GetCount() || m_Outputs.GetCount() != other.GetOutputs().GetCount()
        || m_InputBusses.GetCount() != other.GetInputBusses().GetCount()
        || m_OutputBusses.GetCount() != other.GetOutputBusses().GetCount())
        return false;
    return InfoEqual(*this, other) && BussesEqual(m_InputBusses, other.GetInputBusses())
           && BussesEqual(m_OutputBusses, other.GetOutputBusses()) && ChannelsEqual(m_Inputs, other.GetInputs())
           && ChannelsEqual(m_Outputs, other.GetOutputs());
}

// Chosen for const objects and for calls through the interface; on a non-const CIOConfiguration
// the header's overload gives the editable collection instead.
const Zolva::Containers::IVector<IInputInfo>& CIOConfiguration::GetInputs() const
{
    return m_Inputs;
}

const Zolva::Containers::IVector<IOutputInfo>& CIOConfiguration::GetOutputs() const
{
    return m_Outputs;
}

const Zolva::Containers::IVector<IBusInfo>& CIOConfiguration::GetInputBusses() const
{
    return m_InputBusses;
}

// The reference is to a member, so it is valid as long as this object lives.
const Zolva::Containers::IVector<IBusInfo>& CIOConfiguration::GetOutputBusses() const
{
    return m_OutputBusses;
}

} // namespace DSP
} // namespace Audio
} // namespace Zolva
