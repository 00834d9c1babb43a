#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"

#include <map>
#include <memory>

namespace Zolva {
namespace Containers {
class IConstNamedAttributes;
}
namespace Core {
class IMessageLog;
}
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

class CModelElementContext;

// The elements that organise a model description, in both passes: PERSISTENT_PARAMS and PERSISTENT_OBJECTS (the
// persistent ids), EXPOSED_OBJECTS (the exposed ids), GROUP (an objects group whose members are deferred
// connections) and SCRIPT (a script file handed to the model's script engine, read only inside the parsed file's
// folder or the factory's script folders). Keeps how often each script file was preprocessed since the last
// reset. Works over the factory's shared context, which outlives it.
class CGroupElementsParser
{
public:
    explicit CGroupElementsParser(CModelElementContext& context) : m_Context(context) {}
    CGroupElementsParser(const CGroupElementsParser&) = delete;
    CGroupElementsParser& operator=(const CGroupElementsParser&) = delete;

    // The parse pass.
    bool ParsePersistentElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseExposedObjectsElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseGroupElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseScriptElement(const Containers::IConstNamedAttributes& attributes);

    // The pre-parse pass: "object_ids" and "param_ids" of the id lists; a group's members and its id when marked;
    // "requires" of SCRIPT.
    bool PreParseObjectLists(const Containers::IConstNamedAttributes& attributes);
    bool PreParseGroup(const Containers::IConstNamedAttributes& attributes);
    bool PreParseRequires(const Containers::IConstNamedAttributes& attributes);

    // See CSkinModelFactory.
    static bool ReadScriptFile(const char* path, std::unique_ptr<char[]>& buffer, Core::IMessageLog* log);
    bool IsScriptFileAllowed(const char* path, Core::CCharString& canonical) const;
    // Forgets the script instance counts.
    void ForgetScriptInstances();

private:
    CModelElementContext& m_Context;
    // How often each script file was loaded with "preprocess" since the last reset.
    std::map<Core::CCharString, int> m_ScriptInstanceCounts;
};

} // namespace AppEngine
} // namespace Zolva
