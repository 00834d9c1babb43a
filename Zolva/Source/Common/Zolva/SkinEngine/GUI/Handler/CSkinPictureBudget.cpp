/*
 * Keeps one running pixel total fed from two sides: pictures, counted once per key until Clear,
 * and buffers, counted per holder until released or reserved anew.
 */
#include "Zolva/SkinEngine/GUI/Handler/CSkinPictureBudget.h"

namespace Zolva {
namespace AppEngine {

const unsigned long long CSkinPictureBudget::kMaxPixels;

bool CSkinPictureBudget::Admit(const std::string& key, unsigned long long pixels)
{
    if (Holds(key))
        return true;
    // Comparing with the remainder avoids an overflowing sum, and the first test keeps the
    // subtraction from wrapping when the maximum was lowered below the total.
    if (m_Pixels > m_MaxPixels || pixels > m_MaxPixels - m_Pixels)
        return false;
    m_Keys.insert(key);
    m_Pixels += pixels;
    return true;
}

void CSkinPictureBudget::Clear()
{
    m_Keys.clear();
    m_Buffers.clear();
    m_Pixels = 0;
}

bool CSkinPictureBudget::ReserveBuffer(const void* holder, unsigned long long pixels)
{
    const auto found = m_Buffers.find(holder);
    const unsigned long long earlier = found == m_Buffers.end() ? 0 : found->second;
    // A holder's earlier amount is replaced, not added: with 100 counted, 30 of them its own,
    // reserving 50 gives 120.
    const unsigned long long others = m_Pixels - earlier;
    if (others > m_MaxPixels || pixels > m_MaxPixels - others)
        return false;
    m_Pixels = others + pixels;
    m_Buffers[holder] = pixels;
    return true;
}

void CSkinPictureBudget::ReleaseBuffer(const void* holder)
{
    const auto found = m_Buffers.find(holder);
    if (found == m_Buffers.end())
        return;
    m_Pixels -= found->second;
    m_Buffers.erase(found);
}

} // namespace AppEngine
} // namespace Zolva
