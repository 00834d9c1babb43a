#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <vector>

#include "VST3/IEditController.h"
#include "Zolva/Audio/PluginHost/VST3Host/Parameters/CVST3HostParamAdapter.h"
#include "Zolva/Core/Containers/IVector.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

// The parameters of a hosted plug-in's edit controller as the framework's live parameters: the controller
// indices from 0 to the last automatable one are exposed (the non-automatable ones among them too), and every
// controller parameter, exposed or not, has a value slot holding its normalised value for the audio processor.
// Built once; parameters are neither added nor removed later.
class CVST3HostParamsAdapter : public Containers::IVector<DataModel::Objects::ICaptureParam>
{
public:
    // A controller that claims more parameters than this lies about itself; such a collection stays empty.
    static const int kMaxParameterCount = 100000;

    // Over the controller (one reference taken), or an empty collection for null.
    explicit CVST3HostParamsAdapter(::VST3::IEditController* controller);
    ~CVST3HostParamsAdapter() override;
    CVST3HostParamsAdapter(const CVST3HostParamsAdapter&) = delete;
    CVST3HostParamsAdapter& operator=(const CVST3HostParamsAdapter&) = delete;

    int GetCount() const override;
    const DataModel::Objects::ICaptureParam& GetItem(int index) const override;
    DataModel::Objects::ICaptureParam& GetItem(int index) override;
    CVST3HostParamAdapter& GetAdapter(int index) { return *m_Adapters[index]; }

    // The controller index of an automatable parameter's id, -1 when absent.
    int GetAutomatableIndex(::VST3::ParamID id) const;
    // The controller index of any parameter's id, -1 when absent.
    int GetControllerIndex(::VST3::ParamID id) const;
    // The id at a controller index (-1 as unsigned when unread or out of range).
    ::VST3::ParamID GetParameterId(int controllerIndex) const;
    // The number of controller parameters (value slots).
    int GetControllerParameterCount() const { return static_cast<int>(m_ParameterIds.size()); }
    // The value slots in controller index order, normalised values, read by the audio thread.
    const std::atomic<double>* GetValueSlots() const { return m_ValueSlots.get(); }

    // Stores a normalised value in the slot of a controller index (nothing outside the slots), for the audio
    // processor to send at its next block without telling the framework's parameter.
    void SetValueSlot(int controllerIndex, double valueNormalized);
    // The plug-in performed an edit: the value slot takes the value and the exposed parameter notifies.
    void OnPerformEdit(::VST3::ParamID id, ::VST3::ParamValue valueNormalized);
    // Every adapter forgets controller and value slot; the controller is released.
    void Detach();
    ::VST3::IEditController* GetController() const { return m_pController; }
    // True when the controller claimed a negative parameter count or one above kMaxParameterCount: a plug-in
    // that lies about itself, which the plug-in adapter refuses.
    bool IsRefused() const { return m_Refused; }

private:
    std::vector<std::unique_ptr<CVST3HostParamAdapter>> m_Adapters;
    std::unique_ptr<std::atomic<double>[]> m_ValueSlots;
    std::vector<::VST3::ParamID> m_ParameterIds;
    ::VST3::IEditController* m_pController;
    std::map<::VST3::ParamID, int> m_AutomatableIndices;
    std::map<::VST3::ParamID, int> m_IdIndices;
    bool m_Refused;
};

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
