#pragma once

// A registered action type for the model factory's tests: its actions look up the ';' list of ids in "targets"
// and record what happens to them; and a URL opener that records what it is asked to open.

#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/SkinEngine/Actions/IAppModelConnect.h"
#include "Zolva/SkinEngine/Actions/ICustomAction.h"
#include "Zolva/SkinEngine/Actions/ICustomActionFactory.h"
#include "Zolva/SkinEngine/Actions/UrlOpener.h"

#include <string>
#include <vector>

namespace CustomActionTest {

// What the actions of one fake factory went through, in order ("connect a,b -> 1", "execute", "disconnect",
// "destroyed").
struct SActionJournal
{
    std::vector<std::string> events;
    // The log each Connect found set (null entries included).
    std::vector<Zolva::Core::IMessageLog*> connectLogs;
    int factoriesDestroyed = 0;
};

class CFakeAction : public Zolva::AppEngine::ICustomAction
{
public:
    CFakeAction(SActionJournal& journal, std::string targets) : m_pJournal(&journal), m_Targets(std::move(targets)) {}
    ~CFakeAction() override { m_pJournal->events.push_back("destroyed"); }

    Zolva::Core::IMessageLog* SetMessageLog(Zolva::Core::IMessageLog* log) override
    {
        Zolva::Core::IMessageLog* previous = m_pLog;
        m_pLog = log;
        return previous;
    }
    bool Connect(Zolva::AppEngine::IAppModelConnect& model) override
    {
        m_pJournal->connectLogs.push_back(m_pLog);
        bool all = true;
        std::string found;
        size_t start = 0;
        while (!m_Targets.empty() && start <= m_Targets.size())
        {
            size_t end = m_Targets.find(';', start);
            if (end == std::string::npos)
                end = m_Targets.size();
            const std::string id = m_Targets.substr(start, end - start);
            if (model.FindObject(id.c_str()))
                found += (found.empty() ? "" : ",") + id;
            else
            {
                all = false;
                if (m_pLog)
                    m_pLog->AddMessage(Zolva::Core::IMessageLog::kError, (id + ": not found").c_str(), 0);
            }
            start = end + 1;
        }
        m_Found = found;
        m_pJournal->events.push_back("connect " + found + (all ? " -> 1" : " -> 0"));
        return all;
    }
    void Disconnect() override
    {
        m_Found.clear();
        m_pJournal->events.push_back("disconnect");
    }
    void Execute() override { m_pJournal->events.push_back("execute " + m_Found); }

private:
    SActionJournal* m_pJournal;
    std::string m_Targets;
    std::string m_Found;
    Zolva::Core::IMessageLog* m_pLog = nullptr;
};

// Makes a CFakeAction of "targets", or none when the attribute "refuse" is present.
class CFakeActionFactory : public Zolva::AppEngine::ICustomActionFactory
{
public:
    explicit CFakeActionFactory(SActionJournal& journal, const char* tag = "") : m_pJournal(&journal), m_Tag(tag) {}
    ~CFakeActionFactory() override { ++m_pJournal->factoriesDestroyed; }

    Zolva::Core::IMessageLog* SetMessageLog(Zolva::Core::IMessageLog* log) override
    {
        Zolva::Core::IMessageLog* previous = m_pLog;
        m_pLog = log;
        return previous;
    }
    Zolva::AppEngine::ICustomAction* CreateAction(
        const Zolva::Containers::IConstNamedAttributes& attributes) const override
    {
        if (attributes.GetValue("refuse"))
            return nullptr;
        const char* targets = attributes.GetValue("targets");
        m_pJournal->events.push_back("create" + m_Tag);
        return new CFakeAction(*m_pJournal, targets ? targets : "");
    }
    Zolva::Core::IMessageLog* GetLog() const { return m_pLog; }

private:
    SActionJournal* m_pJournal;
    std::string m_Tag;
    Zolva::Core::IMessageLog* m_pLog = nullptr;
};

// The texts the installed recording opener was asked to open.
inline std::vector<std::string>& OpenedUrls()
{
    static std::vector<std::string> s_Opened;
    return s_Opened;
}

inline bool RecordUrlOpening(const char* path, const char* application)
{
    OpenedUrls().push_back(std::string(path ? path : "(null)") + (application ? std::string(" with ") + application : ""));
    return true;
}

// Installs the recording opener for its life, then puts the previous one back.
class CRecordingUrlOpener
{
public:
    CRecordingUrlOpener() : m_Previous(Zolva::AppEngine::RegisterUrlOpener(&RecordUrlOpening)) { OpenedUrls().clear(); }
    ~CRecordingUrlOpener() { Zolva::AppEngine::RegisterUrlOpener(m_Previous); }
    CRecordingUrlOpener(const CRecordingUrlOpener&) = delete;
    CRecordingUrlOpener& operator=(const CRecordingUrlOpener&) = delete;

    // The texts opened since the last call.
    std::vector<std::string> Take()
    {
        std::vector<std::string> opened;
        opened.swap(OpenedUrls());
        return opened;
    }

private:
    Zolva::AppEngine::UrlOpenerFunction m_Previous;
};

} // namespace CustomActionTest
