#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Geometry/CRGBColor.h"
#include "Zolva/DataModel/Controls/IParamViewerConfig.h"
#include "Zolva/Graphics/Bitmaps/CDIBBitmap.h"
#include "Zolva/Graphics/Colors/CHSVColorGradient.h"
#include "Zolva/Graphics/Drawing/C2DGraphicsBase.h"
#include "Zolva/Widgets/WidgetsForward.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The drawer of a colour scale: a band that shows the HSV gradient colour of each value of an axis. Every paint
// samples the axis once per pixel (once per visible step of a stepped axis) into a bitmap one pixel thick, maps
// each sample's value to 0..1 over the parameter's range, and stretches the samples over the drawer. Horizontal
// (orientation 0) runs the values left to right, vertical (any other) bottom to top.
//
// The samples are held to kMaxSamples (a bitmap side every drawing surface takes); a drawer asked for more reports it once to its message log. Fewer than 2
// samples draw nothing. The configuration is not owned and must outlive the drawer; its change event redraws the
// band. GUI thread only; a paint allocates only when the bitmap must grow.
class CColorScaleGraphics : public Graphics::C2DGraphicsBase
{
public:
    enum EOrientation
    {
        Horizontal = 0,
        Vertical = 1 // any value but Horizontal
    };

    static constexpr int kMaxSamples = 16384;

    explicit CColorScaleGraphics(Controls::IParamViewerConfig& config);
    ~CColorScaleGraphics() override;

    CColorScaleGraphics(const CColorScaleGraphics&) = delete;
    CColorScaleGraphics& operator=(const CColorScaleGraphics&) = delete;

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion) override;
    bool HitTest(const Core::C2DPoint& point) const override;
    bool IsTransparent() const override;

    // Given to the gradient; always redraws the whole band.
    void SetLowColor(const Core::CRGBColor& color);
    void SetHighColor(const Core::CRGBColor& color);
    // A different value is stored and the band redrawn.
    void SetOrientation(int orientation);
    int GetOrientation() const { return m_Orientation; }

    // The samples the next paint computes at the drawer's size.
    int GetSamplesCount();
    const Graphics::CDIBBitmap& GetBitmap() const { return m_Bitmap; }

    // Where the clamping of an oversized count is reported (not owned; null: nowhere).
    void SetMessageLog(Core::IMessageLog* log) { m_pMessageLog = log; }

private:
    void OnConfigChanged();
    void ComputeSamples(int count, bool vertical);

    Core::TCommand<CColorScaleGraphics> m_RedrawCommand;
    int m_Orientation;
    Controls::IParamViewerConfig& m_Config;
    Graphics::CHSVColorGradient m_Gradient;
    Graphics::CDIBBitmap m_Bitmap;
    Core::IMessageLog* m_pMessageLog;
    bool m_ClampReported;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
