/*
 * Describes the plug-in to the host library as a group of effect types, one for each offered
 * channel configuration and stem variant that fits it. CreateProcessGroup builds the group from
 * the product's data and a process description taken from a temporary filter. When the library
 * calls CreateEffectTypes, RegisterEffectTypes picks the configurations and numbers them, and
 * AddType turns each into a type with its code, stem formats and gestalts. Each type carries the
 * same creation function, through which the library later gets its effect processes.
 */
#include "ZolvaExt/RTASPlugin/CRTASProcessGroup.h"

#include "ZolvaExt/RTASPlugin/CRTASEffectProcess.h"
#include "ZolvaExt/RTASPlugin/RTASPlugInNames.h"
#include "ZolvaExt/RTASPlugin/RTASStemFormats.h"

#include "Zolva/Audio/DSP/IFilter.h"
#include "Zolva/Audio/Plugin/HostEnvironment/ChannelConfigurations.h"
#include "Zolva/Audio/Plugin/ProductHooks.h"
#include "Zolva/Audio/PluginHost/ProcessInfo/IOConfigurationAccess.h"
#include "Zolva/SkinEngine/Utilities/NumberToFourCharCode.h"

#include "RTAS/CEffectTypeRTAS.h"

namespace ZolvaExt {
namespace RTASPlugin {

namespace {

using Zolva::Audio::DSP::IBusInfo;
using Zolva::Audio::DSP::IIOConfiguration;

// What the library reports when the host asks query 32.
const int32_t kEffectTypeIntegerValue = 6;
// Gestalts of every type, in the order they are added; the side-chain and auxiliary-output gestalts.
const int32_t kEffectTypeGestalts[] = {8, 48, 55, 60};
const int32_t kSideChainGestalt = 5;
const int32_t kAuxiliaryOutputsGestalt = 41;

// The channel count of a side's first bus, or the side's channel count without busses.
int MainChannelCount(const Zolva::Containers::IVector<IBusInfo>& busses, int channels)
{
    return busses.GetCount() > 0 ? busses.GetItem(0).GetChannelCount() : channels;
}

bool IsAlternativeLayout(int channels)
{
    // Channel counts for which variant 1 is offered besides variant 0.
    return channels == 4 || channels == 6 || channels == 7;
}

// Whether every bus of both sides fits the stem variant.
bool BussesFitVariant(const IIOConfiguration& configuration, int variant)
{
    for (const Zolva::Containers::IVector<IBusInfo>* busses :
         {&configuration.GetInputBusses(), &configuration.GetOutputBusses()})
        for (int b = 0; b < busses->GetCount(); ++b)
        {
            const int channels = busses->GetItem(b).GetChannelCount();
            // Variant 0 takes up to 8 channels per bus, variant 1 only 4, 6 or 7. Busses of 2 and
            // 6 channels therefore fit variant 0 but not variant 1, while 6 and 6 fit both and
            // lead to two types.
            if (variant == 0 ? channels > 8 : !IsAlternativeLayout(channels))
                return false;
        }
    return true;
}

bool VariantQualifies(const IIOConfiguration& configuration, int variant)
{
    // Busses on one side are enough to judge by busses; a side without them then sets no limit.
    // Only a configuration with no busses at all is judged by its main channel counts.
    if (configuration.GetInputBusses().GetCount() > 0 || configuration.GetOutputBusses().GetCount() > 0)
        return BussesFitVariant(configuration, variant);
    int inputs = 0;
    int outputs = 0;
    Zolva::Audio::Plugin::GetMainChannelCounts(configuration, inputs, outputs);
    if (variant == 0)
        return inputs <= 8 && outputs <= 8;
    return IsAlternativeLayout(inputs) && IsAlternativeLayout(outputs);
}

} // namespace

CRTASProcessGroup::CRTASProcessGroup(OSType pluginID, CreateEffectProcessProc createEffectProcess,
                                     const Zolva::Audio::DSP::CFilterProductInfo& productInfo,
                                     const Zolva::Audio::DSP::IProcessInfo& processInfo, int32_t version)
    : m_CreateEffectProcess(createEffectProcess), m_PluginID(pluginID), m_ProductInfo(productInfo),
      m_ProcessInfo(processInfo), m_OfferMonoType(false)
{
    DefineManufacturerNamesAndID(m_ProductInfo.GetManufacturer(), Zolva::Audio::Plugin::GetManufacturerCode());
    DefinePlugInNamesAndVersion(BuildPlugInNames(m_ProductInfo).GetString(), version);
}

CRTASProcessGroup::~CRTASProcessGroup() {}

int32_t CRTASProcessGroup::Initialize()
{
    return CEffectGroupMIDI::Initialize();
}

void CRTASProcessGroup::CreateEffectTypes()
{
    RegisterEffectTypes(Zolva::Audio::Plugin::InitHostAdapterSettings().rawEffectTypeIds);
}

void CRTASProcessGroup::RegisterEffectTypes(bool rawIdentifiers)
{
    // Holds indices into the process description's full list, not the configurations themselves,
    // so a type's number depends on the position in that list and not on the position among the
    // offered ones.
    const Zolva::Core::Array<int> offered = Zolva::Audio::Plugin::SelectIOConfigurations(m_ProcessInfo);
    const int configurationCount = Zolva::Audio::PluginHost::GetIOConfigurationCount(m_ProcessInfo);
    int lastNumber = 0;
    for (int k = 0; k < offered.GetCount(); ++k)
    {
        const int index = offered[k];
        const IIOConfiguration& configuration = Zolva::Audio::PluginHost::GetIOConfiguration(m_ProcessInfo, index);
        int inputs = MainChannelCount(configuration.GetInputBusses(), configuration.GetInputs().GetCount());
        int outputs = MainChannelCount(configuration.GetOutputBusses(), configuration.GetOutputs().GetCount());
        // Must come before the stem lookup, so that the formats are chosen from the final counts.
        Zolva::Audio::Plugin::ApplyChannelCountFallback(inputs, outputs);
        for (int variant = 0; variant <= 1; ++variant)
        {
            if (!VariantQualifies(configuration, variant))
                continue;
            // Keeps the two variants of a configuration apart. Index 3 with variant 1 gives 10 * 3
            // + 1 = 31, or with raw identifiers and 5 configurations 5 * 1 + 3 = 8. The number
            // becomes the type's code, so changing either formula changes the identifiers the host
            // sees.
            const int number = rawIdentifiers ? configurationCount * variant + index : 10 * index + variant;
            lastNumber = number;
            // The first bus is the main one, so a second input bus marks a side chain and a second
            // output bus auxiliary outputs.
            AddType(number, rawIdentifiers, GetStemFormat(inputs, variant), GetStemFormat(outputs, variant),
                    configuration.GetInputBusses().GetCount() >= 2, configuration.GetOutputBusses().GetCount() >= 2);
        }
    }
    // With a single configuration, the number after the last one used is free: if index 0 took 0
    // and 1, the mono type gets 2.
    if (offered.GetCount() == 1 && m_OfferMonoType)
    {
        int inputs = 0;
        int outputs = 0;
        Zolva::Audio::Plugin::GetMainChannelCounts(m_ProcessInfo, inputs, outputs);
        // A plug-in that is already mono on both sides would only get the same format twice.
        if (inputs != 1 || outputs != 1)
            AddType(lastNumber + 1, rawIdentifiers, GetStemFormat(1, 0), GetStemFormat(1, 0), false, false);
    }
}

void CRTASProcessGroup::AddType(int number, bool rawIdentifiers, int32_t inputStem, int32_t outputStem,
                                bool sideChain, bool auxiliaryOutputs)
{
    // Raw numbers are used as the code directly; others are first turned into a four-character
    // code.
    const OSType code =
        rawIdentifiers ? static_cast<OSType>(number) : Zolva::SkinEngine::NumberToFourCharCode(number);
    CEffectTypeRTAS* type = new CEffectTypeRTAS(code, m_PluginID, GetHostCategory(m_ProductInfo.GetCategory()));
    SetUpEffectType(*type);
    type->DefineStemFormats(inputStem, outputStem, 0);
    if (sideChain)
        type->AddGestalt(kSideChainGestalt);
    if (auxiliaryOutputs)
        type->AddGestalt(kAuxiliaryOutputsGestalt);
    // Added only after it is fully set up. The type is not deleted here, and no pointer to it is
    // kept.
    AddEffectType(type);
}

void CRTASProcessGroup::SetUpEffectType(CEffectType& type) const
{
    // The names come from the same builder as those of the group, so both agree.
    type.DefineTypeNames(BuildPlugInNames(m_ProductInfo).GetString());
    type.DefineIntegerValue(kEffectTypeIntegerValue);
    for (int32_t gestalt : kEffectTypeGestalts)
        type.AddGestalt(gestalt);
    type.SetCreateEffectProcess(m_CreateEffectProcess);
}

CProcessGroupInterface* CreateProcessGroup()
{
    // Built once per process from a temporary filter, destroyed when the bundle unloads.
    static const Zolva::Audio::DSP::CProcessInfo s_ProcessInfo = [] {
        Zolva::Audio::DSP::IFilter* filter = Zolva::Audio::Plugin::CreateFilter();
        // Without a filter the description is a default one and the group is still built. The
        // information is taken before the filter is deleted.
        Zolva::Audio::DSP::CProcessInfo info = filter ? Zolva::Audio::DSP::CProcessInfo(filter->GetProcessInfo())
                                                      : Zolva::Audio::DSP::CProcessInfo();
        delete filter;
        return info;
    }();
    CRTASProcessGroup* group =
        new CRTASProcessGroup(Zolva::Audio::Plugin::GetPluginID(), &CreateEffectProcess,
                              Zolva::Audio::Plugin::GetFilterProductInfo(), s_ProcessInfo, 1);
    // Has to be set before CreateEffectTypes runs, which reads the flag. That works because the
    // constructor does not register types itself.
    group->SetOfferMonoType(Zolva::Audio::Plugin::OfferMonoVariant());
    return group;
}

CEffectProcess* CreateEffectProcess()
{
    // Each call makes a separate instance and hands it to the caller.
    return new CRTASEffectProcess();
}

} // namespace RTASPlugin
} // namespace ZolvaExt
