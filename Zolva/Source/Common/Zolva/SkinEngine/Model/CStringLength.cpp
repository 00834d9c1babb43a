/*
 * Measures the string's current text at each call, keeping no length that could go stale.
 */
#include "Zolva/SkinEngine/Model/CStringLength.h"

#include "Zolva/Core/Core/Strings/CCharString.h"

namespace Zolva {
namespace AppEngine {

int CStringLength::GetLength() const
{
    return static_cast<int>(Core::CCharString::SafeLength(m_pString->GetValue()));
}

} // namespace AppEngine
} // namespace Zolva
