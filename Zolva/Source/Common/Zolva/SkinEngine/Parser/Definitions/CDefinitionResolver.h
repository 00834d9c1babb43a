#pragma once

#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/SkinEngine/Parser/Definitions/CDefineParser.h"

#include <string>
#include <unordered_set>

namespace Zolva {
namespace AppEngine {

class CSkinParseSession;

// The definitions side of the skin parser's dispatch: the element definitions of one parse, whether a DEFINE or an
// UNDEFINE element is open, and the chain of defined names resolved for one element, so that a chain that comes
// back to itself or grows past kMaxDefinitionDepth is stopped without rescanning it. Owned by the parser; messages
// go to the parse's session.
class CDefinitionResolver
{
public:
    static const int kMaxDefinitionDepth = 256;

    // The defined names resolved so far for one element: its first name and all of them.
    struct SChain
    {
        Zolva::Core::CCharString m_First;
        std::unordered_set<std::string> m_Names;
    };

    explicit CDefinitionResolver(CSkinParseSession& session);
    CDefinitionResolver(const CDefinitionResolver&) = delete;
    CDefinitionResolver& operator=(const CDefinitionResolver&) = delete;

    CDefineParser& GetDefinitions() { return m_Definitions; }
    bool InDefine() const { return m_InDefine; }
    bool InUndefine() const { return m_InUndefine; }
    // Neither DEFINE nor UNDEFINE open.
    void CloseElements()
    {
        m_InDefine = false;
        m_InUndefine = false;
    }

    // The preprocessor elements DEFINE and UNDEFINE: they only open and close their state.
    bool OnDefine(const Zolva::Containers::IConstNamedAttributes& attributes);
    bool OnDefineEnd();
    bool OnUndefine(const Zolva::Containers::IConstNamedAttributes& attributes);
    bool OnUndefineEnd();

    // For the start of a defined name: adds it to the chain (which it starts when empty). False, with the Error
    // naming the chain's first name, when the chain comes back to the name or is kMaxDefinitionDepth long.
    bool ChainStart(SChain& chain, const char* name);
    // The same for the element's end, without a message.
    bool ChainEnd(SChain& chain, const char* name);

private:
    CSkinParseSession& m_Session;
    CDefineParser m_Definitions;
    bool m_InDefine;
    bool m_InUndefine;
};

} // namespace AppEngine
} // namespace Zolva
