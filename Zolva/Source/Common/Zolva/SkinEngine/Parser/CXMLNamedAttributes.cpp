#include "Zolva/SkinEngine/Parser/CXMLNamedAttributes.h"

#include "Zolva/Core/Core/CCharString.h"
#include "Zolva/SkinEngine/Parser/XMLText.h"

namespace Zolva {
namespace AppEngine {

void CXMLNamedAttributes::SetValue(const XMLCh* name, const XMLCh* value)
{
    Zolva::Core::CCharString nameText;
    Zolva::Core::CCharString valueText;
    TranscodeToUTF8(name, nameText);
    TranscodeToUTF8(value, valueText);
    SetValue(nameText.GetString(), valueText.GetString());
}

} // namespace AppEngine
} // namespace Zolva
