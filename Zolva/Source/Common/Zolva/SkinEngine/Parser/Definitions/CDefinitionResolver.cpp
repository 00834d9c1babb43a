/*
 * Tracks open DEFINE and UNDEFINE elements and guards the walk along chained definitions. The
 * caller keeps one SChain per element and passes each defined name through ChainStart or ChainEnd
 * before following it; a false result means the walk must stop.
 */
#include "Zolva/SkinEngine/Parser/Definitions/CDefinitionResolver.h"

#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/SkinEngine/Parser/CSkinParseSession.h"

namespace Zolva {
namespace AppEngine {

using Zolva::Core::CCharString;

CDefinitionResolver::CDefinitionResolver(CSkinParseSession& session)
    : m_Session(session), m_Definitions(session.GetLog()), m_InDefine(false), m_InUndefine(false)
{
}

bool CDefinitionResolver::OnDefine(const Zolva::Containers::IConstNamedAttributes&)
{
    m_InDefine = true;
    return true;
}

bool CDefinitionResolver::OnDefineEnd()
{
    m_InDefine = false;
    return true;
}

bool CDefinitionResolver::OnUndefine(const Zolva::Containers::IConstNamedAttributes&)
{
    m_InUndefine = true;
    return true;
}

bool CDefinitionResolver::OnUndefineEnd()
{
    m_InUndefine = false;
    return true;
}

bool CDefinitionResolver::ChainStart(SChain& chain, const char* name)
{
    // Kept apart because the set has no order and messages must name the element the chain began
    // with.
    if (chain.m_Names.empty())
        chain.m_First = name;
    // If A is based on B and B on A, the names A and B pass and the second A is a loop. Without a
    // loop, 256 names pass and the 257th is refused.
    const bool loop = chain.m_Names.count(name) != 0;
    if (loop || static_cast<int>(chain.m_Names.size()) >= kMaxDefinitionDepth)
    {
        CCharString message(chain.m_First);
        if (loop)
        {
            message.Append(": its definition leads back to '");
            message.Append(name);
            message.Append("' (a definition loop); the element is ignored");
        }
        else
        {
            // The number in the text repeats kMaxDefinitionDepth; change both together.
            message.Append(": definitions chained more than 256 deep; the element is ignored");
        }
        m_Session.Log(Zolva::Core::IMessageLog::kError, message);
        return false;
    }
    chain.m_Names.insert(name);
    return true;
}

bool CDefinitionResolver::ChainEnd(SChain& chain, const char* name)
{
    // Applies the same limits as ChainStart, so an end is refused at the same link as its start.
    if (chain.m_Names.count(name) != 0 || static_cast<int>(chain.m_Names.size()) >= kMaxDefinitionDepth)
        return false;
    chain.m_Names.insert(name);
    return true;
}

} // namespace AppEngine
} // namespace Zolva
