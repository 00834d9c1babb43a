/*
 * Keeps the running totals that decide whether another script file, include or text may go on to
 * the compiler. Section and function texts both pass through Admit, which charges the length
 * against the byte total first and then hands the text to CASScriptTextCheck with the limits held
 * here. Reset starts a load and EndLoad stops function texts from counting, while section texts
 * count at any time. A refusal over bytes fills the total, so that later counted texts of one byte
 * or more are refused as well.
 */
#include "Zolva/Scripting/AngelScriptEngine/CASScriptTextBudget.h"

#include "Zolva/Core/Core/IMessageLog.h"

namespace Zolva {
namespace AngelScriptEngine {

namespace {

void LogError(Core::IMessageLog* log, const std::string& text)
{
    // Without a log a refusal is silent, and the caller learns of it only from the result.
    if (log)
        log->AddMessage(Core::IMessageLog::kError, ("Error: " + text).c_str(), 0);
}

// A null or empty includer gives an empty text, so a message about a file added by the loader ends
// without the " in ..." part.
std::string Including(const char* includedFrom)
{
    return includedFrom && includedFrom[0] ? std::string(" in ") + includedFrom : std::string();
}

} // namespace

CASScriptTextBudget::CASScriptTextBudget()
    : m_MaxTotalBytes(kMaxTotalBytes),
      m_MaxFiles(kMaxFiles),
      m_TotalBytes(0),
      m_Files(0),
      m_IncludeNesting(0),
      m_Loading(true)
{
}

// The limits are left alone, so those set by LowerLimits hold for later loads. The sections must
// be forgotten, as one still known would not be compiled into the new module.
void CASScriptTextBudget::Reset()
{
    m_TotalBytes = 0;
    m_Files = 0;
    m_IncludeNesting = 0;
    m_Loading = true;
    m_Sections.clear();
}

void CASScriptTextBudget::LowerLimits(size_t maxTotalBytes, int maxFiles,
                                      const CASScriptTextCheck::SLimits& checkLimits)
{
    // Each call starts from the defaults, not from the values of the call before. With kMaxFiles
    // at 4096, a maxFiles of 10 gives 10, while 0 and 5000 both give 4096.
    m_MaxTotalBytes = maxTotalBytes > 0 && maxTotalBytes < kMaxTotalBytes ? maxTotalBytes : kMaxTotalBytes;
    m_MaxFiles = maxFiles > 0 && maxFiles < kMaxFiles ? maxFiles : kMaxFiles;
    const CASScriptTextCheck::SLimits defaults;
    m_CheckLimits.nestingUnits = checkLimits.nestingUnits > 0 && checkLimits.nestingUnits < defaults.nestingUnits
                                     ? checkLimits.nestingUnits
                                     : defaults.nestingUnits;
    m_CheckLimits.templateNesting =
        checkLimits.templateNesting > 0 && checkLimits.templateNesting < defaults.templateNesting
            ? checkLimits.templateNesting
            : defaults.templateNesting;
    m_CheckLimits.anonymousFunctionNesting = checkLimits.anonymousFunctionNesting > 0 &&
                                                     checkLimits.anonymousFunctionNesting <
                                                         defaults.anonymousFunctionNesting
                                                 ? checkLimits.anonymousFunctionNesting
                                                 : defaults.anonymousFunctionNesting;
}

bool CASScriptTextBudget::CountFile(const char* path, const char* includedFrom, Core::IMessageLog* log)
{
    // Tested before the increment, so exactly m_MaxFiles files pass and a refused file is not
    // counted.
    if (m_Files >= m_MaxFiles)
    {
        LogError(log, "Script file '" + std::string(path ? path : "") + "' not read: one skin or model reads at most " +
                          std::to_string(m_MaxFiles) + " script files" + Including(includedFrom));
        return false;
    }
    ++m_Files;
    return true;
}

bool CASScriptTextBudget::EnterInclude(const char* path, const char* includedFrom, Core::IMessageLog* log)
{
    // Counts the includes open now, not those made so far: 64 may be open at once and the 65th is
    // refused. The counter rises only on success, so a LeaveInclude after a refusal would leave it
    // one too low.
    if (m_IncludeNesting >= kMaxIncludeNesting)
    {
        LogError(log, "Script file '" + std::string(path ? path : "") + "' not included: includes nest at most " +
                          std::to_string(kMaxIncludeNesting) + " deep" + Including(includedFrom));
        return false;
    }
    ++m_IncludeNesting;
    return true;
}

std::string CASScriptTextBudget::TotalText() const
{
    return "the scripts of one skin or model compile at most " + std::to_string(m_MaxTotalBytes) +
           " bytes together, and " + std::to_string(m_TotalBytes) + " are used";
}

void CASScriptTextBudget::RefuseFile(const char* path, const char* includedFrom, Core::IMessageLog* log)
{
    // Logged before the total is filled, because TotalText reports m_TotalBytes and should name
    // the bytes really used.
    LogError(log, "Script file '" + std::string(path ? path : "") + "' not read: " + TotalText() +
                      Including(includedFrom));
    m_TotalBytes = m_MaxTotalBytes;
}

bool CASScriptTextBudget::AdmitSection(const AngelScript::asIScriptEngine& engine, const std::string& section,
                                       const char* text, size_t length, Core::IMessageLog* log)
{
    if (!Admit(engine, section.c_str(), text, length, true, log))
        return false;
    // Reached only by a text that passed, so a refused section does not become known.
    m_Sections.insert(section);
    return true;
}

bool CASScriptTextBudget::AdmitFunction(const AngelScript::asIScriptEngine& engine, const char* section,
                                        const char* text, size_t length, Core::IMessageLog* log)
{
    return Admit(engine, section, text, length, m_Loading, log);
}

bool CASScriptTextBudget::Admit(const AngelScript::asIScriptEngine& engine, const char* section, const char* text,
                                size_t length, bool count, Core::IMessageLog* log)
{
    // Counted before it is checked: a text past the total is refused without going through it.
    if (count)
    {
        // Written as a subtraction because m_TotalBytes + length could wrap for a huge length; it
        // relies on the used bytes not exceeding the maximum. With 131072 allowed and 131000 used,
        // 72 bytes pass and 73 are refused.
        if (length > m_MaxTotalBytes - m_TotalBytes)
        {
            LogError(log, std::string(section) + ": script text of " + std::to_string(length) +
                              " bytes refused: " + TotalText());
            // Nothing more is compiled in this load.
            m_TotalBytes = m_MaxTotalBytes;
            return false;
        }
        // Not given back when the check below refuses the text, so failing texts use up the load's
        // budget too.
        m_TotalBytes += length;
    }
    int line = 0;
    std::string reason;
    if (CASScriptTextCheck::Check(engine, text, length, line, reason, m_CheckLimits))
        return true;
    LogError(log, std::string(section) + ": line " + std::to_string(line) + ": " + reason);
    return false;
}

} // namespace AngelScriptEngine
} // namespace Zolva
