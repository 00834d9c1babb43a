/*
 * Keeps the running totals of one parse and turns the first limit passed into a stop. The Count,
 * Enter and Charge methods add first and then compare, and on excess call Stop, which puts the
 * position from Where before the reason and logs it past the message cap. BeginParse must come
 * before each further parse, since a stop and a failure otherwise persist.
 */
#include "Zolva/SkinEngine/Parser/CSkinParseSession.h"

#include "Zolva/Core/Core/IMessageLog.h"

#include <xercesc/sax/Locator.hpp>

#include <stdio.h>
#include <strings.h>

namespace Zolva {
namespace AppEngine {

using Zolva::Core::CCharString;
using Zolva::Core::IMessageLog;

// The log is not owned and must outlive the session. The fallback is a member of this object, so a
// copied pointer would refer to the wrong session.
CSkinParseSession::CSkinParseSession(IMessageLog* log)
    : m_pLog(log ? log : &m_DiscardingLog)
    , m_Success(true)
    , m_Stopped(false)
    , m_MaxElements(kMaxElements)
    , m_MaxSubstitutedTotal(kMaxSubstitutedTotal)
    , m_ElementCount(0)
    , m_FileReads(0)
    , m_Nesting(0)
    , m_SubstitutedTotal(0)
    , m_MessageCount(0)
    , m_pLocator(nullptr)
{
}

void CSkinParseSession::LowerLimits(int maxElements, long long maxSubstitutedTotal)
{
    // Each call starts from the constants, so a later call can raise a limit again: 500 gives 500
    // elements, while 0 or 300000 gives 250000.
    m_MaxElements = maxElements > 0 && maxElements < kMaxElements ? maxElements : kMaxElements;
    m_MaxSubstitutedTotal = maxSubstitutedTotal > 0 && maxSubstitutedTotal < kMaxSubstitutedTotal
                                ? maxSubstitutedTotal
                                : kMaxSubstitutedTotal;
}

void CSkinParseSession::BeginParse()
{
    // The lowered limits, the locator and both paths are left as they are.
    m_ElementCount = 0;
    m_FileReads = 0;
    m_Nesting = 0;
    m_SubstitutedTotal = 0;
    m_MessageCount = 0;
    m_Stopped = false;
    m_Success = true;
}

void CSkinParseSession::Stop(const char* reason)
{
    m_Success = false;
    // Later reasons are dropped, so the log names the limit that was passed first.
    if (m_Stopped)
        return;
    m_Stopped = true;
    CCharString message(Where());
    message.Append(": ");
    message.Append(reason);
    Log(IMessageLog::kError, message, true);
}

bool CSkinParseSession::CountElement()
{
    if (++m_ElementCount <= m_MaxElements)
        return true;
    char reason[120];
    snprintf(reason, sizeof(reason),
             "more than %d elements read, replayed or defined in one parse; the parse stops", m_MaxElements);
    Stop(reason);
    return false;
}

bool CSkinParseSession::CountFileRead()
{
    // Counted where the INCLUDE stands, so that the message names the including file.
    if (++m_FileReads <= kMaxFileReads)
        return true;
    // The number is written out in the text and must change together with kMaxFileReads.
    Stop("more than 4096 files read in one parse; the parse stops");
    return false;
}

bool CSkinParseSession::EnterElement()
{
    // The level is counted even when refused, so the nesting then stands at 1025 until it is
    // lowered or set.
    if (++m_Nesting <= kMaxNesting)
        return true;
    Stop("elements nested more than 1024 deep; the parse stops");
    return false;
}

bool CSkinParseSession::ChargeText(long long bytes)
{
    // A total exactly at the limit still passes.
    m_SubstitutedTotal += bytes;
    if (m_SubstitutedTotal <= m_MaxSubstitutedTotal)
        return true;
    char reason[120];
    snprintf(reason, sizeof(reason),
             "more than %lld bytes of text made by substitutions and replays in one parse; the parse stops",
             m_MaxSubstitutedTotal);
    Stop(reason);
    return false;
}

void CSkinParseSession::Log(int type, const char* text, bool always)
{
    // Messages 1 to 1000 pass; number 1001 is replaced by the warning.
    if (!always && m_MessageCount >= kMaxMessages)
    {
        if (m_MessageCount == kMaxMessages)
            m_pLog->AddMessage(IMessageLog::kWarning,
                               "More than 1000 messages in this parse: the further ones are left out", 0);
        // The count moves once to 1001 and stays there, which keeps the warning from repeating.
        if (m_MessageCount <= kMaxMessages)
            ++m_MessageCount;
        return;
    }
    // Limit errors do not use up the budget of ordinary messages.
    if (!always)
        ++m_MessageCount;
    m_pLog->AddMessage(type, text, 0);
}

long long CSkinParseSession::GetLineNumber() const
{
    return m_pLocator ? static_cast<long long>(m_pLocator->getLineNumber()) : 0LL;
}

CCharString CSkinParseSession::Where() const
{
    CCharString where(RelativeCurrentFile());
    if (!where.IsEmpty())
        where.Append(", ");
    char line[40];
    snprintf(line, sizeof(line), "line %lld", GetLineNumber());
    where.Append(line);
    return where;
}

const char* CSkinParseSession::RelativeCurrentFile() const
{
    // The result points into the current file's text, so it must not be kept across a change of
    // that string.
    const char* file = m_CurrentFile.GetString();
    const size_t rootLength = static_cast<size_t>(m_RootFolder.GetLength());
    if (rootLength > 0 && strncasecmp(file, m_RootFolder.GetString(), rootLength) == 0)
        file += rootLength;
    return file;
}

} // namespace AppEngine
} // namespace Zolva
