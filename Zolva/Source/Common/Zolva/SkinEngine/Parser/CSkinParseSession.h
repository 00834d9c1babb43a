#pragma once

#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/SkinEngine/Parser/CDiscardingMessageLog.h"

#include <xercesc/util/XercesDefs.hpp>

#include <cstddef>

XERCES_CPP_NAMESPACE_BEGIN
class Locator;
XERCES_CPP_NAMESPACE_END

namespace Zolva {
namespace AppEngine {

// One parse of the skin parser as its pieces share it: where it is reading (root folder, current file, the
// reader's line), whether it has succeeded so far, what it has used of its limits, and its messages. Passing a
// limit logs one Error "<file>, line <n>: <reason>" and stops the parse: IsStopped answers true, and the parse
// fails, until the next BeginParse. The parse logs at most kMaxMessages messages of its own, then one Warning that
// the rest is left out; the limits' own Errors are always logged. Owned by the parser and used on its thread only.
class CSkinParseSession
{
public:
    static const size_t kMaxFileSize = static_cast<size_t>(64) << 20;
    static const int kMaxFileReads = 4096;
    static const int kMaxNesting = 1024;
    static const int kMaxElements = 250000;
    static const long long kMaxSubstitutedTotal = 256LL << 20;
    static const int kMaxMessages = 1000;

    // A null log is replaced by one that discards every message.
    explicit CSkinParseSession(Zolva::Core::IMessageLog* log);
    CSkinParseSession(const CSkinParseSession&) = delete;
    CSkinParseSession& operator=(const CSkinParseSession&) = delete;

    Zolva::Core::IMessageLog* GetLog() const { return m_pLog; }
    // Lowers the element budget and the total of substituted text of the parses that follow; a value not below
    // the default, or not above 0, keeps the default.
    void LowerLimits(int maxElements, long long maxSubstitutedTotal);
    // The start of a parse: nothing used, not stopped, succeeded so far.
    void BeginParse();

    bool Succeeded() const { return m_Success; }
    void Fail() { m_Success = false; }
    // Folds an element's result into the parse's success and answers it.
    bool Fold(bool result)
    {
        m_Success = m_Success && result;
        return result;
    }
    bool IsStopped() const { return m_Stopped; }
    // Stops the parse with the Error "<file>, line <n>: <reason>", once; the parse fails.
    void Stop(const char* reason);

    // Each counts one use; false, with the parse stopped, when that passes its limit.
    bool CountElement();
    bool CountFileRead();
    bool EnterElement();
    void LeaveElement()
    {
        if (m_Nesting > 0)
            --m_Nesting;
    }
    int GetNesting() const { return m_Nesting; }
    // The element starts counted since the parse began (one past the bound when it stopped the parse).
    int GetElementCount() const { return m_ElementCount; }
    void SetNesting(int nesting) { m_Nesting = nesting; }
    // Adds bytes to the texts made by substitution or replay.
    bool ChargeText(long long bytes);

    // Logs a message of this parse unless kMaxMessages were logged already; `always` for the limits' messages.
    void Log(int type, const char* text, bool always = false);

    Zolva::Core::CCharString& RootFolder() { return m_RootFolder; }
    const Zolva::Core::CCharString& RootFolder() const { return m_RootFolder; }
    Zolva::Core::CCharString& CurrentFile() { return m_CurrentFile; }
    const Zolva::Core::CCharString& CurrentFile() const { return m_CurrentFile; }
    const xercesc::Locator* GetLocator() const { return m_pLocator; }
    void SetLocator(const xercesc::Locator* locator) { m_pLocator = locator; }
    // The reader's current line; 0 outside a reading.
    long long GetLineNumber() const;
    // "<file>, line <n>" of the reading (the file relative to the root folder), or "line <n>" for a buffer.
    Zolva::Core::CCharString Where() const;
    // The current file relative to the root folder when it lies inside it (compared without regard to case).
    const char* RelativeCurrentFile() const;

private:
    CDiscardingMessageLog m_DiscardingLog;
    Zolva::Core::IMessageLog* m_pLog;
    bool m_Success;
    bool m_Stopped;
    int m_MaxElements;
    long long m_MaxSubstitutedTotal;
    int m_ElementCount;
    int m_FileReads;
    int m_Nesting;
    long long m_SubstitutedTotal;
    int m_MessageCount;
    const xercesc::Locator* m_pLocator;
    Zolva::Core::CCharString m_CurrentFile;
    Zolva::Core::CCharString m_RootFolder;
};

} // namespace AppEngine
} // namespace Zolva
