#pragma once

#include <atomic>

#include "VST2/AEffect.h"
#include "Zolva/Core/Core/Capture/TCapture.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/System/CMTEventProvider.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstParamInfo.h"
#include "Zolva/DataModel/Objects/Mappers/CLinearPositionMapper.h"
#include "Zolva/DataModel/Objects/ValueTexts/IParamValueToText.h"

namespace Zolva {
namespace Audio {
namespace VSTHost {

// One parameter of a hosted VST 2 plug-in as a live parameter of the framework: its value is the plug-in's
// parameter value (normally 0 to 1), read and written through the instance record. Every notification comes
// through the host callback: a SetValue, BeginCapture or EndCapture calls the host callback as the plug-in's own
// editor does (audioMasterAutomate, audioMasterBeginEdit, audioMasterEndEdit), and the host callback fires the
// events through NotifyValueChanged, NotifyEditBegun and NotifyEditEnded. So changes made here and in the
// plug-in's editor reach listeners the same way, and before the host callback attaches the plug-in nothing is
// fired.
//
// Threads: GetValue, SetValue, BeginCapture and EndCapture run on the user-interface or model thread; the three
// notifications come on whatever thread the plug-in calls the host from. The events are multi-thread providers
// (each Notify runs its listeners under the provider's lock); the editing flag is atomic.
//
// Bound once by its collection (Bind); an unbound adapter reads 0, sets nothing and calls nobody. Not copyable:
// the descriptor points back to it.
class CVSTHostParamAdapter : public virtual DataModel::Objects::ICaptureParam,
                             public Core::TCapture<System::CMTEventProvider>
{
public:
    // The parameter's descriptor and text converter: range 0 to 1, default 0, real, the plug-in's parameter name
    // and label (read once, at binding), an empty comment; the plug-in's display text for its current value.
    class CVSTParamInfoAdapter : public virtual DataModel::Objects::IConstParamInfo,
                                 public virtual DataModel::Objects::IParamValueToText
    {
    public:
        // For the parameter, with empty name and unit.
        explicit CVSTParamInfoAdapter(const CVSTHostParamAdapter& parameter);
        ~CVSTParamInfoAdapter() override;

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
        // The plug-in's display text (effGetParamDisplay) when the value, in single precision, is the plug-in's
        // current value and the plug-in writes a text; otherwise the default text of a real value ("0.30").
        // The text is a new[] buffer of the caller's, never null: an unbound parameter gets the default text.
        void ValueToText(double value, char*& text) const override;
        // Reads the text as a real number; the plug-in is not asked.
        bool TextToValue(const char* text, double& value) const override;
        // A new descriptor of the same parameter, with empty name and unit.
        IParamValueToText* Clone() const override;

        void SetTexts(const char* name, const char* unit);

    private:
        const CVSTHostParamAdapter& m_Parameter;
        Core::CCharString m_Name;
        Core::CCharString m_Unit;
        Core::CCharString m_Comment;
        // Never notified: the texts are read once.
        mutable Core::CEventProvider m_InfoEvent;
        DataModel::Objects::CLinearPositionMapper m_PositionMapper;
    };

    CVSTHostParamAdapter();
    ~CVSTHostParamAdapter() override;
    CVSTHostParamAdapter(const CVSTHostParamAdapter&) = delete;
    CVSTHostParamAdapter& operator=(const CVSTHostParamAdapter&) = delete;

    // Binds the adapter to the instance's parameter at the index, with the host callback it notifies through,
    // and reads the name (effGetParamName) and the label (effGetParamLabel).
    void Bind(AEffect* effect, audioMasterCallback host, int index);

    Core::IEventProvider& GetValueChangedEvent() override;
    // The instance's getParameter(index).
    double GetValue() const override;
    const DataModel::Objects::IConstParamInfo& GetInfo() const override;
    const DataModel::Objects::IConstParamInfo& GetInfo() override;
    // The value in single precision goes to setParameter, unclamped, followed by audioMasterAutomate with the
    // index and the value; nothing when it equals the plug-in's current value (a NaN on either side counts as
    // equal).
    void SetValue(double value) override;
    // Starts a gesture: sets the editing flag and calls the host callback with audioMasterBeginEdit; nothing
    // during a gesture.
    void BeginCapture() override;
    // Ends a gesture: clears the editing flag and calls the host callback with audioMasterEndEdit; nothing
    // outside one.
    void EndCapture() override;

    // For the host callback: the plug-in reported a change (audioMasterAutomate), began or ended an edit. These
    // wait for the event's lock; not for the audio thread.
    void NotifyValueChanged();
    void NotifyEditBegun();
    void NotifyEditEnded();

    // The same reports from the audio thread (a plug-in that reports from inside processReplacing): they never
    // wait, allocate or log. The editing flag changes at once; the listeners run on the calling thread when the
    // event's lock is free, else the notification is kept pending (answer false) and made by
    // RetryPendingNotifications, in the order begin, value, end. An edit begun while the end of the previous one
    // is still pending drops that end (the gesture goes on for the listeners); the value notification pending is
    // also made by the next NotifyValueChanged.
    bool TryNotifyValueChanged();
    bool TryNotifyEditBegun();
    bool TryNotifyEditEnded();
    // Makes the pending notifications whose lock is free, without waiting (audio thread); true when none is left.
    bool RetryPendingNotifications();
    bool HasPendingNotifications() const { return m_Pending.load() != 0; }

    int GetIndex() const { return m_Index; }
    AEffect* GetEffect() const { return m_pEffect; }

private:
    enum EPendingNotification
    {
        kPendingBegin = 1,
        kPendingValue = 2,
        kPendingEnd = 4
    };
    // Runs the pending notification of the kind when its lock is free; false when it stays pending.
    bool TryPending(unsigned kind);

    AEffect* m_pEffect;
    audioMasterCallback m_pHost;
    int m_Index;
    System::CMTEventProvider m_ValueChangedEvent;
    CVSTParamInfoAdapter m_Info;
    // The notifications the audio thread could not make yet (EPendingNotification bits).
    std::atomic<unsigned> m_Pending;
};

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva
