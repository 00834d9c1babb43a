#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/SkinEngine/Model/CSkinModel.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"

#include <vector>

namespace Zolva {
namespace Core {
class IMessageLog;
}
namespace System {
class IThreadInvoker;
class ITimerProvider;
} // namespace System
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

class ISkinWidgetOpenList;

// The skin data of one loaded skin (see ISkinUI): its skin model, the objects its element handlers registered, and
// the count of its controls' gestures. Each list keeps the order of registration.
//
// Disconnect undoes the skin's links in a fixed order: the model's DisconnectAll; the root cells' automatic relayout
// switched off, last registered first; the root cells detached from their parents, last first; the light widgets
// detached from their parents, last first; then the disconnect commands run and are deleted in the order of
// registration (a second Disconnect runs none). Clear stops following the controls (the count drops to 0 without a
// notification), disconnects, clears the model, then deletes the root cells, removes the table rows through their
// tables, deletes the system widgets and the light widgets (each last first) and unloads the font files in order;
// the skin data can then serve the next load. The refresh priority survives Clear.
//
// Used on the thread of its skin window; no lock. Nothing here logs or fails.
class CGUISkinData : public virtual ISkinUI
{
public:
    // The model is built with the three (any may be null); none is owned.
    CGUISkinData(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker,
                 Core::IMessageLog* messageLog);
    // Clear.
    ~CGUISkinData() override;
    CGUISkinData(const CGUISkinData&) = delete;
    CGUISkinData& operator=(const CGUISkinData&) = delete;

    Core::IEventProvider& GetBeginCaptureEvent() override { return m_BeginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() override { return m_EndCaptureEvent; }
    bool IsCaptured() const override { return m_CaptureCount > 0; }
    void BeginCapture() override;
    void EndCapture() override;

    void AddFontFile(const char* path) override;
    void AddSystemWidget(GUI::IChildCreate* widget) override;
    void AddLightWidget(GUI::ILightWidget* widget) override;
    void AddRootCell(Layout::ILayoutCell* cell) override;
    void AddTableRow(Layout::ITableLayoutRow* row) override;
    void AddDisconnectCommand(Core::ICommand* command) override;
    // Appends the control and listens to its begin and end events.
    void AddControl(Core::ICapture* control) override;
    // Removes every entry of the control and stops listening to it. A control that reports itself captured first
    // counts one end, so that the skin's end still comes when that gesture was the last one.
    void RemoveControl(Core::ICapture* control) override;
    int GetRefreshPriority() const override { return m_RefreshPriority; }
    // The stored value only; no timer changes here.
    void SetRefreshPriority(int priority) override { m_RefreshPriority = priority; }
    ISkinModel& GetSkinModel() override { return m_SkinModel; }
    const ISkinModel& GetSkinModel() const override { return m_SkinModel; }
    void Disconnect() override;

    void Clear();
    // RemoveOpenedWidget on the open list for every system widget, in the order of registration.
    void RemoveFromOpenList(ISkinWidgetOpenList& openList);

    // The registries, in the order of registration.
    const std::vector<Core::CCharString>& GetFontFiles() const { return m_FontFiles; }
    const std::vector<GUI::IChildCreate*>& GetSystemWidgets() const { return m_SystemWidgets; }
    const std::vector<GUI::ILightWidget*>& GetLightWidgets() const { return m_LightWidgets; }
    const std::vector<Layout::ILayoutCell*>& GetRootCells() const { return m_RootCells; }
    const std::vector<Layout::ITableLayoutRow*>& GetTableRows() const { return m_TableRows; }
    const std::vector<Core::ICapture*>& GetControls() const { return m_Controls; }
    int GetCaptureCount() const { return m_CaptureCount; }

protected:
    // Unloads one font file of the skin (Clear, in the order of registration).
    virtual void UnloadFont(const char* path);

private:
    CSkinModel m_SkinModel;
    int m_RefreshPriority;
    std::vector<GUI::IChildCreate*> m_SystemWidgets;
    std::vector<GUI::ILightWidget*> m_LightWidgets;
    std::vector<Layout::ILayoutCell*> m_RootCells;
    std::vector<Layout::ITableLayoutRow*> m_TableRows;
    std::vector<Core::CCharString> m_FontFiles;
    std::vector<Core::ICapture*> m_Controls;
    std::vector<Core::ICommand*> m_DisconnectCommands;
    int m_CaptureCount;
    Core::CEventProvider m_BeginCaptureEvent;
    Core::CEventProvider m_EndCaptureEvent;
    Core::TCommand<CGUISkinData> m_BeginListener;
    Core::TCommand<CGUISkinData> m_EndListener;
};

} // namespace AppEngine
} // namespace Zolva
