#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureString.h"

#include <cstring>

namespace Zolva {
namespace DataModel {
namespace Objects {

CCaptureString::CCaptureString() {}

CCaptureString::~CCaptureString() {}

void CCaptureString::SetValue(const char* text)
{
    if (std::strcmp(text ? text : "", m_Value.GetString()) == 0)
        return;
    StoreValue(text);
    m_ValueChangedEvent.Notify();
}

void CCaptureString::StoreValue(const char* text)
{
    // CCharString accepts text that lies in its own buffer.
    m_Value = text;
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
