/*
 * Wraps a context in a bitmap and can hand it back; with the native pointer cleared, the base
 * destructor finds no buffer to delete and no context to release.
 */
#include "Zolva/Graphics/Bitmaps/CBitmapAdapter.h"

namespace Zolva {
namespace Graphics {

CBitmapAdapter::CBitmapAdapter(CGContextRef context) : CBitmap(context) {}

CGContextRef CBitmapAdapter::DetachNativeContext()
{
    CGContextRef context = GetNativeContext();
    if (m_pRecord)
        m_pRecord->SetNative(nullptr);
    return context;
}

} // namespace Graphics
} // namespace Zolva
