#pragma once

#include "Zolva/Core/Core/Ownership/TOwnership.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/SkinEngine/Actions/ICustomActionFactory.h"

namespace Zolva {
namespace AppEngine {

class CSkinModelFactory;

// The registry entry of one action type: the ACTION elements whose "type" is its name go to it in both passes of
// the model factory. The pre-parse step makes an action only to let it look up its ids through the pre-parse view
// (so that they become required) and deletes it at once; the parse step makes the model action of a required id
// and queues its link step. Owns the factory when told so; the model factory is not owned.
class CCustomActionParser
{
public:
    CCustomActionParser(const char* typeName, const ICustomActionFactory* factory, bool owned,
                        CSkinModelFactory& modelFactory);
    CCustomActionParser(const CCustomActionParser&) = delete;
    CCustomActionParser& operator=(const CCustomActionParser&) = delete;
    // Deletes an owned factory.
    ~CCustomActionParser() {}

    const char* GetTypeName() const { return m_TypeName.GetString(); }
    const ICustomActionFactory* GetFactory() const { return m_Factory.Get(); }

    // Pass 1: false when the factory makes no action of the attributes; otherwise true, whatever the lookups found,
    // and silently (the action has no log meanwhile). The element's "id" is not examined.
    bool PreParseElement(const Containers::IConstNamedAttributes& attributes);
    // Pass 2: false when the factory makes no action (nothing reported) or the id is absent or empty ("Cannot
    // create action of type <type>: id field is empty."); true, with nothing made, for an id the model does not
    // require; otherwise the wrapped action is registered (enabled, name and comment read) and its link step
    // queued, and the registration's result answered.
    bool ParseElement(const Containers::IConstNamedAttributes& attributes);

private:
    Core::CCharString m_TypeName;
    Core::TOwnership<const ICustomActionFactory> m_Factory;
    CSkinModelFactory* m_pModelFactory;
};

} // namespace AppEngine
} // namespace Zolva
