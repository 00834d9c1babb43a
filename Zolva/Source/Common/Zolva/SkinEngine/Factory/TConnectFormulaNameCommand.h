#pragma once

#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IFormulaSources.h"
#include "Zolva/SkinEngine/Factory/TConnectByRefWithIdCommand.h"

namespace Zolva {
namespace AppEngine {

// The deferred binding of one name of a formula object O (a formula parameter, curve or surface) to the object
// with that id, found as a read-only S. A binding that would close a cycle among formula objects (the object
// found is the formula object itself, or depends on it through other formula objects) is refused: the
// dictionary's log gets one Error naming the formula and the name, the name keeps its placeholder and the command
// answers false, as for an unknown id. The names are bound in the order of the model's elements, so a cycle is
// broken at the name whose binding would close it last.
template <class O, class S>
class TConnectFormulaNameCommand : public TConnectByRefWithIdCommand<O, S>
{
    typedef TConnectByRefWithIdCommand<O, S> Base;

public:
    // The formula's id names it in the message.
    template <class M>
    TConnectFormulaNameCommand(ISkinDynamicObjectsDictionary& dictionary, O* formula, const char* formulaId, M member,
                               const char* name)
        : Base(dictionary, formula, member, name), m_FormulaId(formulaId)
    {
    }

protected:
    bool CanConnect(S& object) override
    {
        const auto* source = dynamic_cast<const DataModel::Objects::IFormulaSources*>(&object);
        if (!source || !source->DependsOn(*this->GetTarget()))
            return true;
        if (Core::IMessageLog* log = this->GetDictionary().GetMessageLog())
        {
            Core::CCharString text(m_FormulaId);
            text.Append(": formula cycle, '");
            text.Append(this->GetName());
            text.Append("' depends on '");
            text.Append(m_FormulaId.GetString());
            text.Append("'; the name is left unbound and keeps its placeholder.");
            log->AddMessage(Core::IMessageLog::kError, text.GetString(), 0);
        }
        return false;
    }

private:
    Core::CCharString m_FormulaId;
};

} // namespace AppEngine
} // namespace Zolva
