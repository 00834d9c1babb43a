/*
 * Collects script sections and short command scripts, builds them together and controls how long
 * the proxies of a model's objects stay valid. The order is Initialize, then sections and
 * commands, then Build; Disconnect takes this down again and also runs at the start of Initialize
 * and in the destructor. Commands are handed out before they have a script, and Build later
 * compiles the stored text and attaches the result. Nested collection changes are counted, so that
 * the bound model is refreshed when the count returns to zero.
 */
#include "Zolva/Scripting/AppEngineAngelScript/CASAppScriptEngine.h"

#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Scripting/AngelScriptEngine/CASCommand.h"
#include "Zolva/Scripting/AngelScriptEngine/IASScript.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASProxyPool.h"
#include "Zolva/Scripting/AppEngineAngelScript/ProxyRegistration.h"

#include <cstring>
#include <string>

namespace Zolva {
namespace AppEngineAngelScript {

namespace {

// The characters that make a word; "this" next to one of them is part of a longer word.
bool IsScriptWordCharacter(char c)
{
    // strchr also finds the terminating zero of its list, so without the first test '\0' would
    // count as a word character.
    return c != '\0' && std::strchr("qwertyuiopasdfghjklzxcvbnmQWERTYUIOPASDFGHJKLZXCVBNM_1234567890", c) != nullptr;
}

} // namespace

CASAppScriptEngine::CASAppScriptEngine(Core::IMessageLog* log)
    : m_ClassCounter(0),
      m_RootPool(nullptr),
      m_RootSize(0),
      m_BoundDictionary(nullptr),
      m_BeginChange(this, &CASAppScriptEngine::BeginChange),
      m_EndChange(this, &CASAppScriptEngine::EndChange),
      m_PendingChanges(0),
      m_ModuleBuilt(false),
      m_RunLog(kRunLogCapacity)
{
    m_Engine.SetMessageLog(log);
}

CASAppScriptEngine::~CASAppScriptEngine()
{
    // This must come before the deletion below, because Disconnect still calls SetScript on every
    // command.
    Disconnect();
    for (SScriptSnippet& snippet : m_Snippets)
        delete snippet.command;
    m_Snippets.clear();
}

bool CASAppScriptEngine::Initialize()
{
    Disconnect();
    // The scripts of a skin or a model share one allowance of time at load and a share of their thread after it.
    m_Engine.GetAccount().SetShareWatched(true);
    if (!m_Engine.Initialize(nullptr))
        return false;
    AngelScript::asIScriptEngine* engine = m_Engine.GetScriptEngine();
    // Each call stands to the left of &&, so the remaining types are registered even after one has
    // failed. A false result leaves the script engine initialised until the next Disconnect.
    bool result = RegisterObjectProxyType(engine, nullptr);
    result = RegisterEventProxyType(engine, nullptr) && result;
    result = RegisterConstParamProxyType(engine, nullptr) && result;
    result = RegisterParamProxyType(engine, nullptr) && result;
    result = RegisterConstCurveProxyType(engine, nullptr) && result;
    result = RegisterCurveProxyType(engine, nullptr) && result;
    result = RegisterConstSurfaceProxyType(engine, nullptr) && result;
    result = RegisterSurfaceProxyType(engine, nullptr) && result;
    result = RegisterConstStringProxyType(engine, nullptr) && result;
    result = RegisterStringProxyType(engine, nullptr) && result;
    result = RegisterActionProxyType(engine, nullptr) && result;
    return result;
}

void CASAppScriptEngine::Disconnect()
{
    // Commands let go of their scripts and the proxies are invalidated while the script engine
    // still exists; its Shutdown comes last. The built marks stay set, so a later Build does not
    // compile these commands again.
    for (SScriptSnippet& snippet : m_Snippets)
        snippet.command->SetScript(nullptr, false);
    ReleaseRootPool(false);
    m_BoundDictionary = nullptr;
    m_ItemPoolSizes.clear();
    m_RootMemberTypes.clear();
    m_Declared.clear();
    m_ModuleBuilt = false;
    m_Engine.Shutdown();
}

void CASAppScriptEngine::ReleaseRootPool(bool keepStorage)
{
    if (m_RootPool)
    {
        CASProxyPool* pool = m_RootPool;
        // The member is cleared before InvalidateAll, so it never names a pool that is being
        // withdrawn.
        m_RootPool = nullptr;
        pool->InvalidateAll();
        if (keepStorage)
            m_RetiredPools.push_back(pool);
        else
            pool->Release();
    }
    m_RootSize = 0;
    if (!keepStorage)
    {
        // The list is emptied before the first Release, so nothing reached from a release can find
        // a pool that is about to go.
        std::vector<CASProxyPool*> retired;
        retired.swap(m_RetiredPools);
        for (CASProxyPool* pool : retired)
            pool->Release();
    }
}

// The search runs over the original code and never over the result, so a name that itself contains
// "this" is not replaced again. With the name eq, "this.gain = thisOld" becomes "eq.gain =
// thisOld": the match at 0 is followed by ".", the one at 12 by the word character "O".
std::string CASAppScriptEngine::ReplaceThis(const std::string& code, const std::string& thisName)
{
    static const char kThis[] = "this";
    const std::size_t length = sizeof(kThis) - 1;
    std::string result;
    result.reserve(code.size());
    std::size_t copied = 0;
    std::size_t position = code.find(kThis);
    while (position != std::string::npos)
    {
        const bool wordBefore = position > 0 && IsScriptWordCharacter(code[position - 1]);
        const std::size_t end = position + length;
        const bool wordAfter = end < code.size() && IsScriptWordCharacter(code[end]);
        if (!wordBefore && !wordAfter)
        {
            result.append(code, copied, position - copied);
            result += thisName;
            copied = end;
        }
        // A rejected match leaves copied where it was, so its text goes out unchanged with the
        // next append.
        position = code.find(kThis, position + 1);
    }
    result.append(code, copied, std::string::npos);
    return result;
}

Core::ICommand* CASAppScriptEngine::CreateScriptCommand(const char* code, const char* thisName)
{
    // The commands report to the engine's run log: their scripts run later, from events that carry no log.
    auto* command = new AngelScriptEngine::CASCommand(nullptr, false, &m_RunLog);
    SScriptSnippet snippet;
    snippet.command = command;
    // Null code is treated as an empty text, which Build still compiles like any other.
    const std::string text = code ? code : "";
    if (thisName && *thisName)
    {
        snippet.thisName.Assign(thisName);
        snippet.code.Assign(ReplaceThis(text, thisName).c_str());
    }
    else
        snippet.code.Assign(text.c_str());
    // The vector holds a pointer to the command, so the address returned to the caller stays valid
    // when the vector grows.
    m_Snippets.push_back(snippet);
    return command;
}

void CASAppScriptEngine::ReportSectionAfterBuild(const char* name, Core::IMessageLog* log)
{
    if (!log)
        return;
    const std::string text = std::string("Script section '") + (name ? name : "") +
                             "' not added: the model's scripts are already built.";
    log->AddMessage(Core::IMessageLog::kError, text.c_str(), 0);
}

bool CASAppScriptEngine::AddScriptFile(const char* path, Core::IMessageLog* log)
{
    if (m_ModuleBuilt)
    {
        ReportSectionAfterBuild(path, log);
        return false;
    }
    return m_Engine.AddScriptFile(path, log);
}

bool CASAppScriptEngine::AddScriptText(const char* sectionName, const char* text, Core::IMessageLog* log)
{
    if (m_ModuleBuilt)
    {
        ReportSectionAfterBuild(sectionName, log);
        return false;
    }
    return m_Engine.AddScriptText(sectionName, text, log);
}

bool CASAppScriptEngine::EnableExtension(const char* name)
{
    return m_Engine.EnableExtension(name);
}

bool CASAppScriptEngine::Build(Core::IMessageLog* log)
{
    // Building the module again would discard what the built commands use.
    if (!m_ModuleBuilt)
    {
        // After a failure m_ModuleBuilt stays false and the snippets keep their code, so sections
        // can still be added and a later Build tries again.
        if (!m_Engine.BuildModule(log))
        {
            m_Engine.GetTextBudget().EndLoad();
            return false;
        }
        m_ModuleBuilt = true;
    }
    bool result = true;
    for (SScriptSnippet& snippet : m_Snippets)
    {
        // A command keeps the script of the build that compiled it.
        if (snippet.built)
            continue;
        AngelScriptEngine::IASScript* script = m_Engine.CompileScript(snippet.code.GetString(), log);
        // A failed compilation attaches null and still marks the snippet as built. Its text is
        // dropped just below, so it is not tried again, and the loop goes on with the others.
        snippet.command->SetScript(script, true);
        snippet.code.Assign("");
        snippet.thisName.Assign("");
        snippet.built = true;
        if (!script)
            result = false;
    }
    // The load's texts end here; what runs compile later is bounded text by text.
    m_Engine.GetTextBudget().EndLoad();
    return result;
}

void CASAppScriptEngine::BeginChange()
{
    ++m_PendingChanges;
}

void CASAppScriptEngine::EndChange()
{
    // The test keeps an end without a begin from making the count negative, which would upset the
    // pairing of later changes. Begin, begin, end, end counts 1, 2, 1, 0 and refreshes once, at
    // the last end.
    if (m_PendingChanges > 0)
        --m_PendingChanges;
    // Disconnect clears the dictionary, so a change that ends after it refreshes nothing.
    if (m_PendingChanges == 0 && m_BoundDictionary)
        RefreshScriptModel();
}

int CASAppScriptEngine::GetItemPoolSize(const std::string& path) const
{
    const auto found = m_ItemPoolSizes.find(path);
    return found == m_ItemPoolSizes.end() ? 0 : found->second;
}

} // namespace AppEngineAngelScript
} // namespace Zolva
