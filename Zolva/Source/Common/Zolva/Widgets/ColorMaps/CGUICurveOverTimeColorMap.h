#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/DataModel/Controls/CCurveViewer.h"
#include "Zolva/Widgets/ColorMaps/CGUICurveOverTimeColorMapDrawer.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"
#include "Zolva/Widgets/WidgetsForward.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The curve-over-time colour map (skin element CURVE_OVER_TIME_COLOR_MAP): a display-only light widget that shows
// the recent history of one model curve as a scrolling colour map (see CGUICurveOverTimeColorMapDrawer). Built on
// the skin model's placeholder curve and bound through the viewer's Connect face. A refresh command registered with
// the skin model's timer provider ticks the drawer every refresh period (50 ms from construction). Not mouse
// sensitive, no user controls.
//
// Owns, in this order, the curve viewer, the drawer and the refresh command; the timer provider and the curve are
// not owned and must outlive the widget (or the curve be replaced by another Connect first). GUI thread only.
class CGUICurveOverTimeColorMap : public GUI::CLightWidget
{
public:
    CGUICurveOverTimeColorMap(System::ITimerProvider& timerProvider, Objects::IConstCaptureCurve& curve);
    ~CGUICurveOverTimeColorMap() override;

    CGUICurveOverTimeColorMap(const CGUICurveOverTimeColorMap&) = delete;
    CGUICurveOverTimeColorMap& operator=(const CGUICurveOverTimeColorMap&) = delete;

    Graphics::I2DGraphics* GetGraphics() override { return &m_Drawer; }

    // A different period (milliseconds) replaces the refresh command: the old one is removed from the timer
    // provider and deleted, a new one added with the period. A period of 0 or less leaves the map without refresh.
    void SetRefreshPeriod(int milliseconds);
    int GetRefreshPeriod() const { return m_RefreshPeriod; }

    // The binding face (Core::TIConnect of the curve) and the axes.
    Controls::CCurveViewer& GetCurveViewer() { return m_Viewer; }
    CGUICurveOverTimeColorMapDrawer& GetDrawer() { return m_Drawer; }

private:
    void RemoveRefreshCommand();

    Controls::CCurveViewer m_Viewer;
    CGUICurveOverTimeColorMapDrawer m_Drawer;
    System::ITimerProvider& m_TimerProvider;
    Core::TCommand<CGUICurveOverTimeColorMapDrawer>* m_pRefreshCommand;
    int m_RefreshPeriod;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
