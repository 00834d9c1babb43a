#include "Zolva/SkinEngine/GUI/Handler/CSkinPictureBudget.h"

namespace Zolva {
namespace AppEngine {

const unsigned long long CSkinPictureBudget::kMaxPixels;

bool CSkinPictureBudget::Admit(const std::string& key, unsigned long long pixels)
{
    if (Holds(key))
        return true;
    if (pixels > kMaxPixels - m_Pixels)
        return false;
    m_Keys.insert(key);
    m_Pixels += pixels;
    return true;
}

void CSkinPictureBudget::Clear()
{
    m_Keys.clear();
    m_Pixels = 0;
}

} // namespace AppEngine
} // namespace Zolva
