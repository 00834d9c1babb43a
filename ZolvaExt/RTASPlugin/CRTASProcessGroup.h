#pragma once

#include "Zolva/Audio/DSP/Properties/CFilterProductInfo.h"
#include "Zolva/Audio/DSP/Configuration/CProcessInfo.h"

#include "RTAS/CEffectGroupMIDI.h"
#include "RTAS/CEffectType.h"

namespace ZolvaExt {
namespace RTASPlugin {

// The bundle's one processing group: tells the host the maker, the plug-in's names and one effect type for each
// input/output configuration and stem variant of the product's processing description; each type creates its
// instances through the creation callback. The library owns the group (and, through it, the types and the
// instances) and deletes it when the host closes the bundle. Host main thread only.
class CRTASProcessGroup : public CEffectGroupMIDI
{
public:
    // Defines the maker (the product's manufacturer and the maker code) and the plug-in's names and version.
    CRTASProcessGroup(OSType pluginID, CreateEffectProcessProc createEffectProcess,
                      const Zolva::Audio::DSP::CFilterProductInfo& productInfo,
                      const Zolva::Audio::DSP::IProcessInfo& processInfo, int32_t version);
    ~CRTASProcessGroup() override;

    // The library's default initialisation, which registers the effect types.
    int32_t Initialize() override;
    // Registers the effect types with the product's raw-identifier setting.
    void CreateEffectTypes() override;

    // Registers one effect type for every qualifying stem variant (0, then 1) of every offered configuration,
    // numbered 10 x configuration + variant and coded as its decimal digits, or, with rawIdentifiers,
    // configuration count x variant + configuration and passed as the number itself; with the offer-mono flag and
    // a single offered configuration that is not mono, one more mono type after them.
    void RegisterEffectTypes(bool rawIdentifiers);
    // Names, the integer answered to query 32, the gestalts and the creation callback of a new type.
    void SetUpEffectType(CEffectType& type) const;

    void SetOfferMonoType(bool offer) { m_OfferMonoType = offer; }
    bool GetOfferMonoType() const { return m_OfferMonoType; }
    OSType GetPluginID() const { return m_PluginID; }
    const Zolva::Audio::DSP::CFilterProductInfo& GetProductInfo() const { return m_ProductInfo; }
    const Zolva::Audio::DSP::CProcessInfo& GetProcessInfo() const { return m_ProcessInfo; }

private:
    // Adds one type with the stem formats and gestalts given.
    void AddType(int number, bool rawIdentifiers, int32_t inputStem, int32_t outputStem, bool sideChain,
                 bool auxiliaryOutputs);

    CreateEffectProcessProc m_CreateEffectProcess;
    OSType m_PluginID;
    Zolva::Audio::DSP::CFilterProductInfo m_ProductInfo;
    Zolva::Audio::DSP::CProcessInfo m_ProcessInfo;
    bool m_OfferMonoType;
};

// The bundle's processing group, made when the host loads the bundle: the first call in the process takes the
// processing description from a temporary filter of the product. The caller (the library) owns the group.
CProcessGroupInterface* CreateProcessGroup();

// The creation callback of every effect type: a new instance, owned by the library.
CEffectProcess* CreateEffectProcess();

} // namespace RTASPlugin
} // namespace ZolvaExt
