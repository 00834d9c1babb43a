/*
 * Collects what loading a skin leaves behind and takes it apart again in a set order. The Add
 * methods append to lists; AddControl also subscribes two member commands to the control's gesture
 * events. Those commands call BeginCapture and EndCapture, which merge overlapping gestures into
 * one begin and one end notice. Disconnect breaks the links but keeps the cells and widgets; Clear
 * calls it before deleting them, so links are undone while both ends still exist.
 */
#include "Zolva/SkinEngine/GUI/SkinData/CGUISkinData.h"

#include "Zolva/Graphics/Fonts/FontFunctions.h"
#include "Zolva/Graphics/Layout/ILayoutCell.h"
#include "Zolva/Graphics/Layout/ITableLayoutRow.h"
#include "Zolva/GUI/LightWidgets/ILightWidget.h"
#include "Zolva/GUI/Widgets/IChildCreate.h"
#include "Zolva/SkinEngine/GUI/Handler/ISkinWidgetOpenList.h"

#include <algorithm>

namespace Zolva {
namespace AppEngine {

CGUISkinData::CGUISkinData(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker,
                           Core::IMessageLog* messageLog)
    : m_SkinModel(timerProvider, threadInvoker, messageLog), m_RefreshPriority(0), m_CaptureCount(0),
      m_BeginListener(this, &CGUISkinData::BeginCapture), m_EndListener(this, &CGUISkinData::EndCapture)
{
}

CGUISkinData::~CGUISkinData()
{
    // During destruction the virtual UnloadFont resolves to this class's version, so a derived
    // class that overrides it must call Clear in its own destructor.
    Clear();
}

void CGUISkinData::BeginCapture()
{
    // The count rises before the notice, so a listener already sees IsCaptured as true. Two
    // overlapping gestures take it through 0, 1, 2, 1, 0, with one begin notice at the first step
    // and one end notice at the last.
    if (m_CaptureCount++ == 0)
        m_BeginCaptureEvent.Notify();
}

void CGUISkinData::EndCapture()
{
    // An end without a counted begin is dropped, which keeps the count from going below zero.
    if (m_CaptureCount <= 0)
        return;
    if (--m_CaptureCount == 0)
        m_EndCaptureEvent.Notify();
}

void CGUISkinData::AddFontFile(const char* path)
{
    m_FontFiles.push_back(Core::CCharString(path));
}

void CGUISkinData::AddSystemWidget(GUI::IChildCreate* widget)
{
    m_SystemWidgets.push_back(widget);
}

void CGUISkinData::AddLightWidget(GUI::ILightWidget* widget)
{
    m_LightWidgets.push_back(widget);
}

void CGUISkinData::AddRootCell(Layout::ILayoutCell* cell)
{
    m_RootCells.push_back(cell);
}

void CGUISkinData::AddTableRow(Layout::ITableLayoutRow* row)
{
    m_TableRows.push_back(row);
}

void CGUISkinData::AddDisconnectCommand(Core::ICommand* command)
{
    m_DisconnectCommands.push_back(command);
}

void CGUISkinData::AddControl(Core::ICapture* control)
{
    if (!control)
        return;
    m_Controls.push_back(control);
    control->GetBeginCaptureEvent().AddListener(&m_BeginListener);
    control->GetEndCaptureEvent().AddListener(&m_EndListener);
}

void CGUISkinData::RemoveControl(Core::ICapture* control)
{
    if (!control)
        return;
    // Looked up before the erase, because afterwards the control could no longer be found.
    const bool followed = std::find(m_Controls.begin(), m_Controls.end(), control) != m_Controls.end();
    m_Controls.erase(std::remove(m_Controls.begin(), m_Controls.end(), control), m_Controls.end());
    control->GetBeginCaptureEvent().RemoveListener(&m_BeginListener);
    control->GetEndCaptureEvent().RemoveListener(&m_EndListener);
    // The end of that gesture will not reach this skin any more: count it now.
    if (followed && control->IsCaptured())
        EndCapture();
}

void CGUISkinData::Disconnect()
{
    m_SkinModel.DisconnectAll();
    // This loop finishes before the next one starts, so no root cell still updates itself while
    // another is being detached.
    for (auto cell = m_RootCells.rbegin(); cell != m_RootCells.rend(); ++cell)
        (*cell)->SetAutoUpdate(false);
    for (auto cell = m_RootCells.rbegin(); cell != m_RootCells.rend(); ++cell)
        (*cell)->DetachFromParent();
    for (auto widget = m_LightWidgets.rbegin(); widget != m_LightWidgets.rend(); ++widget)
        (*widget)->SetParent(nullptr, false);
    // A command may register another one: each is taken off the list before it runs.
    std::vector<Core::ICommand*> commands;
    // A command registered during the run lands in the emptied member list and waits for the next
    // Disconnect.
    commands.swap(m_DisconnectCommands);
    for (Core::ICommand* command : commands)
    {
        command->Execute();
        delete command;
    }
}

void CGUISkinData::Clear()
{
    for (Core::ICapture* control : m_Controls)
    {
        control->GetBeginCaptureEvent().RemoveListener(&m_BeginListener);
        control->GetEndCaptureEvent().RemoveListener(&m_EndListener);
    }
    m_Controls.clear();
    m_CaptureCount = 0;
    Disconnect();
    m_SkinModel.Clear();
    while (!m_RootCells.empty())
    {
        // The pointer leaves the list before the delete, so code reached from the destructor does
        // not find a dying cell there. The loops below work the same way.
        Layout::ILayoutCell* cell = m_RootCells.back();
        m_RootCells.pop_back();
        delete cell;
    }
    while (!m_TableRows.empty())
    {
        Layout::ITableLayoutRow* row = m_TableRows.back();
        m_TableRows.pop_back();
        row->Remove();
    }
    while (!m_SystemWidgets.empty())
    {
        GUI::IChildCreate* widget = m_SystemWidgets.back();
        m_SystemWidgets.pop_back();
        delete widget;
    }
    while (!m_LightWidgets.empty())
    {
        GUI::ILightWidget* widget = m_LightWidgets.back();
        m_LightWidgets.pop_back();
        delete widget;
    }
    std::vector<Core::CCharString> fontFiles;
    // The local vector keeps the paths alive while UnloadFont uses them.
    fontFiles.swap(m_FontFiles);
    for (const Core::CCharString& path : fontFiles)
        UnloadFont(path.GetString());
}

void CGUISkinData::RemoveFromOpenList(ISkinWidgetOpenList& openList)
{
    for (GUI::IChildCreate* widget : m_SystemWidgets)
        openList.RemoveOpenedWidget(widget);
}

void CGUISkinData::UnloadFont(const char* path)
{
    Graphics::UnloadFontFile(path);
}

} // namespace AppEngine
} // namespace Zolva
