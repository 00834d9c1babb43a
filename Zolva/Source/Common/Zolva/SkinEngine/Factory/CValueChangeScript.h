#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/DataModel/CChangeChainStep.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"

namespace Zolva {
namespace Core {
class IMessageLog;
}
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

// A parameter's value-change script: runs the script command when the parameter's value changes, and keeps
// value-change scripts that set one another from running in a loop. Two listeners of the parameter's value-changed
// event, each attached by a CEventConnector: the object itself runs the script; its watch (GetWatch) sees the
// changes that arrive while the script runs (the event skips a listener that is running). Owns neither the
// parameter nor the command (the skin model and its script engine do; both outlive it while it is attached).
//
// Each run is one step of the chain of changes on the calling thread (DataModel::CChangeChainStep) that starts at
// the parameter, so chains through scripts, links and formula objects share one depth bound and one loop report.
// While the script runs, a change of its parameter, made by the script or by what its writes set off, never runs
// the script again:
// - a change that the script makes to its own parameter, with no other value-change script running inside it,
//   stays;
// - a change that comes back through another parameter's value-change script closes a loop: the parameter gets
//   back the value it had when its script started, and one Error names the loop ("a -> b -> a"); listeners of the
//   parameter see the brief value and then the restored one. A change back to that same value is no loop.
// Model thread only. Allocates nothing itself, except to write the loop's Error.
class CValueChangeScript : public Core::ICommand
{
public:
    // The name is the parameter's id, for the loop's Error; the log (may be null) receives that Error.
    CValueChangeScript(DataModel::Objects::ICaptureParam& param, const char* name, Core::ICommand& script,
                       Core::IMessageLog* log);
    CValueChangeScript(const CValueChangeScript&) = delete;
    CValueChangeScript& operator=(const CValueChangeScript&) = delete;
    ~CValueChangeScript() override;

    // Runs the script, unless the chain of changes is too deep.
    void Execute() override;
    // The listener that sees the parameter's changes while the script runs; owned by this object.
    Core::ICommand& GetWatch() { return m_Watch; }

private:
    class CWatch : public Core::ICommand
    {
    public:
        explicit CWatch(CValueChangeScript& owner) : m_Owner(owner) {}
        void Execute() override { m_Owner.OnChangeWhileRunning(); }

    private:
        CValueChangeScript& m_Owner;
    };

    void OnChangeWhileRunning();
    // The parameter as an end of a step of the chain of changes.
    DataModel::CChangeChainStep::CEnd Self() const;

    DataModel::Objects::ICaptureParam& m_Param;
    Core::CCharString m_Name;
    Core::ICommand& m_Script;
    Core::IMessageLog* m_pLog;
    CWatch m_Watch;
    // The script is running, and the parameter's value when it started.
    bool m_Running;
    double m_StartValue;
};

} // namespace AppEngine
} // namespace Zolva
