/*
 * Paints a colour band by sampling an axis into a one-pixel-thick bitmap and stretching it over
 * the drawer. Draw takes the sample count, grows the bitmap if it is too short, has ComputeSamples
 * fill it and then stretches just the filled part. Changes to the configuration or the colours
 * only request a redraw; the samples are computed afresh at each paint.
 */
#include "Zolva/Widgets/CColorScaleGraphics.h"

#include "Zolva/Core/Core/Geometry/C2DRectangle.h"
#include "Zolva/Core/Math/TruncateToInt.h"
#include "Zolva/DataModel/Controls/LimitDrawCount.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstParamInfo.h"
#include "Zolva/Graphics/Bitmaps/CoreGraphicsUtilities.h"
#include "Zolva/Graphics/Surfaces/IDrawSurface.h"
#include "Zolva/Math/Functions/NormalizeValue.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CColorScaleGraphics::CColorScaleGraphics(Controls::IParamViewerConfig& config)
    : m_RedrawCommand(this, &CColorScaleGraphics::OnConfigChanged), m_Orientation(Horizontal), m_Config(config),
      m_Bitmap(Core::C2DSize(0, 0), 32), m_pMessageLog(nullptr), m_ClampReported(false)
{
    m_Config.GetConfigChangedEvent().AddListener(m_RedrawCommand);
}

CColorScaleGraphics::~CColorScaleGraphics()
{
    m_Config.GetConfigChangedEvent().RemoveListener(&m_RedrawCommand);
}

void CColorScaleGraphics::OnConfigChanged()
{
    RequestRedraw();
}

void CColorScaleGraphics::SetLowColor(const Core::CRGBColor& color)
{
    m_Gradient.SetLowColor(color);
    RequestRedraw();
}

void CColorScaleGraphics::SetHighColor(const Core::CRGBColor& color)
{
    m_Gradient.SetHighColor(color);
    RequestRedraw();
}

void CColorScaleGraphics::SetOrientation(int orientation)
{
    SetAndRedraw(m_Orientation, orientation);
}

bool CColorScaleGraphics::HitTest(const Core::C2DPoint&) const
{
    return true;
}

bool CColorScaleGraphics::IsTransparent() const
{
    return false;
}

// A visible count of -1 marks a continuous axis, which keeps one sample per pixel. Otherwise the
// count is rounded to the nearest whole step, so 4.6 gives 5.
int CColorScaleGraphics::GetSamplesCount()
{
    const Core::C2DSize size = GetSize();
    int count = m_Orientation == Horizontal ? size.GetWidth() : size.GetHeight();
    const double visibleSteps = m_Config.GetVisiblePositionsCount();
    if (visibleSteps != -1.0)
        count = Math::TruncateToInt(visibleSteps + 0.5);
    return Controls::LimitDrawCount(count, kMaxSamples, "Colour scale samples", m_pMessageLog, m_ClampReported);
}

// Needs a count of at least 2, which Draw ensures, since the spacing divides by count - 1. A
// bitmap without bits or shorter than the count is left untouched, so no write goes past its end.
void CColorScaleGraphics::ComputeSamples(int count, bool vertical)
{
    uint32_t* bits = static_cast<uint32_t*>(m_Bitmap.GetBits());
    const Core::C2DSize bitmapSize = m_Bitmap.GetSize();
    if (!bits || (vertical ? bitmapSize.GetHeight() : bitmapSize.GetWidth()) < count)
        return;
    const Objects::IConstParamInfo* info = m_Config.GetParamInfo();
    const double min = info ? info->GetMin() : 0.0;
    const double max = info ? info->GetMax() : 1.0;
    // One row stride per sample downwards in a column; one pixel per sample along a row.
    const std::size_t step = vertical ? static_cast<std::size_t>(bitmapSize.GetWidth()) : 1u;
    const double delta = 1.0 / (count - 1);
    // Row 0 is the top, so a column starts at the high end: 5 samples take positions 1, 0.75, 0.5,
    // 0.25 and 0 downwards.
    double position = vertical ? 1.0 : 0.0;
    for (int i = 0; i < count; ++i)
    {
        // The colour follows the value, not the position, so an axis that spreads its values
        // unevenly shows an uneven gradient.
        const double t = Math::NormalizeValue(m_Config.PositionToValue(position), min, max);
        Core::CRGBColor color;
        m_Gradient.GetColor(t, color);
        // Packs an opaque pixel with alpha in the top byte, then red, green and blue.
        bits[static_cast<std::size_t>(i) * step] = 0xFF000000u | (static_cast<uint32_t>(color.GetRed()) << 16) |
                                                   (static_cast<uint32_t>(color.GetGreen()) << 8) |
                                                   static_cast<uint32_t>(color.GetBlue());
        position = vertical ? position - delta : position + delta;
    }
}

void CColorScaleGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*)
{
    const Core::C2DSize size = GetSize();
    surface.ClipToRectangle(Core::C2DRectangle(0, 0, size.GetWidth(), size.GetHeight()));
    const int count = GetSamplesCount();
    // Fewer than 2 samples: nothing to show, and no empty or stale bitmap stretched either.
    if (count < 2)
        return;
    const bool vertical = m_Orientation != Horizontal;
    const Core::C2DSize bitmapSize = m_Bitmap.GetSize();
    // The bitmap is sized for the larger of pixels and samples, and is kept while long enough. As
    // the length is at least 2, a row left from the other orientation, only 1 high, is replaced by
    // a column, and the reverse.
    const int length = std::max(vertical ? size.GetHeight() : size.GetWidth(), count);
    if (vertical && bitmapSize.GetHeight() < length)
        Graphics::ReallocateBitmap(m_Bitmap, Core::C2DSize(1, length));
    else if (!vertical && bitmapSize.GetWidth() < length)
        Graphics::ReallocateBitmap(m_Bitmap, Core::C2DSize(length, 1));
    if (!m_Bitmap.GetBits())
        return;
    ComputeSamples(count, vertical);
    // Only the first count pixels are the source: 5 steps on a band 200 wide stretch a 5 by 1
    // strip, whatever the rest of the bitmap holds.
    surface.DrawBitmapStretched(m_Bitmap,
                                vertical ? Core::C2DRectangle(0, 0, 1, count) : Core::C2DRectangle(0, 0, count, 1),
                                Core::C2DRectangle(0, 0, size.GetWidth(), size.GetHeight()));
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
