/*
 * Forwards drawing, hit tests, transparency and size from the widget to the application object's
 * drawing delegate, with a fixed answer or no action when there is none. The delegate is asked for
 * anew in every call and never stored, so the object may change it between calls.
 */
#include "Zolva/SkinEngine/GUI/CustomWidgets/CCustomWidgetGraphics.h"

#include "Zolva/Graphics/Surfaces/IDrawSurface.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/IAppGui.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/IAppGuiGraphics.h"

namespace Zolva {
namespace AppEngine {

IAppGuiGraphics* CCustomWidgetGraphics::GetDelegate() const
{
    return m_pAppGui ? m_pAppGui->GetGraphics() : nullptr;
}

// The update region is ignored: the delegate gets only the native context and is not told which
// part needs redrawing.
void CCustomWidgetGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*)
{
    if (IAppGuiGraphics* graphics = GetDelegate())
        graphics->Draw(surface.GetNativeContext());
}

bool CCustomWidgetGraphics::HitTest(const Core::C2DPoint& point) const
{
    IAppGuiGraphics* graphics = GetDelegate();
    return graphics ? graphics->HitTest(point.GetX(), point.GetY()) : false;
}

bool CCustomWidgetGraphics::IsTransparent() const
{
    IAppGuiGraphics* graphics = GetDelegate();
    return graphics ? graphics->IsTransparent() : true;
}

void CCustomWidgetGraphics::SetSize(const Core::C2DSize& size)
{
    if (IAppGuiGraphics* graphics = GetDelegate())
    {
        // For a size of -1 x 40 the delegate hears 0 and 40, while the base class below still
        // stores -1 x 40, which keeps the automatic mark.
        graphics->SetWidth(size.GetWidth() < 0 ? 0 : size.GetWidth());
        graphics->SetHeight(size.GetHeight() < 0 ? 0 : size.GetHeight());
    }
    Graphics::C2DGraphicsBase::SetSize(size);
}

} // namespace AppEngine
} // namespace Zolva
