#pragma once

#include "Zolva/Scripting/AngelScriptEngine/CASScriptTextCheck.h"

#include <cstddef>
#include <set>
#include <string>

namespace AngelScript {
class asIScriptEngine;
}

namespace Zolva {
namespace Core {
class IMessageLog;
}

namespace AngelScriptEngine {

// What one load of a skin or model may hand to the script compiler: the texts of its script files (with what they
// include), its script texts and the texts compiled as functions (commands, and what exec, eval, compile and
// compileEval hand in) until EndLoad, at most kMaxTotalBytes together, which the compiler turns into code within
// a second and 50 MB in an optimised build, whatever their shape (the costliest per byte: expressions nested as
// deep as the check allows, one after another); at most kMaxFiles script files read and includes nested at most
// kMaxIncludeNesting deep, as the skin parser reads its own files. Every text is also checked (CASScriptTextCheck)
// before it is compiled. Texts compiled after EndLoad do not count: they are bounded one by one (exec's at 64 KiB)
// and by the time of the run that hands them in.
//
// A refusal is one Error in the log given ("Error: <section>: line <n>: <reason>" for a text that fails the check),
// and the text is not compiled. Owned by one engine and used on its thread only.
class CASScriptTextBudget
{
public:
    static const size_t kMaxTotalBytes = static_cast<size_t>(128) << 10;
    static const int kMaxFiles = 4096;
    static const int kMaxIncludeNesting = 64;

    CASScriptTextBudget();

    // A new load (a new module): nothing counted, no section known, texts count until EndLoad.
    void Reset();
    void EndLoad() { m_Loading = false; }
    // Lowers the bounds of the loads that follow (tests); a value not below the default, or not above 0, keeps
    // the default.
    void LowerLimits(size_t maxTotalBytes, int maxFiles, const CASScriptTextCheck::SLimits& checkLimits);

    // True when the section was admitted before (its text is not compiled again).
    bool IsKnownSection(const std::string& section) const { return m_Sections.count(section) != 0; }
    // Counts one script file about to be read; false past kMaxFiles. includedFrom names the includer (null for a
    // file added by the loader).
    bool CountFile(const char* path, const char* includedFrom, Core::IMessageLog* log);
    // An include about to be read, and its end; EnterInclude is false past kMaxIncludeNesting (nothing to leave).
    bool EnterInclude(const char* path, const char* includedFrom, Core::IMessageLog* log);
    void LeaveInclude() { --m_IncludeNesting; }
    // A section's text about to go to the builder: checked and counted; false (logged) when it is refused. The
    // section is then known.
    bool AdmitSection(const AngelScript::asIScriptEngine& engine, const std::string& section, const char* text,
                      size_t length, Core::IMessageLog* log);
    // A text about to be compiled as a function (section "_LocalScript_"): checked, and counted until EndLoad.
    bool AdmitFunction(const AngelScript::asIScriptEngine& engine, const char* section, const char* text,
                       size_t length, Core::IMessageLog* log);

    size_t GetTotalBytes() const { return m_TotalBytes; }
    // What the load may still compile: the largest script file worth reading.
    size_t GetRemainingBytes() const { return m_MaxTotalBytes - m_TotalBytes; }
    // The refusal of a script file larger than GetRemainingBytes, which is then not read; nothing more is
    // compiled in this load.
    void RefuseFile(const char* path, const char* includedFrom, Core::IMessageLog* log);

private:
    std::string TotalText() const;
    bool Admit(const AngelScript::asIScriptEngine& engine, const char* section, const char* text, size_t length,
               bool count, Core::IMessageLog* log);

    size_t m_MaxTotalBytes;
    int m_MaxFiles;
    CASScriptTextCheck::SLimits m_CheckLimits;
    size_t m_TotalBytes;
    int m_Files;
    int m_IncludeNesting;
    bool m_Loading;
    std::set<std::string> m_Sections;
};

} // namespace AngelScriptEngine
} // namespace Zolva
