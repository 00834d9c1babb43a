#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Geometry/C2DFloatPoint.h"
#include "Zolva/Core/Core/Geometry/C2DPoint.h"
#include "Zolva/Core/Core/Geometry/CRGBColor.h"
#include "Zolva/DataModel/Controls/ICurveViewer.h"
#include "Zolva/Graphics/Drawing/C2DGraphicsBase.h"
#include "Zolva/Widgets/WidgetsForward.h"

#include <vector>

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The drawer of an XY curves graph: a parametric figure of two curves sampled at the same positions t of their
// x axes, the first curve's value across the drawer and the second's up it, as dots or as a connected curve, with
// integer or float coordinates. The positions count (independent of the size) is held to kMaxPositionsCount; a
// drawer asked for more reports it once to its message log. Fewer than 2 positions draw nothing.
//
// Redraws on a change of either curve; notifies the extra-pixels event on a zoom change of either curve and on a
// size change. The viewers are not owned and must outlive the drawer. GUI thread only; a paint allocates only
// when its point array must grow.
class CXYCurvesGraphics : public Graphics::C2DGraphicsBase
{
public:
    enum EGraphStyle
    {
        Dots = 0,
        Curve = 1
    };

    static constexpr int kMaxPositionsCount = 65536;

    CXYCurvesGraphics(Controls::ICurveViewer& xCurveViewer, Controls::ICurveViewer& yCurveViewer);
    ~CXYCurvesGraphics() override;

    CXYCurvesGraphics(const CXYCurvesGraphics&) = delete;
    CXYCurvesGraphics& operator=(const CXYCurvesGraphics&) = delete;

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion) override;
    bool HitTest(const Core::C2DPoint& point) const override;
    bool IsTransparent() const override;

    // Each stores a different value and redraws the whole drawer.
    void SetColor(const Core::CRGBColor& color);
    void SetPenStyle(int penStyle);
    void SetGraphStyle(EGraphStyle graphStyle);
    void SetClampToRange(bool clampToRange);
    void SetPositionsCount(int positionsCount);
    void SetAntiAlias(bool antiAlias);

    Core::CRGBColor GetColor() const { return m_Color; }
    int GetPenStyle() const { return m_PenStyle; }
    EGraphStyle GetGraphStyle() const { return m_GraphStyle; }
    bool IsClampedToRange() const { return m_ClampToRange; }
    int GetPositionsCount() const { return m_PositionsCount; }
    bool IsAntiAliased() const { return m_AntiAlias; }

    // (zoom of the x curve's value axis - 1) x width, and of the y curve's value axis x height.
    double GetXExtraPixels() const;
    double GetYExtraPixels() const;
    Core::IEventProvider& GetExtraPixelsChangedEvent() { return m_ExtraPixelsEvent; }

    // Where the clamping of an oversized positions count is reported (not owned; null: nowhere).
    void SetMessageLog(Core::IMessageLog* log) { m_pMessageLog = log; }

private:
    void OnCurveChanged();

    Controls::ICurveViewer& m_XCurveViewer;
    Controls::ICurveViewer& m_YCurveViewer;
    Core::CRGBColor m_Color;
    int m_PenStyle;
    EGraphStyle m_GraphStyle;
    Core::CEventProvider m_ExtraPixelsEvent;
    bool m_ClampToRange;
    bool m_AntiAlias;
    int m_PositionsCount;
    Core::IMessageLog* m_pMessageLog;
    bool m_ClampReported;
    std::vector<Core::C2DPoint> m_Points;
    std::vector<Core::C2DFloatPoint> m_FloatPoints;
    Core::TCommand<Core::CEventProvider> m_ExtraPixelsCommand;
    Core::TCommand<CXYCurvesGraphics> m_RedrawCommand;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
