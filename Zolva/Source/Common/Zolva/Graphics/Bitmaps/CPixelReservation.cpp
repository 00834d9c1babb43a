/*
 * Forwards reservations to an optional budget, which identifies each one by the address of this
 * object.
 */
#include "Zolva/Graphics/Bitmaps/CPixelReservation.h"

#include <utility>

namespace Zolva {
namespace Graphics {

void CPixelReservation::SetBudget(std::shared_ptr<IPixelBudget> budget)
{
    // Must come before the pointer changes, or the old budget would keep the count. Even setting
    // the same budget again drops the count, so Reserve is needed afterwards.
    Release();
    m_pBudget = std::move(budget);
}

bool CPixelReservation::Reserve(unsigned long long pixels)
{
    return !m_pBudget || m_pBudget->ReserveBuffer(this, pixels);
}

void CPixelReservation::Release()
{
    if (m_pBudget)
        m_pBudget->ReleaseBuffer(this);
}

} // namespace Graphics
} // namespace Zolva
