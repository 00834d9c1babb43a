#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Geometry/C2DFloatPoint.h"
#include "Zolva/Core/Core/Geometry/CRGBColor.h"
#include "Zolva/DataModel/Controls/ICurveViewer.h"
#include "Zolva/Graphics/Drawing/C2DGraphicsBase.h"

#include <vector>

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The drawer of a curve graph: one curve of a curve viewer drawn across its rectangle, x along the width and the
// value up the height (down the height and to the right when the viewer is vertical), as a polyline or as bars
// from the y axis' default value, in whole pixels or anti-aliased. A continuous x axis is sampled at the sample
// rate (points per pixel); a stepped one once per visible step. Every draw evaluates the curve afresh.
//
// The viewer is not owned and must outlive the drawer. Redraws on the viewer's change event; notifies the
// extra-pixels event on the viewer's zoom event and on its own size event. Owned by its widget; GUI thread only.
// A draw allocates only while its point buffer grows to a new largest count.
class CCurveGraphics : public Graphics::C2DGraphicsBase
{
public:
    enum EGraphStyle
    {
        GraphStyleCurve = 0,
        GraphStyleBars = 1
    };

    explicit CCurveGraphics(Controls::ICurveViewer& viewer);
    ~CCurveGraphics() override;

    CCurveGraphics(const CCurveGraphics&) = delete;
    CCurveGraphics& operator=(const CCurveGraphics&) = delete;

    // The update region is not used. Nothing is drawn for an empty size, a length along x below 2, fewer than 2
    // samples or steps, or a sample rate that is 0 or not a number; samples whose position is not a number are
    // left out, the others saturate to the int range.
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion) override;
    // Near the curve (2 pixels either way across the value axis), or, for bars, between the bar's end and its
    // base line; transposed for a vertical viewer.
    bool HitTest(const Core::C2DPoint& point) const override;
    bool IsTransparent() const override;

    // Each stores a different value and requests a redraw of the whole drawer; an equal value does nothing.
    void SetColor(const Core::CRGBColor& color);
    void SetPenStyle(int penStyle);
    // EGraphStyle; any value but GraphStyleBars draws the polyline.
    void SetGraphStyle(int graphStyle);
    void SetClampToRange(bool clamp);
    // Points per pixel along x on a continuous x axis; compared as float.
    void SetSampleRate(float sampleRate);
    void SetAntiAlias(bool antiAlias);

    Core::CRGBColor GetColor() const { return m_Color; }
    int GetPenStyle() const { return m_PenStyle; }
    int GetGraphStyle() const { return m_GraphStyle; }
    bool IsClampedToRange() const { return m_ClampToRange; }
    float GetSampleRate() const { return m_SampleRate; }
    bool IsAntiAliased() const { return m_AntiAlias; }

    // How far the zoomed curve reaches beyond the drawer: (zoom of the x axis - 1) x width, and of the y axis
    // x height.
    double GetXExtraPixels() const;
    double GetYExtraPixels() const;
    // Notified when either may have changed: a zoom or a size change.
    Core::IEventProvider& GetExtraPixelsChangedEvent() { return m_ExtraPixelsEvent; }

    Controls::ICurveViewer& GetViewer() const { return m_Viewer; }

private:
    // Where the samples lie along the curve's x axis: count samples step pixels apart (in each direction).
    struct SSampling
    {
        int m_Count;
        double m_Step;
    };

    void OnViewerChanged();
    bool GetSampling(int width, int height, bool vertical, SSampling& sampling) const;
    double GetPosition(double xPosition) const;
    // The polyline through the samples and the bars from the base line, in whole pixels or, anti-aliased, in
    // float pixels (TPixels gives the point type and how a distance along and a value across become pixels).
    template <class TPixels>
    void DrawPolyline(Graphics::IDrawSurface& surface, std::vector<typename TPixels::Point>& points, int length,
                      int across, bool vertical, const SSampling& sampling);
    template <class TPixels>
    void DrawBars(Graphics::IDrawSurface& surface, int length, int across, bool vertical, double step);

    Controls::ICurveViewer& m_Viewer;
    Core::CRGBColor m_Color;
    int m_PenStyle;
    int m_GraphStyle;
    Core::CEventProvider m_ExtraPixelsEvent;
    bool m_ClampToRange;
    float m_SampleRate;
    bool m_AntiAlias;
    Core::TCommand<Core::CEventProvider> m_ExtraPixelsCommand;
    Core::TCommand<CCurveGraphics> m_RedrawCommand;
    std::vector<Core::C2DPoint> m_Points;
    std::vector<Core::C2DFloatPoint> m_FloatPoints;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
