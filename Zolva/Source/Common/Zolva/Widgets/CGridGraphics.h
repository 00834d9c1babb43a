#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Geometry/CRGBColor.h"
#include "Zolva/DataModel/Controls/IParamViewerConfig.h"
#include "Zolva/Graphics/Drawing/C2DGraphicsBase.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The drawer of grids: vertical lines at the visible steps of an x axis, horizontal lines at those of a y axis,
// counted from the position of each axis' default value outward until they leave the drawer, with optional
// subdivision lines in every step interval and the origin lines (through the default positions) in their own
// colour. Painting order: x subdivisions and steps, the horizontal origin line, y subdivisions and steps, the
// vertical origin line on top. A continuous axis, or one with more visible steps than pixels, gets a line in every
// pixel.
//
// The two configurations are not owned and must outlive the drawer. Redraws on their configuration changes;
// notifies the extra-pixels event on their zoom changes and on its own size event. Owned by its widget; GUI
// thread only; a draw allocates nothing.
class CGridGraphics : public Graphics::C2DGraphicsBase
{
public:
    CGridGraphics(Controls::IParamViewerConfig& xConfig, Controls::IParamViewerConfig& yConfig);
    ~CGridGraphics() override;

    CGridGraphics(const CGridGraphics&) = delete;
    CGridGraphics& operator=(const CGridGraphics&) = delete;

    // The update region is not used. An axis shorter than 2 pixels, with fewer than 2 visible steps or whose
    // default position is not a number draws no lines; the origin line of x needs only one visible step.
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion) override;
    bool HitTest(const Core::C2DPoint& point) const override;
    bool IsTransparent() const override;

    // Each stores a different value and requests a redraw of the whole drawer; an equal value does nothing.
    void SetXGridEnabled(bool enabled);
    void SetYGridEnabled(bool enabled);
    void SetColor(const Core::CRGBColor& color);
    void SetOriginColor(const Core::CRGBColor& color);
    void SetSubdivisionColor(const Core::CRGBColor& color);
    void SetPenStyle(int penStyle);
    void SetOriginPenStyle(int penStyle);
    void SetSubdivisionPenStyle(int penStyle);
    // Lines between two step lines; 0 or less draws none, and a paint draws at most one per pixel of the axis.
    void SetXSubdivisionsCount(int count);
    void SetYSubdivisionsCount(int count);

    bool IsXGridEnabled() const { return m_XGridEnabled; }
    bool IsYGridEnabled() const { return m_YGridEnabled; }
    Core::CRGBColor GetColor() const { return m_Color; }
    Core::CRGBColor GetOriginColor() const { return m_OriginColor; }
    Core::CRGBColor GetSubdivisionColor() const { return m_SubdivisionColor; }
    int GetPenStyle() const { return m_PenStyle; }
    int GetOriginPenStyle() const { return m_OriginPenStyle; }
    int GetSubdivisionPenStyle() const { return m_SubdivisionPenStyle; }
    int GetXSubdivisionsCount() const { return m_XSubdivisions; }
    int GetYSubdivisionsCount() const { return m_YSubdivisions; }

    // (zoom of the x configuration - 1) x width, and of the y configuration x height.
    double GetXExtraPixels() const;
    double GetYExtraPixels() const;
    Core::IEventProvider& GetExtraPixelsChangedEvent() { return m_ExtraPixelsEvent; }

private:
    void OnConfigChanged();
    void SetSubdivisionPen(Graphics::IDrawSurface& surface) const;
    void SetMainPen(Graphics::IDrawSurface& surface) const;
    void SetOriginPen(Graphics::IDrawSurface& surface) const;
    // The step and subdivision lines from the origin outward in one direction (step > 0: rightward or down the
    // positions, step < 0: the other way), and the subdivision lines of the interval where the walk left the
    // drawer. vertical: lines across x (columns), else across y (rows).
    void DrawSteps(Graphics::IDrawSurface& surface, bool vertical, int width, int height, double origin,
                   double step, int subdivisions);
    void DrawLine(Graphics::IDrawSurface& surface, bool vertical, int width, int height, int at) const;

    Controls::IParamViewerConfig& m_XConfig;
    Controls::IParamViewerConfig& m_YConfig;
    bool m_XGridEnabled;
    bool m_YGridEnabled;
    Core::CRGBColor m_Color;
    int m_PenStyle;
    Core::CRGBColor m_OriginColor;
    int m_OriginPenStyle;
    Core::CRGBColor m_SubdivisionColor;
    int m_SubdivisionPenStyle;
    Core::CEventProvider m_ExtraPixelsEvent;
    int m_XSubdivisions;
    int m_YSubdivisions;
    Core::TCommand<Core::CEventProvider> m_ExtraPixelsCommand;
    Core::TCommand<CGridGraphics> m_RedrawCommand;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
