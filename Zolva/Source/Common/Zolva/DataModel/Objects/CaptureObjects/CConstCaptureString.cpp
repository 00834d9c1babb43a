/*
 * Keeps a text beside its descriptor and lends it out as a plain pointer.
 */
#include "Zolva/DataModel/Objects/CaptureObjects/CConstCaptureString.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CConstCaptureString::CConstCaptureString(const char* text) : TConstCaptureObjectBase(text) {}

CConstCaptureString::~CConstCaptureString() {}

const char* CConstCaptureString::GetValue() const
{
    // Points into m_Value, so a caller keeping the text across a change must copy it.
    return m_Value.GetString();
}

CStringInfo& CConstCaptureString::GetStringInfo()
{
    return m_Info;
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
