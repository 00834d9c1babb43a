#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Geometry/CRGBColor.h"
#include "Zolva/DataModel/Controls/CParamTextViewer.h"
#include "Zolva/DataModel/Controls/IParamViewerConfig.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/Graphics/Drawing/C2DGraphicsBase.h"
#include "Zolva/Graphics/Text/CTextDrawer.h"
#include "Zolva/Widgets/WidgetsForward.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The drawer of rulers: one text label per visible step of an axis, placed at the step's position along the top
// edge (horizontal) or right-aligned along the right edge (vertical, position 0 at the bottom), anchored at the
// default value's position and counted outward to half a step beyond each end. Each label is the axis value's
// text as the parameter text viewer makes it (by default "{text_value} {unit}" of the axis parameter), after the
// value has been clamped to the axis parameter's range.
//
// The configuration is not owned and must outlive the drawer. Owns the label parameter (scratch state of Draw:
// the last label's value stays in it), the text viewer over it and the text drawer, reused for every label.
// Redraws on the configuration's change event. Owned by its widget; GUI thread only.
class CGUIRulerGraphics : public Graphics::C2DGraphicsBase
{
public:
    enum EOrientation
    {
        Horizontal = 0,
        Vertical = 1
    };

    explicit CGUIRulerGraphics(Controls::IParamViewerConfig& config);
    ~CGUIRulerGraphics() override;

    CGUIRulerGraphics(const CGUIRulerGraphics&) = delete;
    CGUIRulerGraphics& operator=(const CGUIRulerGraphics&) = delete;

    // The update region is not used. Nothing is drawn with fewer than 2 visible steps (a continuous axis counts
    // one step per pixel along the ruler's width; more steps than pixels along the ruler count as one per pixel)
    // or when the default position is not a number.
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion) override;
    bool HitTest(const Core::C2DPoint& point) const override;
    bool IsTransparent() const override;

    // The text colour; a different colour requests a redraw.
    void SetColor(const Core::CRGBColor& color);
    // Always requests a redraw.
    void SetFont(const Graphics::IFont& font);
    // Horizontal (0) or vertical (any other value); a different value requests a redraw.
    void SetOrientation(int orientation);
    // Pixels kept free at both ends of the axis; a different value requests a redraw.
    void SetMargin(int margin);
    // Labels centred on their step instead of starting there; a different value requests a redraw.
    void SetCentered(bool centered);
    // Measures the current label text again and, when its height is not 0, takes it as the drawer's height.
    void FitHeightToText();

    Core::CRGBColor GetColor() const { return m_TextDrawer.GetTextColor(); }
    int GetOrientation() const { return m_Orientation; }
    int GetMargin() const { return m_Margin; }
    bool IsCentered() const { return m_Centered; }
    // The text viewer of the labels, whose conversion the skin's value format replaces.
    Controls::CParamTextViewer& GetTextViewer() { return m_TextViewer; }
    Graphics::CTextDrawer& GetTextDrawer() { return m_TextDrawer; }

private:
    void OnConfigChanged();
    void DrawLabel(Graphics::IDrawSurface& surface, double position, int firstHeight);

    int m_Orientation;
    Controls::IParamViewerConfig& m_Config;
    Objects::CCaptureParam m_LabelParam;
    int m_Margin;
    bool m_Centered;
    Controls::CParamTextViewer m_TextViewer;
    Graphics::CTextDrawer m_TextDrawer;
    Core::TCommand<CGUIRulerGraphics> m_RedrawCommand;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
