#pragma once

// A skin user interface that only counts its capture levels, as the skin data does, and records its notifications;
// an action whose runs are counted.

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/DataModel/Objects/Actions/CAction.h"
#include "Zolva/SkinEngine/Model/CInertSkinUI.h"
#include "Support/TestCommands.h"

namespace SkinEventsTest {

// The action triggers never ask for its skin model.
class CCountingSkinUI : public ZolvaTest::CInertSkinUI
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

    int m_Count = 0;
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
