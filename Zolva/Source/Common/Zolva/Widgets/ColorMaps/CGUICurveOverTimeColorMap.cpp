/*
 * Ties a curve viewer, its drawer and a periodic timer command together. The constructor connects
 * the graphics and then starts the refresh; from there the timer provider calls the drawer's Tick,
 * which samples the curve and asks for the redraw. The destructor undoes both.
 */
#include "Zolva/Widgets/ColorMaps/CGUICurveOverTimeColorMap.h"

#include "Zolva/Core/System/ITimerProvider.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUICurveOverTimeColorMap::CGUICurveOverTimeColorMap(System::ITimerProvider& timerProvider,
                                                     Objects::IConstCaptureCurve& curve)
    : m_Viewer(curve), m_Drawer(m_Viewer), m_TimerProvider(timerProvider), m_pRefreshCommand(nullptr),
      m_RefreshPeriod(0)
{
    SetMouseSensitive(false);
    ConnectGraphics();
    // The stored period starts at 0, so 50 counts as a change and registers the first command.
    SetRefreshPeriod(50);
}

CGUICurveOverTimeColorMap::~CGUICurveOverTimeColorMap()
{
    DisconnectGraphics();
    // The command points at m_Drawer, so it must leave the timer provider before the members are
    // destroyed.
    RemoveRefreshCommand();
}

void CGUICurveOverTimeColorMap::RemoveRefreshCommand()
{
    if (!m_pRefreshCommand)
        return;
    Core::TCommand<CGUICurveOverTimeColorMapDrawer>* command = m_pRefreshCommand;
    m_pRefreshCommand = nullptr;
    m_TimerProvider.RemoveTimer(command, true);
}

void CGUICurveOverTimeColorMap::SetRefreshPeriod(int milliseconds)
{
    if (milliseconds == m_RefreshPeriod)
        return;
    m_RefreshPeriod = milliseconds;
    RemoveRefreshCommand();
    if (milliseconds <= 0)
        return;
    m_pRefreshCommand = new Core::TCommand<CGUICurveOverTimeColorMapDrawer>(&m_Drawer,
                                                                            &CGUICurveOverTimeColorMapDrawer::Tick);
    m_TimerProvider.AddTimer(milliseconds, m_pRefreshCommand);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
