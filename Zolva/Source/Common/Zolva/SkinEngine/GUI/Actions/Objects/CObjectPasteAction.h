#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/SkinEngine/Actions/CBaseCustomAction.h"

namespace Zolva {
namespace System {
class ITimerProvider;
}
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

// "PasteObject": reads the value of a model object from the object clipboard (the object's clipboard type under the
// applicative type as scope, as CObjectCopyAction puts it there). While it is read the model's "alive" parameter
// reads 0 (when it was not 0 already). No such data, or data that cannot be read: "Could not paste data from
// clipboard." ("Paste Error").
//
// The action's own enable parameter ("<id>.enabled", made by the model when something requires it) follows the
// clipboard: when Connect finds it, a check runs at once and then every 500 ms on the model's timer provider, and
// whenever the clipboard's change count moved it sets the parameter to 1 when the clipboard holds data the action can
// paste, 0 otherwise (a user gesture, unless one is under way). The timer goes with Disconnect, with the enable
// parameter leaving the model, and with the action. Connect resolves the object and "alive" (both count) and the
// enable parameter (silently, does not count). GUI thread.
class CObjectPasteAction : public CBaseCustomAction
{
public:
    // The enable parameter's id: empty without one.
    CObjectPasteAction(const char* applicativeType, const char* enableParamId, const char* objectId);
    // Removes the timer when Disconnect has not.
    ~CObjectPasteAction() override;

    bool Connect(IAppModelConnect& model) override;
    void Disconnect() override;
    void Execute() override;
    void ReleaseObject(const char* id) override;

    // The clipboard check (the timer's command).
    void UpdateEnabledState();

    const Core::CCharString& GetApplicativeType() const { return m_ApplicativeType; }
    const Core::CCharString& GetEnableParamId() const { return m_EnableParamId; }
    const Core::CCharString& GetObjectId() const { return m_ObjectId; }
    // Whether the check is registered with a timer provider.
    bool HasTimer() const { return m_pTimerProvider != nullptr; }

private:
    void RemoveTimer();

    Core::CCharString m_ApplicativeType;
    Core::CCharString m_EnableParamId;
    Core::CCharString m_ObjectId;
    Runtime::IDynamicObject* m_pObject;
    DataModel::Objects::ICaptureParam* m_pAlive;
    DataModel::Objects::ICaptureParam* m_pEnable;
    System::ITimerProvider* m_pTimerProvider;
    int m_LastChangeCount;
    Core::TCommand<CObjectPasteAction> m_CheckCommand;
};

} // namespace AppEngine
} // namespace Zolva
