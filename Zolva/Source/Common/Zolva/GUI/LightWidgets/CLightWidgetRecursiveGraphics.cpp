/*
 * Paints a light widget and its subtree, straight onto the surface or through a bitmap of the
 * widget's size when buffering is on or the opacity is partial. Draw sets the clip, settles on the
 * bitmap and calls DrawTree, which paints the owner's drawer and then calls Draw on each visible
 * child's recursive drawer, so a child applies its own buffering and opacity. A redraw notice from
 * the owner marks the bitmap stale and is passed on. The pixel reservation is tied to the bitmap,
 * and DeleteBitmap gives both back.
 */
#include "Zolva/GUI/LightWidgets/CLightWidget.h"

#include "Zolva/Core/Math/HoldToUnit.h"
#include "Zolva/Graphics/Bitmaps/CDIBBitmap.h"
#include "Zolva/Graphics/Regions/CSimple2DRegion.h"
#include "Zolva/Graphics/Surfaces/IDrawSurface.h"

#include <memory>

namespace Zolva {
namespace GUI {

CLightWidget::CRecursiveGraphics::CRecursiveGraphics(CLightWidget& owner)
    : m_Owner(owner),
      m_OnWidgetRedraw(this, &CRecursiveGraphics::OnWidgetRedraw),
      m_Buffered(false),
      m_pBitmap(nullptr),
      m_Dirty(true)
{
    m_Owner.m_RedrawEvent.AddListener(m_OnWidgetRedraw);
}

CLightWidget::CRecursiveGraphics::~CRecursiveGraphics()
{
    // The listener is a member of this object, so it must be off the owner's event before it is
    // destroyed.
    m_Owner.m_RedrawEvent.RemoveListener(&m_OnWidgetRedraw);
    DeleteBitmap();
}

namespace {

unsigned long long PixelsOf(const Core::C2DSize& size)
{
    // The sides are widened before they are multiplied: 70000 x 70000 gives 4900000000, which 32
    // bits cannot hold. A zero or negative side counts as no pixels.
    return size.GetWidth() > 0 && size.GetHeight() > 0
               ? static_cast<unsigned long long>(size.GetWidth()) * static_cast<unsigned long long>(size.GetHeight())
               : 0;
}

int AlphaOf(float opacity)
{
    // The opacity is stored as given; it is drawn as held to 0 ... 1.
    const float product = Zolva::Math::HoldToUnit(opacity) * 255.0f;
    // Adding a half rounds to the nearest step: 0.5 gives 127.5 and so 128. Near the ends, 0.999
    // already gives 255, which counts as opaque, and 0.001 gives 0, which draws nothing.
    return static_cast<int>(static_cast<double>(product) + 0.5);
}

} // namespace

void CLightWidget::CRecursiveGraphics::DeleteBitmap()
{
    delete m_pBitmap;
    // Draw and SetPixelBudget test the pointer, so it must not outlive the bitmap.
    m_pBitmap = nullptr;
    m_Reservation.Release();
}

void CLightWidget::CRecursiveGraphics::SetPixelBudget(std::shared_ptr<Graphics::IPixelBudget> budget)
{
    m_Reservation.SetBudget(std::move(budget));
    // An existing bitmap has to fit the new budget too; when it is refused, the bitmap goes and
    // the next Draw asks again.
    if (m_pBitmap && !m_Reservation.Reserve(PixelsOf(m_pBitmap->GetSize())))
        DeleteBitmap();
}

bool CLightWidget::CRecursiveGraphics::ReserveBitmap()
{
    const int alpha = AlphaOf(m_Owner.GetOpacity());
    // The same choice as in Draw: a hidden, fully faded or plainly opaque unbuffered widget needs
    // no bitmap, so it succeeds without reserving.
    if (!m_Owner.IsVisible() || (!m_Buffered && alpha == 255) || alpha == 0)
        return true;
    return m_Reservation.Reserve(PixelsOf(GetSize()));
}

void CLightWidget::CRecursiveGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region)
{
    if (!m_Owner.IsVisible())
        return;
    const Core::C2DSize size = GetSize();
    std::unique_ptr<Graphics::ISimple2DRegion> ownRegion;
    // A buffered bitmap serves later draws that may ask for other parts, so it is painted whole,
    // whatever region this call brings. An unbuffered one is painted anew each time and needs only
    // the region.
    if (!region || m_Buffered)
        ownRegion.reset(new Graphics::CSimple2DRegion(Core::C2DRectangle(Core::C2DPoint(0, 0), size)));
    const Graphics::ISimple2DRegion& work = ownRegion ? *ownRegion : *region;
    // The clip still follows the caller's region, even when the work region is the whole widget.
    const Core::C2DRectangle clip = region ? region->GetBounds() : ownRegion->GetBounds();
    surface.SaveState();
    surface.ClipToRectangle(clip);
    const int alpha = AlphaOf(m_Owner.GetOpacity());
    const bool throughBitmap = (m_Buffered || alpha != 255) && alpha != 0;
    if (throughBitmap)
    {
        // Dropping a bitmap of another size also releases its reservation before the new size is
        // reserved.
        if (m_pBitmap && m_pBitmap->GetSize() != size)
            DeleteBitmap();
        if (!m_pBitmap && m_Reservation.Reserve(PixelsOf(size)))
        {
            m_pBitmap = new Graphics::CDIBBitmap(size, 32);
            // The flag may be false from an earlier bitmap; the new one holds no picture yet.
            m_Dirty = true;
        }
    }
    if (!throughBitmap)
    {
        if (alpha != 0)
            DrawTree(surface, work);
    }
    else if (!m_pBitmap)
    {
        // Past the pixel budget: drawn straight, at full opacity.
        DrawTree(surface, region ? *region : work);
    }
    else
    {
        const bool transparent = m_Owner.IsTransparent();
        if (m_Dirty || !m_Buffered)
        {
            // A transparent tree does not paint every pixel, so the previous picture would show
            // through without this.
            if (transparent)
                m_pBitmap->Clear();
            if (Graphics::IDrawSurface* bitmapSurface = m_pBitmap->GetSurface())
            {
                DrawTree(*bitmapSurface, work);
                // The caller owns the surface that GetSurface returns. Without a surface the flag
                // stays set and the next Draw tries again.
                delete bitmapSurface;
                m_Dirty = false;
            }
        }
        Core::C2DRectangle bounds(Core::C2DPoint(0, 0), size);
        if (region)
            bounds = region->GetIntersectionBounds(bounds);
        // One position serves both bitmap and target, because the bitmap's origin is the widget's
        // origin.
        if (transparent)
            surface.DrawBitmap(*m_pBitmap, bounds.GetPosition(), bounds.GetPosition(), bounds.GetSize(),
                               static_cast<uint8_t>(alpha));
        else
            surface.DrawBitmap(*m_pBitmap, bounds.GetPosition(), bounds.GetPosition(), bounds.GetSize());
    }
    surface.RestoreState();
}

void CLightWidget::CRecursiveGraphics::DrawTree(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion& region)
{
    // The owner comes first and the children follow in list order, so later children cover earlier
    // ones.
    m_Owner.GetGraphics()->Draw(surface, &region);
    // A child outside the region's bounds has nothing to draw: it is passed over before its region is made.
    const Core::C2DRectangle bounds = region.GetBounds();
    for (CChild* record : m_Owner.m_Children)
    {
        ILightWidget& child = *record->m_pWidget;
        if (!child.IsVisible())
            continue;
        const Core::C2DPoint position = child.GetPosition();
        if (bounds.GetIntersection(Core::C2DRectangle(position, child.GetGraphics()->GetSize())).IsEmpty())
            continue;
        // A clone is shifted because the siblings still need the original. For a child at (30,
        // 10), the region's point (35, 12) becomes (5, 2) in the child's coordinates; only then
        // can it be cut to the child's size.
        std::unique_ptr<Graphics::ISimple2DRegion> childRegion(region.Clone());
        childRegion->Offset(Core::C2DVector(-position.GetX(), -position.GetY()));
        childRegion->IntersectWithRectangle(Core::C2DRectangle(Core::C2DPoint(0, 0), child.GetGraphics()->GetSize()));
        if (childRegion->IsEmpty())
            continue;
        surface.Translate(Core::C2DVector(position.GetX(), position.GetY()));
        child.GetRecursiveGraphics()->Draw(surface, childRegion.get());
        // The child's Draw restores the state it saved, so only this shift is left to undo before
        // the next sibling.
        surface.Translate(Core::C2DVector(-position.GetX(), -position.GetY()));
    }
}

bool CLightWidget::CRecursiveGraphics::HitTest(const Core::C2DPoint& point) const
{
    if (m_Owner.GetGraphics()->HitTest(point))
        return true;
    for (const CChild* record : m_Owner.m_Children)
    {
        ILightWidget& child = *record->m_pWidget;
        Core::C2DPoint local = point;
        // Each level takes the point into the child's coordinates: (35, 12) is tested as (5, 2) in
        // a child at (30, 10).
        local += Core::C2DVector(-child.GetPosition().GetX(), -child.GetPosition().GetY());
        if (child.GetRecursiveGraphics()->HitTest(local))
            return true;
    }
    return false;
}

bool CLightWidget::CRecursiveGraphics::IsTransparent() const
{
    return m_Owner.GetGraphics()->IsTransparent();
}

Core::C2DSize CLightWidget::CRecursiveGraphics::GetSize() const
{
    return m_Owner.GetGraphics()->GetSize();
}

void CLightWidget::CRecursiveGraphics::SetSize(const Core::C2DSize& size)
{
    // The size lives in the owner's drawer alone; a bitmap of the old size is replaced when Draw
    // next compares the two.
    m_Owner.GetGraphics()->SetSize(size);
}

Core::IEventProvider& CLightWidget::CRecursiveGraphics::GetSizeEvent()
{
    return m_Owner.GetGraphics()->GetSizeEvent();
}

void CLightWidget::CRecursiveGraphics::SetBuffered(bool buffered)
{
    if (buffered == m_Buffered)
        return;
    m_Buffered = buffered;
    if (!buffered)
        DeleteBitmap();
}

void CLightWidget::CRecursiveGraphics::OnWidgetRedraw(const Core::C2DRectangle& rectangle)
{
    // Set before the notice goes out, so that a listener drawing at once does not get the stale
    // bitmap.
    m_Dirty = true;
    m_RedrawEvent.Notify(rectangle);
}

} // namespace GUI
} // namespace Zolva
