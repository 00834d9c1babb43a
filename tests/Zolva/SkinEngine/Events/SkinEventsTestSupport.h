#pragma once

// A skin user interface that only counts its capture levels, as the skin data does, and records its notifications;
// an action whose runs are counted.

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/DataModel/Objects/Actions/CAction.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"
#include "Support/TestCommands.h"

namespace SkinEventsTest {

class CCountingSkinUI : public Zolva::AppEngine::ISkinUI
{
public:
    Zolva::Core::IEventProvider& GetBeginCaptureEvent() override { return m_BeginCaptureEvent; }
    Zolva::Core::IEventProvider& GetEndCaptureEvent() override { return m_EndCaptureEvent; }
    bool IsCaptured() const override { return m_Count > 0; }
    void BeginCapture() override
    {
        if (m_Count++ == 0)
        {
            ++m_Begins;
            m_BeginCaptureEvent.Notify();
        }
    }
    void EndCapture() override
    {
        if (m_Count <= 0)
            return;
        if (--m_Count == 0)
        {
            ++m_Ends;
            m_EndCaptureEvent.Notify();
        }
    }
    void Disconnect() override {}
    void AddFontFile(const char*) override {}
    void AddSystemWidget(Zolva::GUI::IChildCreate*) override {}
    void AddLightWidget(Zolva::GUI::ILightWidget*) override {}
    void AddRootCell(Zolva::Layout::ILayoutCell*) override {}
    void AddTableRow(Zolva::Layout::ITableLayoutRow*) override {}
    void AddDisconnectCommand(Zolva::Core::ICommand* command) override { delete command; }
    void AddControl(Zolva::Core::ICapture*) override {}
    void RemoveControl(Zolva::Core::ICapture*) override {}
    int GetRefreshPriority() const override { return 0; }
    void SetRefreshPriority(int) override {}
    Zolva::AppEngine::ISkinModel& GetSkinModel() override { return *m_pModel; }
    const Zolva::AppEngine::ISkinModel& GetSkinModel() const override { return *m_pModel; }

    int m_Count = 0;
    // The model GetSkinModel answers; the action triggers never ask for it.
    Zolva::AppEngine::ISkinModel* m_pModel = nullptr;
    // The begin-capture and end-capture notifications.
    int m_Begins = 0;
    int m_Ends = 0;

private:
    Zolva::Core::CEventProvider m_BeginCaptureEvent;
    Zolva::Core::CEventProvider m_EndCaptureEvent;
};

// A model action over a command that counts its runs.
class CCountedAction
{
public:
    CCountedAction() : m_Command([this] { ++runs; }), action(&m_Command, false) {}

    int runs = 0;

private:
    ZolvaTest::CFunctionCommand m_Command;

public:
    Zolva::DataModel::Objects::CAction action;
};

} // namespace SkinEventsTest
