#pragma once

#include <atomic>

#include "VST3/IEditController.h"
#include "Zolva/Core/Core/Capture/TCapture.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/System/CMTEventProvider.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstParamInfo.h"
#include "Zolva/DataModel/Objects/Mappers/IParamPositionMapper.h"
#include "Zolva/DataModel/Objects/ValueTexts/IParamValueToText.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

// One parameter of a hosted plug-in's edit controller seen as a live parameter of the framework. Values are in
// the plug-in's plain units; the controller converts them. A set from the framework goes to the controller and to
// the parameter's value slot, which the audio processor sends to the plug-in at its next block. Once detached
// (no controller), reads answer 0 and sets do nothing. Gestures follow the capture protocol (Core::TCapture): the
// begin and end events are multi-thread providers, each notified on the thread that begins or ends the gesture.
class CVST3HostParamAdapter : public DataModel::Objects::ICaptureParam,
                              public Core::TCapture<System::CMTEventProvider>
{
public:
    // The mapping between plain values and control positions, done by the controller.
    class CVST3PositionMapper : public DataModel::Objects::IParamPositionMapper
    {
    public:
        explicit CVST3PositionMapper(const CVST3HostParamAdapter& parameter) : m_Parameter(parameter) {}
        double ValueToPosition(double value) const override;
        double PositionToValue(double position) const override;
        IParamPositionMapper* Clone() const override;

    private:
        const CVST3HostParamAdapter& m_Parameter;
    };

    // The parameter's descriptor and text converter: range, default and texts answered live by the controller,
    // except name, unit and comment, which are read at the last refresh.
    class CVST3ParamInfoAdapter : public DataModel::Objects::IConstParamInfo,
                                  public DataModel::Objects::IParamValueToText
    {
    public:
        explicit CVST3ParamInfoAdapter(const CVST3HostParamAdapter& parameter);
        const char* GetName() const override;
        const char* GetComment() const override;
        Core::IEventProvider& GetEventProvider() const override;
        int GetType() const override;
        const char* GetUnit() const override;
        const DataModel::Objects::IParamValueToText* GetValueToText() const override;
        const DataModel::Objects::IParamPositionMapper* GetPositionMapper() const override;
        double GetMin() const override;
        double GetDefaultValue() const override;
        double GetMax() const override;
        void ValueToText(double value, char*& text) const override;
        bool TextToValue(const char* text, double& value) const override;
        IParamValueToText* Clone() const override;

        // Takes the texts of the parameter's info as last read.
        void SetTexts(const char* name, const char* unit);

    private:
        const CVST3HostParamAdapter& m_Parameter;
        Core::CCharString m_Unit;
        Core::CCharString m_Name;
        Core::CCharString m_Comment;
        mutable Core::CEventProvider m_InfoEvent;
        CVST3PositionMapper m_PositionMapper;
    };

    CVST3HostParamAdapter();
    ~CVST3HostParamAdapter() override;
    CVST3HostParamAdapter(const CVST3HostParamAdapter&) = delete;
    CVST3HostParamAdapter& operator=(const CVST3HostParamAdapter&) = delete;

    // Binds the adapter to the controller's parameter at the index and its value slot, and reads its info.
    void Attach(::VST3::IEditController* controller, int controllerIndex, std::atomic<double>* valueSlot);
    // Forgets controller and value slot; the texts stay as last read.
    void Detach();
    // Reads the parameter's info again (name, unit, comment).
    void Refresh();

    Core::IEventProvider& GetValueChangedEvent() override;
    double GetValue() const override;
    const DataModel::Objects::IConstParamInfo& GetInfo() const override;
    const DataModel::Objects::IConstParamInfo& GetInfo() override;
    void SetValue(double value) override;
    // Sends the value to controller and value slot without comparing and without notifying.
    void SetValueSilently(double value);

    // The plug-in changed the value (performEdit): notifies the value-changed event unless one of this adapter's
    // own sets is in progress.
    void OnPluginEdit();

    int GetControllerIndex() const { return m_ControllerIndex; }
    const ::VST3::ParameterInfo& GetParameterInfo() const { return m_ParameterInfo; }
    ::VST3::IEditController* GetController() const { return m_pController; }

private:
    int m_ControllerIndex;
    ::VST3::ParameterInfo m_ParameterInfo;
    ::VST3::IEditController* m_pController;
    System::CMTEventProvider m_ValueChangedEvent;
    std::atomic<int> m_SetCounter;
    CVST3ParamInfoAdapter m_Info;
    std::atomic<double>* m_pValueSlot;
};

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
