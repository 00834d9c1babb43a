#pragma once

#include "Zolva/Audio/DSP/Configuration/CIOConfiguration.h"
#include "Zolva/Audio/DSP/Configuration/IProcessInfo.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// The plain processing description: this configuration is the maximum one; the list holds the alternatives in the
// order they were added and the default index points into it (-1: the maximum configuration is the default).
// Everything is owned by value and copied deeply. Filters keep theirs as function-local statics; a description
// is filled before any audio thread uses it and only read afterwards.
class CProcessInfo : public CIOConfiguration, public virtual IProcessInfo
{
public:
    typedef Zolva::CoreUtilities::TDynamicCollection<CIOConfiguration, IIOConfiguration> CIOConfigurations;

    // No channels, no busses, no name: where hosted-plug-in processors start from.
    CProcessInfo();
    // The maximum configuration "Main" of the first CIOConfiguration form.
    CProcessInfo(int inputs, int outputs, const CInputInfo* inputInfos = nullptr,
                 const COutputInfo* outputInfos = nullptr);
    // The maximum configuration "Main" of the nine-argument CIOConfiguration form.
    CProcessInfo(int inputs, int outputs, const CInputInfo* inputInfos, const COutputInfo* outputInfos,
                 int inputBusCount, int outputBusCount, const CBusInfo* inputBusInfos,
                 const CBusInfo* outputBusInfos);
    // A copy of `maximum` and copies of the `count` configurations.
    CProcessInfo(const IIOConfiguration& maximum, int count, const CIOConfiguration* configurations,
                 int defaultIndex);
    // Copies of the `count` configurations; the maximum configuration "Main" has the largest input and output
    // counts among them and no busses.
    CProcessInfo(int count, const CIOConfiguration* configurations, int defaultIndex);
    explicit CProcessInfo(const IProcessInfo& other);
    CProcessInfo(const CProcessInfo& other);
    CProcessInfo& operator=(const CProcessInfo& other);

    const Zolva::Containers::IVector<IIOConfiguration>& GetIOConfigurations() const override;
    int GetDefaultIOConfigurationIndex() const override;

    // The list itself, for its owner to fill.
    CIOConfigurations& GetIOConfigurations() { return m_Configurations; }
    void SetDefaultIOConfigurationIndex(int index) { m_DefaultIndex = index; }

    // Sizes the maximum configuration's channels to the largest input and output counts of the list (none for an
    // empty list); existing channels keep their names, busses are untouched.
    void UpdateChannelCounts();
    // Copies into the maximum configuration the input busses of the listed configuration with the most input
    // busses (on equal bus counts, the most inputs; the earlier wins a full tie), and the output busses chosen
    // the same way. Nothing for an empty list.
    void UpdateBusses();

private:
    void CopyConfigurations(int count, const CIOConfiguration* configurations);

    CIOConfigurations m_Configurations;
    int m_DefaultIndex;
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
