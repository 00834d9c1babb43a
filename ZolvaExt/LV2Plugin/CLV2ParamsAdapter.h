#pragma once

#include "ZolvaExt/LV2Plugin/CLV2ParamAdapter.h"

#include "Zolva/Audio/Plugin/IMIDICCSetting.h"
#include "Zolva/Core/Containers/IConstVector.h"
#include "Zolva/Core/Containers/IVector.h"
#include "Zolva/Core/Core/Vectors/TNCDynamicVector.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"

namespace ZolvaExt {
namespace LV2Plugin {

// The adapters of an instance's input (or output) parameters, owned by the plug-in and handed to the instance
// internals as the host's parameter list. Built once on the host's main thread, before the internals see it.
class CLV2ParamsAdapter
    : public Zolva::CoreUtilities::TDynamicCollection<
          CLV2ParamAdapter, Zolva::DataModel::TICaptureObject<double, Zolva::DataModel::Objects::IConstParamInfo>,
          Zolva::Containers::IVector<
              Zolva::DataModel::TICaptureObject<double, Zolva::DataModel::Objects::IConstParamInfo>>,
          Zolva::Core::TNCDynamicVector<CLV2ParamAdapter>>
{
public:
    // One adapter per descriptor: a copy of descriptor i at its default value and automation setting i (null when
    // there are fewer settings).
    void Build(const Zolva::Containers::IConstVector<Zolva::DataModel::Objects::IConstParamInfo>& infos,
               const Zolva::Containers::IConstVector<Zolva::Audio::Plugin::IMIDICCSetting>& settings);

    CLV2ParamAdapter& GetAdapter(int index) { return m_Vector[index]; }
    const CLV2ParamAdapter& GetAdapter(int index) const { return m_Vector[index]; }
};

} // namespace LV2Plugin
} // namespace ZolvaExt
