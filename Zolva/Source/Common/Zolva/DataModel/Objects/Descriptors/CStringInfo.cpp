/*
 * Adds a default string to the name, comment and change event of CObjectInfo. SetDefaultValue and
 * CopyFrom store without comparing and notify afterwards, and both assignment operators go through
 * CopyFrom.
 */
#include "Zolva/DataModel/Objects/Descriptors/CStringInfo.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CStringInfo::CStringInfo() {}

CStringInfo::CStringInfo(const CStringInfo& other)
    : IConstObjectInfo(), IObjectInfo(), IConstStringInfo(), CObjectInfo(other), m_DefaultValue(other.m_DefaultValue)
{
}

CStringInfo::CStringInfo(const IConstStringInfo& other)
    : CObjectInfo(other.GetName(), other.GetComment()), m_DefaultValue(other.GetDefaultValue())
{
}

CStringInfo::~CStringInfo() {}

const char* CStringInfo::GetDefaultValue() const
{
    return m_DefaultValue.GetString();
}

void CStringInfo::SetDefaultValue(const char* text)
{
    m_DefaultValue = text;
    NotifyChange();
}

void CStringInfo::CopyFrom(const IConstStringInfo& other)
{
    // CCharString accepts text that lies in its own buffer, so copying from itself is safe.
    CopyNameAndComment(other);
    // Stored before the notification, so listeners see name, comment and default string change
    // together.
    m_DefaultValue = other.GetDefaultValue();
    NotifyChange();
}

CStringInfo& CStringInfo::operator=(const IConstStringInfo& other)
{
    CopyFrom(other);
    return *this;
}

CStringInfo& CStringInfo::operator=(const CStringInfo& other)
{
    // The cast picks the overload that includes the default string over the inherited ones.
    CopyFrom(static_cast<const IConstStringInfo&>(other));
    return *this;
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
