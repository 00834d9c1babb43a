#pragma once

#include "ZolvaExt/RTASPlugin/CRTASParamAdapter.h"

#include "Zolva/Audio/Plugin/IMIDICCSetting.h"
#include "Zolva/Core/Containers/IConstVector.h"
#include "Zolva/Core/Containers/IVector.h"
#include "Zolva/Core/Core/Vectors/TNCDynamicVector.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"

namespace ZolvaExt {
namespace RTASPlugin {

// The adapters of an instance's input parameters, owned by the effect process and handed to the instance
// internals as the host's parameter list. Built once on the host's main thread, before the internals see it.
class CRTASParamsAdapter
    : public Zolva::CoreUtilities::TDynamicCollection<
          CRTASParamAdapter, Zolva::DataModel::TICaptureObject<double, Zolva::DataModel::Objects::IConstParamInfo>,
          Zolva::Containers::IVector<
              Zolva::DataModel::TICaptureObject<double, Zolva::DataModel::Objects::IConstParamInfo>>,
          Zolva::Core::TNCDynamicVector<CRTASParamAdapter>>
{
public:
    // One adapter per descriptor: a copy of descriptor i at its default value, automation setting i (null when
    // there are fewer settings), the owner, and host control number first + i.
    void Build(CEffectProcess* owner,
               const Zolva::Containers::IConstVector<Zolva::DataModel::Objects::IConstParamInfo>& infos,
               const Zolva::Containers::IConstVector<Zolva::Audio::Plugin::IMIDICCSetting>& settings, int first);

    CRTASParamAdapter& GetAdapter(int index) { return m_Vector[index]; }
    const CRTASParamAdapter& GetAdapter(int index) const { return m_Vector[index]; }
};

} // namespace RTASPlugin
} // namespace ZolvaExt
