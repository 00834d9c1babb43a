#pragma once

// Menus under test: a named action that logs its runs, a menu that logs its OnItemSelected, and scripted menu
// answers.

#include "Zolva/DataModel/Objects/Actions/CAction.h"
#include "Zolva/GUI/Menus/CMenu.h"

#include "Support/TestCommands.h"

#include <CocoaStandIn/Modal.h>

#include <string>
#include <vector>

namespace MenuTest {

// An action named after its log entry; each run appends the name to the log. Counts its deletions.
class CLoggedAction : public Zolva::DataModel::Objects::CAction
{
public:
    CLoggedAction(const std::string& name, std::vector<std::string>& log, int* deletions = nullptr)
        : m_Command([name, &log] { log.push_back(name); }), m_pDeletions(deletions)
    {
        SetCommand(&m_Command, false);
        GetInfo().SetName(name.c_str());
    }
    ~CLoggedAction() override
    {
        SetCommand(nullptr, false);
        if (m_pDeletions)
            ++*m_pDeletions;
    }

private:
    ZolvaTest::CFunctionCommand m_Command;
    int* m_pDeletions;
};

// A titled menu that logs "<title>.OnItemSelected <index>" before doing the usual.
class CLoggedMenu : public Zolva::GUI::CMenu
{
public:
    CLoggedMenu(const char* title, std::vector<std::string>& log, int* deletions = nullptr)
        : CMenu(title), m_Log(log), m_pDeletions(deletions)
    {
    }
    ~CLoggedMenu() override
    {
        if (m_pDeletions)
            ++*m_pDeletions;
    }
    void OnItemSelected(int index) override
    {
        m_Log.push_back(std::string(GetTitle()) + ".OnItemSelected " + std::to_string(index));
        CMenu::OnItemSelected(index);
    }

private:
    std::vector<std::string>& m_Log;
    int* m_pDeletions;
};

inline void QueueChoice(std::vector<long> path)
{
    CocoaStandInQueueMenuChoice(path.data(), path.size());
}

} // namespace MenuTest
