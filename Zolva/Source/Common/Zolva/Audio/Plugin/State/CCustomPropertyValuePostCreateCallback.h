#pragma once

#include "Zolva/Audio/DSP/AudioInitInfo.h"
#include "Zolva/Audio/Plugin/IPostCreateCallBack.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstCustomPropertyInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IDynamicPropertyValue.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

class IAudioPluginModel;

// Gives every custom property value that the state reader creates its plug-in environment
// (ConnectPluginEnvironment): the metadata of the descriptor last connected, the named objects of the plug-in
// model's global model and the audio set-up. Holds pointers only; made on the reader's stack.
class CCustomPropertyValuePostCreateCallback
    : public virtual IPostCreateCallBack<DataModel::Objects::IDynamicPropertyValue*,
                                         DataModel::Objects::IConstCustomPropertyInfo>
{
public:
    // model may be null (no named objects are then handed on).
    CCustomPropertyValuePostCreateCallback(IAudioPluginModel* model, const DSP::AudioInitInfo* info)
        : m_pModel(model), m_pInfo(info), m_pDescriptor(nullptr)
    {
    }

    void Execute(DataModel::Objects::IDynamicPropertyValue* value) override;
    void Connect(const DataModel::Objects::IConstCustomPropertyInfo& descriptor) override
    {
        m_pDescriptor = &descriptor;
    }

private:
    IAudioPluginModel* m_pModel;
    const DSP::AudioInitInfo* m_pInfo;
    const DataModel::Objects::IConstCustomPropertyInfo* m_pDescriptor;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
