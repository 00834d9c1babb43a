#pragma once

// Recording fakes of what a skin registers (layout cells, light and system widgets, table rows, controls,
// commands), all writing to one journal, so that tests read the order in which the skin data and the elements
// handler touch them.

#include "Zolva/Core/Core/Capture/CCapture.h"
#include "Zolva/Core/Core/Events/IDisconnect.h"
#include "Zolva/Graphics/Drawing/C2DGraphicsBase.h"
#include "Zolva/Graphics/Layout/CGroupLayoutCell.h"
#include "Zolva/Graphics/Layout/ITableLayoutRow.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"
#include "Zolva/GUI/Widgets/IChildCreate.h"
#include "Zolva/SkinEngine/GUI/Handler/ISkinWidgetOpenList.h"
#include "Support/TestCommands.h"

#include <string>
#include <vector>

namespace SkinUITest {

typedef std::vector<std::string> Journal;

// A group cell that notes its relayout switches, its detaching and its deletion.
class CRecordingCell : public Zolva::Layout::CGroupLayoutCell
{
public:
    CRecordingCell(Journal& journal, std::string name)
        : CGroupLayoutCell(10, 10, 0, 0, 0, Zolva::Layout::LayoutHorizontal), m_pJournal(&journal),
          m_Name(std::move(name))
    {
    }
    ~CRecordingCell() override
    {
        if (m_pJournal)
            m_pJournal->push_back("delete " + m_Name);
    }
    void SetAutoUpdate(bool on) override
    {
        if (m_pJournal)
            m_pJournal->push_back(std::string(on ? "relayout on " : "relayout off ") + m_Name);
        CGroupLayoutCell::SetAutoUpdate(on);
    }
    void DetachFromParent() override
    {
        if (m_pJournal)
            m_pJournal->push_back("detach " + m_Name);
        CGroupLayoutCell::DetachFromParent();
    }
    // Stops recording (a cell that outlives the journal).
    void Forget() { m_pJournal = nullptr; }

private:
    Journal* m_pJournal;
    std::string m_Name;
};

// A drawer that draws nothing and is never hit.
class CBlankDrawer : public Zolva::Graphics::C2DGraphicsBase
{
public:
    void Draw(Zolva::Graphics::IDrawSurface&, const Zolva::Graphics::ISimple2DRegion*) override {}
    bool HitTest(const Zolva::Core::C2DPoint&) const override { return false; }
    bool IsTransparent() const override { return true; }
};

// A light widget that notes its parent changes and its deletion.
class CRecordingLightWidget : public Zolva::GUI::CLightWidget
{
public:
    Zolva::Graphics::I2DGraphics* GetGraphics() override { return &m_Drawer; }
    CRecordingLightWidget(Journal& journal, std::string name) : m_pJournal(&journal), m_Name(std::move(name)) {}
    ~CRecordingLightWidget() override { m_pJournal->push_back("delete " + m_Name); }
    // One entry per call from outside (the parent's own call back during the change is not noted).
    void SetParent(Zolva::GUI::ILightWidget* parent, bool owned) override
    {
        if (!m_InSetParent)
            m_pJournal->push_back(std::string(parent ? "parent " : "unparent ") + m_Name);
        const bool outer = !m_InSetParent;
        m_InSetParent = true;
        CLightWidget::SetParent(parent, owned);
        if (outer)
            m_InSetParent = false;
    }

private:
    CBlankDrawer m_Drawer;
    bool m_InSetParent = false;
    Journal* m_pJournal;
    std::string m_Name;
};

// A system widget that notes its creation in a parent and its deletion.
class CRecordingSystemWidget : public Zolva::GUI::IChildCreate
{
public:
    CRecordingSystemWidget(Journal& journal, std::string name) : m_pJournal(&journal), m_Name(std::move(name)) {}
    ~CRecordingSystemWidget() override { m_pJournal->push_back("delete " + m_Name); }
    bool CreateOn(Zolva::GUI::ILightWidget&) override { return Created(); }
    bool CreateOn(Zolva::GUI::IWidget&) override { return Created(); }
    bool CreateOn(Zolva::GUI::IWindow&) override { return Created(); }

private:
    bool Created()
    {
        m_pJournal->push_back("create " + m_Name);
        return true;
    }

    Journal* m_pJournal;
    std::string m_Name;
};

// A table row that notes its removal through its table and deletes itself there.
class CRecordingTableRow : public Zolva::Layout::ITableLayoutRow
{
public:
    CRecordingTableRow(Journal& journal, std::string name) : m_pJournal(&journal), m_Name(std::move(name)) {}
    void Remove() override
    {
        m_pJournal->push_back("remove " + m_Name);
        delete this;
    }

private:
    Journal* m_pJournal;
    std::string m_Name;
};

// A connection of the skin model that notes when the model disconnects it.
class CRecordingConnection : public Zolva::Core::IDisconnect
{
public:
    CRecordingConnection(Journal& journal, std::string name) : m_pJournal(&journal), m_Name(std::move(name)) {}
    void Disconnect() override { m_pJournal->push_back("disconnect " + m_Name); }

private:
    Journal* m_pJournal;
    std::string m_Name;
};

// A command that notes its runs under a name and counts its deletion.
inline ZolvaTest::CFunctionCommand* RecordingCommand(Journal& journal, const std::string& name,
                                                     int* destroyed = nullptr)
{
    return new ZolvaTest::CFunctionCommand([&journal, name] { journal.push_back("run " + name); }, destroyed);
}

// An open list that notes the widgets removed from it.
class CRecordingOpenList : public Zolva::AppEngine::ISkinWidgetOpenList
{
public:
    void AddOpenedWidget(Zolva::GUI::IChildCreate* widget, Zolva::Core::ICommand* command) override
    {
        m_Added.push_back(widget);
        delete command;
    }
    void RemoveOpenedWidget(Zolva::GUI::IChildCreate* widget) override { m_Removed.push_back(widget); }

    std::vector<Zolva::GUI::IChildCreate*> m_Added;
    std::vector<Zolva::GUI::IChildCreate*> m_Removed;
};

} // namespace SkinUITest
