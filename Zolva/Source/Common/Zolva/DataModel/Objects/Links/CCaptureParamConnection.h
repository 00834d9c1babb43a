#pragma once

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/Flags/IEnable.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/DataModel/IDisconnectAndPause.h"
#include "Zolva/DataModel/IReverse.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/Math/Functions/IFunction.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// A two-way connection between two parameters: a change of either is mapped onto the other, and a gesture on
// either is mirrored on the other (also while paused). The connection ends only the gestures it began: a
// parameter that is already held when the other one is grabbed stays with whoever holds it, and disabling ends
// the mirrored gesture while the user's own goes on. The first parameter maps onto the second through the
// response curve (normalised over both ranges or not, reversed or not); the second maps back onto the first
// through the exact inverse of that mapping (the curve's inverse function), so the two never drift apart. In
// difference mode a change moves the other parameter by the mapped difference instead of setting it.
//
// A change travels once from one parameter to the other; the echo that comes back is stopped, except with the
// constraint on in normal mode, where a parameter that cannot take the mapped value (it clamps) pushes its own
// value back, and the two settle on values both accept. The depth of such exchanges is bounded, so two
// parameters whose mapping rounds differently in each direction cannot ping-pong without end.
//
// Ownership: the parameters are not owned; they outlive the connection or are cleared first (Disconnect). Threads:
// the skin model's thread; no lock. Not copyable.
class CCaptureParamConnection : public virtual Core::IEnable,
                                public virtual IReverse,
                                public virtual IDisconnectAndPause
{
public:
    // Either parameter may be null (the model factory sets them later by name). Disconnected, linear response,
    // not normalised, not reversed, normal mode, no constraint.
    explicit CCaptureParamConnection(ICaptureParam* second = nullptr, ICaptureParam* first = nullptr);
    // Disables (removing the listeners and ending the gestures the connection began).
    ~CCaptureParamConnection() override;

    CCaptureParamConnection(const CCaptureParamConnection&) = delete;
    CCaptureParamConnection& operator=(const CCaptureParamConnection&) = delete;

    bool IsEnabled() const override;
    Core::IEventProvider& GetEnabledChangedEvent() override;
    // Connecting (both parameters set) mirrors a gesture in progress, listens to both parameters and sets the
    // second from the first; disconnecting stops listening and ends the gestures the connection began. Without both
    // parameters only the flag is stored. Notifies the enabled-changed event on a change.
    void SetEnabled(bool enabled) override;
    // While paused values do not propagate (gestures still do); resuming a connected connection connects again,
    // which sets the second parameter from the first.
    void Pause(bool paused) override;
    // Clears both parameters (disconnecting on the way); the enabled flag keeps its value.
    void Disconnect() override;
    // Where a change stopped for a chain of links too long (CChangeChainStep) is reported (not owned; null:
    // nowhere). It must outlive the connection.
    void SetMessageLog(Core::IMessageLog* log) { m_pMessageLog = log; }
    // The names that a reported loop gives the first and the second parameter (copied; null: none). A change that
    // the running chain of links brings back to a parameter it passed is not written there (CChangeChainStep); the
    // connection's own echo is not such a loop.
    void SetEndNames(const char* firstName, const char* secondName);

    // The mapping setters re-map the second parameter from the first when connected.
    void SetReverse(bool reverse) override;
    bool IsReverse() const override;
    Core::IEventProvider& GetReverseChangedEvent() override;

    // The listeners' targets.
    virtual void OnFirstBeginCapture();
    virtual void OnFirstValueChanged();
    virtual void OnFirstEndCapture();
    virtual void OnSecondBeginCapture();
    virtual void OnSecondValueChanged();
    virtual void OnSecondEndCapture();

    // Set the parameter, disconnecting and connecting again around the change when enabled.
    void SetFirstParam(ICaptureParam* param);
    void SetSecondParam(ICaptureParam* param);
    // A response-curve kind, 0 to 12 (an unknown kind is the identity).
    void SetResponseCurve(int kind);
    void SetNormalized(bool normalized);
    bool IsNormalized() const;
    void SetDiffMode(bool diffMode);
    bool IsDiffMode() const;
    // Stored only; used at the next change.
    void SetConstraint(bool constraint);
    bool IsConstraint() const;
    bool IsPaused() const;

    // The mapping from the first parameter's value onto the second, and from the second's back onto the first
    // (its inverse). A missing parameter counts as the range 0..1.
    double MapFirstToSecond(double value) const;
    double MapSecondToFirst(double value) const;

private:
    // How deep a change and its echoes may go (the constraint's push-back needs three levels).
    static constexpr int MaxPropagationDepth = 8;

    // One change of either parameter as a step of the chain of changes.
    void OnValueChanged(bool fromFirst);
    // Whether propagating the change would change the other parameter (clamped to its range).
    bool WouldChange(bool fromFirst) const;
    void Propagate(bool fromFirst, double last);
    void AddListeners(ICaptureParam& param, Core::ICommand*& valueListener, Core::ICommand*& beginListener,
                      Core::ICommand*& endListener, bool first);
    static void RemoveListeners(ICaptureParam* param, Core::ICommand*& valueListener, Core::ICommand*& beginListener,
                                Core::ICommand*& endListener);
    void RecordLastValues();
    // Begins the other parameter's gesture when it is not held yet, and remembers that the connection began it.
    static void MirrorBeginCapture(ICaptureParam* other, bool& began);
    // Ends the other parameter's gesture only when the connection began it.
    static void MirrorEndCapture(ICaptureParam* other, bool& began);

    ICaptureParam* m_pFirst;
    ICaptureParam* m_pSecond;
    Core::ICommand* m_pFirstValueListener;
    Core::ICommand* m_pFirstBeginListener;
    Core::ICommand* m_pFirstEndListener;
    Core::ICommand* m_pSecondValueListener;
    Core::ICommand* m_pSecondBeginListener;
    Core::ICommand* m_pSecondEndListener;
    bool m_Connected;
    const Math::IFunction* m_pResponse;
    const Math::IFunction* m_pInverse;
    bool m_Reverse;
    Core::CEventProvider m_ReverseChangedEvent;
    bool m_Normalized;
    bool m_Constraint;
    int m_PropagationDepth;
    bool m_DiffMode;
    double m_LastFirst;
    double m_LastSecond;
    Core::CEventProvider m_EnabledChangedEvent;
    bool m_Paused;
    // The connection began a gesture on the second (first) parameter.
    bool m_SecondCaptured;
    bool m_FirstCaptured;
    Core::IMessageLog* m_pMessageLog = nullptr;
    Core::CCharString m_FirstName;
    Core::CCharString m_SecondName;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
