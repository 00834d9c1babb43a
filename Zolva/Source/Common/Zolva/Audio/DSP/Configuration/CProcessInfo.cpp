/*
 * Builds and copies a processing description: the inherited configuration serves as the maximum,
 * and a list of alternatives is held beside it. The constructors taking an array fill the list
 * through CopyConfigurations, and one of them then derives the maximum channel counts from it.
 * UpdateChannelCounts and UpdateBusses read the list and write the inherited part, so they have to
 * run again after the list changes. Nothing here calls UpdateBusses, so whoever fills the list
 * decides whether its busses reach the maximum configuration.
 */
#include "Zolva/Audio/DSP/Configuration/CProcessInfo.h"

namespace Zolva {
namespace Audio {
namespace DSP {

namespace {

// Index of the configuration with the most busses of one side (on equal bus counts the most channels, the
// earlier on a full tie); -1 when none has busses or channels on that side.
template <class BusCount, class ChannelCount>
int ChooseBusSource(const CProcessInfo::CIOConfigurations& list, BusCount busCount, ChannelCount channelCount)
{
    // Starting from zero counts means an entry must have at least one bus or channel to be chosen.
    // For entries with busses/channels 0/8, 1/2, 1/6 and 1/6 the result moves from 0 to 1 to 2 and
    // stays there, because the last entry is not strictly larger.
    int best = -1;
    int bestBusses = 0;
    int bestChannels = 0;
    for (int i = 0; i < list.GetCount(); ++i)
    {
        const CIOConfiguration& configuration = list.GetVector()[i];
        const int busses = busCount(configuration);
        const int channels = channelCount(configuration);
        if (busses > bestBusses || (busses == bestBusses && channels > bestChannels))
        {
            best = i;
            bestBusses = busses;
            bestChannels = channels;
        }
    }
    return best;
}

} // namespace

CProcessInfo::CProcessInfo() : m_DefaultIndex(-1)
{
}

CProcessInfo::CProcessInfo(int inputs, int outputs, const CInputInfo* inputInfos, const COutputInfo* outputInfos)
    : CIOConfiguration(inputs, outputs, "Main", inputInfos, outputInfos), m_DefaultIndex(-1)
{
}

CProcessInfo::CProcessInfo(int inputs, int outputs, const CInputInfo* inputInfos, const COutputInfo* outputInfos,
                           int inputBusCount, int outputBusCount, const CBusInfo* inputBusInfos,
                           const CBusInfo* outputBusInfos)
    : CIOConfiguration(inputs, outputs, "Main", inputInfos, outputInfos, inputBusCount, outputBusCount,
                       inputBusInfos, outputBusInfos),
      m_DefaultIndex(-1)
{
}

CProcessInfo::CProcessInfo(const IIOConfiguration& maximum, int count, const CIOConfiguration* configurations,
                           int defaultIndex)
    : CIOConfiguration(maximum), m_DefaultIndex(defaultIndex)
{
    // The given maximum is kept as it is; its counts are not recomputed from the copied list.
    CopyConfigurations(count, configurations);
}

CProcessInfo::CProcessInfo(int count, const CIOConfiguration* configurations, int defaultIndex)
    : CIOConfiguration(0, 0, "Main"), m_DefaultIndex(defaultIndex)
{
    // The copy comes first because UpdateChannelCounts measures m_Configurations; in the other
    // order it would find an empty list and leave no channels.
    CopyConfigurations(count, configurations);
    UpdateChannelCounts();
}

CProcessInfo::CProcessInfo(const IProcessInfo& other)
    : CIOConfiguration(static_cast<const IIOConfiguration&>(other)),
      m_DefaultIndex(other.GetDefaultIOConfigurationIndex())
{
    // The source is known only by its interface, so each item is converted to a CIOConfiguration
    // that this object owns by value.
    const Zolva::Containers::IVector<IIOConfiguration>& list = other.GetIOConfigurations();
    m_Configurations.GetVector().Resize(list.GetCount(), true);
    for (int i = 0; i < list.GetCount(); ++i)
        m_Configurations.GetVector()[i] = CIOConfiguration(list.GetItem(i));
}

// The virtual bases are constructed by the most derived class and are default-built here; the
// copied state travels through CIOConfiguration and the two members.
CProcessInfo::CProcessInfo(const CProcessInfo& other)
    : Zolva::DataModel::IConstObjectInfo(), Zolva::DataModel::IObjectInfo(), IIOConfiguration(), IProcessInfo(),
      CIOConfiguration(other), m_Configurations(other.m_Configurations), m_DefaultIndex(other.m_DefaultIndex)
{
}

CProcessInfo& CProcessInfo::operator=(const CProcessInfo& other)
{
    if (this == &other)
        return *this;
    CIOConfiguration::operator=(other);
    m_Configurations.GetVector() = other.m_Configurations.GetVector();
    m_DefaultIndex = other.m_DefaultIndex;
    return *this;
}

const Zolva::Containers::IVector<IIOConfiguration>& CProcessInfo::GetIOConfigurations() const
{
    return m_Configurations;
}

int CProcessInfo::GetDefaultIOConfigurationIndex() const
{
    return m_DefaultIndex;
}

void CProcessInfo::UpdateChannelCounts()
{
    int inputs = 0;
    int outputs = 0;
    // The two maxima are independent and may come from different entries: 1 in/6 out and 2 in/2
    // out give 2 in/6 out, which neither entry has.
    for (int i = 0; i < m_Configurations.GetCount(); ++i)
    {
        const CIOConfiguration& configuration = m_Configurations.GetVector()[i];
        const int configurationInputs = configuration.GetInputs().GetCount();
        const int configurationOutputs = configuration.GetOutputs().GetCount();
        inputs = configurationInputs > inputs ? configurationInputs : inputs;
        outputs = configurationOutputs > outputs ? configurationOutputs : outputs;
    }
    GetInputs().GetVector().Resize(inputs, true);
    GetOutputs().GetVector().Resize(outputs, true);
}

void CProcessInfo::UpdateBusses()
{
    if (m_Configurations.GetCount() == 0)
        return;
    const int input = ChooseBusSource(
        m_Configurations, [](const CIOConfiguration& c) { return c.GetInputBusses().GetCount(); },
        [](const CIOConfiguration& c) { return c.GetInputs().GetCount(); });
    const int output = ChooseBusSource(
        m_Configurations, [](const CIOConfiguration& c) { return c.GetOutputBusses().GetCount(); },
        [](const CIOConfiguration& c) { return c.GetOutputs().GetCount(); });
    // A result of -1 leaves that side's busses as they were. The two sides are chosen separately,
    // so their busses may come from different configurations.
    if (output >= 0)
        CopyItems(GetOutputBusses(), m_Configurations.GetVector()[output].GetOutputBusses());
    if (input >= 0)
        CopyItems(GetInputBusses(), m_Configurations.GetVector()[input].GetInputBusses());
}

void CProcessInfo::CopyConfigurations(int count, const CIOConfiguration* configurations)
{
    // A null array or a count of zero or less gives an empty list, which also keeps the loop below
    // from reading the array.
    m_Configurations.GetVector().Resize(configurations && count > 0 ? count : 0, true);
    for (int i = 0; i < m_Configurations.GetCount(); ++i)
        m_Configurations.GetVector()[i] = configurations[i];
}

} // namespace DSP
} // namespace Audio
} // namespace Zolva
