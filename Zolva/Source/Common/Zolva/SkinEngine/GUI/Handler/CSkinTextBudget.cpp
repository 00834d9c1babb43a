/*
 * Counts laid-out text bytes against a maximum; one refusal latches, so that even a smaller text
 * fails afterwards, until Clear lifts it.
 */
#include "Zolva/SkinEngine/GUI/Handler/CSkinTextBudget.h"

namespace Zolva {
namespace AppEngine {

const std::size_t CSkinTextBudget::kMaxBytes;

bool CSkinTextBudget::Admit(std::size_t bytes)
{
    if (m_Refused || m_Bytes > m_MaxBytes || bytes > m_MaxBytes - m_Bytes)
    {
        m_Refused = true;
        return false;
    }
    m_Bytes += bytes;
    return true;
}

void CSkinTextBudget::Clear()
{
    m_Bytes = 0;
    m_Refused = false;
}

} // namespace AppEngine
} // namespace Zolva
