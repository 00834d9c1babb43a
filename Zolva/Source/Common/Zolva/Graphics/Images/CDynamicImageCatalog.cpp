/*
 * Changes the number of slots of a catalog while keeping the elements below the new count.
 */
#include "Zolva/Graphics/Images/CDynamicImageCatalog.h"

#include "Zolva/Graphics/Images/CImageElement.h"

namespace Zolva {
namespace Graphics {

CDynamicImageCatalog::CDynamicImageCatalog(int count) : CImageCatalog(count) {}

void CDynamicImageCatalog::SetCount(int count)
{
    if (count < 0)
        count = 0;
    const int oldCount = m_Elements.GetCount();
    // Deleting comes before Resize, which drops these pointers.
    for (int i = count; i < oldCount; ++i)
    {
        delete m_Elements[i];
        m_Elements[i] = nullptr;
    }
    m_Elements.Resize(count);
    // New slots must be null, because the destructor deletes whatever they hold.
    for (int i = oldCount; i < count; ++i)
        m_Elements[i] = nullptr;
}

} // namespace Graphics
} // namespace Zolva
