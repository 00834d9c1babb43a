#pragma once

#include <AudioUnit/AUComponent.h>

#include <memory>
#include <vector>

#include "Zolva/Audio/PluginHost/AUHost/Parameters/CAUHostParamAdapter.h"
#include "Zolva/Core/Containers/IVector.h"

namespace Zolva {
namespace Audio {
namespace AUHost {

// The global-scope parameters of a hosted Audio Unit as the framework's live parameters, in the unit's own order.
// Filled once at construction (main thread); parameters are neither added nor removed later. The adapters live at
// fixed addresses for the collection's life.
class CAUHostParamsAdapter : public Containers::IVector<DataModel::Objects::ICaptureParam>
{
public:
    // A unit that claims more parameters than this lies about itself; its collection stays empty.
    static const int kMaxParameterCount = 100000;

    // The unit's parameter list (empty for a null unit or a failed read), each adapter connected to its parameter.
    explicit CAUHostParamsAdapter(AudioUnit instance);
    ~CAUHostParamsAdapter() override;
    CAUHostParamsAdapter(const CAUHostParamsAdapter&) = delete;
    CAUHostParamsAdapter& operator=(const CAUHostParamsAdapter&) = delete;

    int GetCount() const override;
    const DataModel::Objects::ICaptureParam& GetItem(int index) const override;
    DataModel::Objects::ICaptureParam& GetItem(int index) override;
    CAUHostParamAdapter& GetAdapter(int index) { return *m_Adapters[static_cast<size_t>(index)]; }

    // Every adapter disconnected (no unit, no listener): done before the unit is closed.
    void Disconnect();

private:
    std::vector<std::unique_ptr<CAUHostParamAdapter>> m_Adapters;
};

} // namespace AUHost
} // namespace Audio
} // namespace Zolva
