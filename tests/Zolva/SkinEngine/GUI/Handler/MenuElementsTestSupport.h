#pragma once

// Action buttons and menus built from real SKIN files by the control elements fixture: logged model actions,
// strings that log their captures and values, an open list that keeps the queued pop-up menus so that a test
// reads them and gives them their host when it chooses, and the text of a native menu.

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/DataModel/Objects/Actions/CAction.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureString.h"
#include "Zolva/GUI/Menus/IMenu.h"
#include "Zolva/SkinEngine/GUI/Handler/ControlElementsTestSupport.h"
#include "Zolva/SkinEngine/GUI/Handler/ISkinWidgetOpenList.h"
#include "Zolva/SkinEngine/GUI/Handler/Menus/CPopupMenuWidget.h"

#include "Support/TestCommands.h"

#include <AppKit/NSMenu.h>
#include <AppKit/NSMenuItem.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace SkinUITest {

// The widgets queued for opening, kept with their commands until Open runs and deletes them.
class CKeptOpenList : public Zolva::AppEngine::ISkinWidgetOpenList
{
public:
    ~CKeptOpenList() override { Clear(); }
    void AddOpenedWidget(Zolva::GUI::IChildCreate* widget, Zolva::Core::ICommand* command) override
    {
        m_Entries.emplace_back(widget, command);
    }
    void RemoveOpenedWidget(Zolva::GUI::IChildCreate*) override {}

    // The pop-up menus queued, in order.
    std::vector<Zolva::AppEngine::CPopupMenuWidget*> PopupMenus() const
    {
        std::vector<Zolva::AppEngine::CPopupMenuWidget*> menus;
        for (const auto& entry : m_Entries)
            if (auto* menu = dynamic_cast<Zolva::AppEngine::CPopupMenuWidget*>(entry.first))
                menus.push_back(menu);
        return menus;
    }
    // Runs the queued commands, as the window does once it exists, and forgets them.
    void Open()
    {
        for (const auto& entry : m_Entries)
            if (entry.second)
                entry.second->Execute();
        Clear();
    }
    void Clear()
    {
        for (const auto& entry : m_Entries)
            delete entry.second;
        m_Entries.clear();
    }

private:
    std::vector<std::pair<Zolva::GUI::IChildCreate*, Zolva::Core::ICommand*>> m_Entries;
};

class MenuElementsFixture : public ControlElementsFixture
{
protected:
    void SetUp() override
    {
        ControlElementsFixture::SetUp();
        m_Handler.SetWidgetOpenList(&m_OpenList);
    }
    void TearDown() override
    {
        m_OpenList.Clear();
        ControlElementsFixture::TearDown();
    }

    // A model action named by its display name whose runs are logged as "run <name>" (with "(skin captured)"
    // while the skin is in a gesture).
    Zolva::DataModel::Objects::CAction* AddAction(const char* id, const char* displayName)
    {
        const std::string name(displayName);
        auto* command = new ZolvaTest::CFunctionCommand([this, name] {
            m_MenuLog.push_back("run " + name + (m_Skin.IsCaptured() ? " (skin captured)" : ""));
        });
        auto* action = new Zolva::DataModel::Objects::CAction(command, true);
        action->GetInfo().SetName(displayName);
        EXPECT_TRUE(Model().AddAction(id, action, nullptr, true));
        return action;
    }
    // A model string whose captures and values are logged as "<id> begin", "<id> = <text>" and "<id> end".
    Zolva::DataModel::Objects::CCaptureString* AddString(const char* id)
    {
        auto* string = new Zolva::DataModel::Objects::CCaptureString();
        const std::string name(id);
        m_Listeners.emplace_back(
            new ZolvaTest::CFunctionCommand([this, name] { m_MenuLog.push_back(name + " begin"); }));
        string->GetBeginCaptureEvent().AddListener(*m_Listeners.back());
        m_Listeners.emplace_back(new ZolvaTest::CFunctionCommand([this, name, string] {
            m_MenuLog.push_back(name + " = " + string->GetValue() + (string->IsCaptured() ? "" : " (not captured)"));
        }));
        string->GetValueChangedEvent().AddListener(*m_Listeners.back());
        m_Listeners.emplace_back(new ZolvaTest::CFunctionCommand([this, name] { m_MenuLog.push_back(name + " end"); }));
        string->GetEndCaptureEvent().AddListener(*m_Listeners.back());
        m_Strings.emplace_back(string);
        EXPECT_TRUE(Model().AddString(id, string, nullptr, false));
        return string;
    }
    // Logs "<text>" at each notification of the event.
    void Listen(Zolva::Core::IEventProvider& event, const std::string& text)
    {
        m_Listeners.emplace_back(new ZolvaTest::CFunctionCommand([this, text] { m_MenuLog.push_back(text); }));
        event.AddListener(*m_Listeners.back());
    }
    // The log since the last call, joined with "|".
    std::string Log()
    {
        std::string joined;
        for (const std::string& entry : m_MenuLog)
            joined += (joined.empty() ? "" : "|") + entry;
        m_MenuLog.clear();
        return joined;
    }

    // The items of a native menu joined with "|": a title ("*" in front when checked), "-" for a separator, a
    // sub-menu's title followed by its items in parentheses.
    static std::string Entries(NSMenu* menu)
    {
        std::string entries;
        const NSInteger count = ObjCSend<NSInteger>(menu, "numberOfItems");
        for (NSInteger i = 0; i < count; ++i)
        {
            const id item = ObjCSend<id, NSInteger>(menu, "itemAtIndex:", i);
            entries += i ? "|" : "";
            if (ObjCSend<BOOL>(item, "isSeparatorItem"))
            {
                entries += "-";
                continue;
            }
            entries += std::string(ObjCSend<NSInteger>(item, "state") ? "*" : "") +
                       ObjCSend<const char*>(ObjCSend(item, "title"), "UTF8String");
            if (const id subMenu = ObjCSend(item, "submenu"))
                entries += "(" + Entries(reinterpret_cast<NSMenu*>(subMenu)) + ")";
        }
        return entries;
    }
    static std::string Entries(Zolva::GUI::IMenu& menu) { return Entries(menu.GetNativeMenu()); }
    static void Choose(std::vector<long> path) { CocoaStandInQueueMenuChoice(path.data(), path.size()); }

    CKeptOpenList m_OpenList;
    std::vector<std::string> m_MenuLog;
    std::vector<std::unique_ptr<ZolvaTest::CFunctionCommand>> m_Listeners;
    std::vector<std::unique_ptr<Zolva::DataModel::Objects::CCaptureString>> m_Strings;
};

} // namespace SkinUITest
