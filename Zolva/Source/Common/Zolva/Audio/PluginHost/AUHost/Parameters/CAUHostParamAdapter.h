#pragma once

#include <AudioUnit/AudioUnitUtilities.h>
#include <CoreFoundation/CFArray.h>

#include <atomic>
#include <memory>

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
namespace AUHost {

// One global-scope parameter of a hosted Audio Unit as a live parameter of the framework. Values are read from and
// written to the unit directly (no clamping; any thread, no lock). Value changes and gestures are not fired here:
// SetValue, BeginCapture and EndCapture notify the unit's event system, and the adapter's listener, running on the
// main thread's run loop in its default mode, fires the three events for changes from either side (this adapter
// or the unit's own editor). Disconnected (no unit), reads answer 0 and writes do nothing. The gesture state and its
// two events are the capture protocol's (Core::TCapture): the flag changes at once, the events fire from the unit's
// event system.
class CAUHostParamAdapter : public DataModel::Objects::ICaptureParam,
                            public Core::TCapture<System::CMTEventProvider>
{
public:
    // The parameter's descriptor and text conversion, read from the unit's parameter information at connection.
    // A descriptor whose information could not be read has an empty name and unit, range 0 to 0, type real and a
    // linear position mapper over 0..1.
    class CAUParamInfoAdapter : public DataModel::Objects::IConstParamInfo,
                                public DataModel::Objects::IParamValueToText
    {
    public:
        explicit CAUParamInfoAdapter(const CAUHostParamAdapter& parameter);
        CAUParamInfoAdapter(const CAUParamInfoAdapter&) = delete;
        CAUParamInfoAdapter& operator=(const CAUParamInfoAdapter&) = delete;
        ~CAUParamInfoAdapter() override;

        const char* GetName() const override;
        // Always empty.
        const char* GetComment() const override;
        // Never notified.
        Core::IEventProvider& GetEventProvider() const override;
        int GetType() const override;
        const char* GetUnit() const override;
        const DataModel::Objects::IParamValueToText* GetValueToText() const override;
        const DataModel::Objects::IParamPositionMapper* GetPositionMapper() const override;
        double GetMin() const override;
        double GetDefaultValue() const override;
        double GetMax() const override;
        // Indexed parameters show their value string; then the unit's conversion; then the type's default text.
        void ValueToText(double value, char*& text) const override;
        // The unit's conversion, else the type's parse.
        bool TextToValue(const char* text, double& value) const override;
        // A new descriptor of the same parameter: unit label, range, default, type, value strings and a copy of the
        // mapper; empty name and comment, an event provider of its own. Owned by the caller.
        CAUParamInfoAdapter* Clone() const override;

        // Reads the unit's information of the parameter (nothing changes when the read fails).
        void Read();
        // The value strings of an indexed parameter (no reference passes), or null.
        CFArrayRef GetValueStrings() const { return m_ValueStrings; }

    private:
        const CAUHostParamAdapter& m_Parameter;
        Core::CCharString m_Name;
        Core::CCharString m_Unit;
        Core::CCharString m_Comment;
        double m_Min;
        double m_Max;
        double m_Default;
        int m_Type;
        CFArrayRef m_ValueStrings;
        std::unique_ptr<DataModel::Objects::IParamPositionMapper> m_PositionMapper;
        mutable Core::CEventProvider m_InfoEvent;
    };

    CAUHostParamAdapter();
    ~CAUHostParamAdapter() override;
    CAUHostParamAdapter(const CAUHostParamAdapter&) = delete;
    CAUHostParamAdapter& operator=(const CAUHostParamAdapter&) = delete;

    // Disposes of the current listener and binds the adapter to the unit's parameter; with a unit, creates a
    // listener on the main thread's run loop (interval and value granularity 0.05 s) for value changes and both
    // gesture ends of the parameter, then reads the descriptor. Null disconnects. Main thread.
    void Connect(AudioUnit instance, AudioUnitParameterID identifier);

    Core::IEventProvider& GetValueChangedEvent() override;
    double GetValue() const override;
    const DataModel::Objects::IConstParamInfo& GetInfo() const override;
    const DataModel::Objects::IConstParamInfo& GetInfo() override;
    // Nothing without a unit or for the current value; else writes the value and notifies a value change.
    void SetValue(double value) override;
    // Starts a gesture: sets the flag and tells the unit's event system, whose delivery fires the begin event;
    // nothing during a gesture.
    void BeginCapture() override;
    // Ends a gesture likewise; nothing outside one.
    void EndCapture() override;

    AudioUnit GetInstance() const { return m_Instance; }
    AudioUnitParameterID GetIdentifier() const { return m_Identifier; }
    // The listener's callback (the main thread's run loop): fires the event the unit's event system delivered.
    static void OnUnitEvent(void* userData, void* object, const AudioUnitEvent* event, UInt64 hostTime,
                            AudioUnitParameterValue value);

private:
    void Notify(AudioUnitEventType type);

    AudioUnit m_Instance;
    AudioUnitParameterID m_Identifier;
    AUEventListenerRef m_Listener;
    System::CMTEventProvider m_ValueChangedEvent;
    CAUParamInfoAdapter m_Info;
};

} // namespace AUHost
} // namespace Audio
} // namespace Zolva
