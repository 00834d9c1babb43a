/*
 * Keeps an object's name and comment and notifies listeners through one event provider when they
 * are set or copied. The setters, CopyFrom and both assignment operators reach NotifyChange after
 * storing, so listeners read the new values. Texts are not compared first: setting an equal one
 * notifies too.
 */
#include "Zolva/DataModel/CObjectInfo.h"

namespace Zolva {
namespace DataModel {

CObjectInfo::CObjectInfo(const char* name, const char* comment) : m_Name(name), m_Comment(comment) {}

// The event provider is left out of the copy, so other's listeners are not carried over to the new
// object.
CObjectInfo::CObjectInfo(const CObjectInfo& other)
    : IConstObjectInfo(), IObjectInfo(), m_Name(other.m_Name), m_Comment(other.m_Comment)
{
}

CObjectInfo::~CObjectInfo() {}

const char* CObjectInfo::GetName() const
{
    return m_Name.GetString();
}

const char* CObjectInfo::GetComment() const
{
    return m_Comment.GetString();
}

Core::IEventProvider& CObjectInfo::GetEventProvider() const
{
    return m_EventProvider;
}

void CObjectInfo::SetName(const char* name)
{
    m_Name = name;
    NotifyChange();
}

void CObjectInfo::SetComment(const char* comment)
{
    m_Comment = comment;
    NotifyChange();
}

void CObjectInfo::CopyFrom(const IConstObjectInfo& other)
{
    // Both texts are stored before the single notification, so a listener does not meet the new
    // name with the old comment.
    CopyNameAndComment(other);
    NotifyChange();
}

CObjectInfo& CObjectInfo::operator=(const IObjectInfo& other)
{
    CopyFrom(other);
    return *this;
}

CObjectInfo& CObjectInfo::operator=(const CObjectInfo& other)
{
    // Only the texts are taken over; listeners registered on this object stay and are notified.
    CopyFrom(other);
    return *this;
}

bool CObjectInfo::Equals(const IConstObjectInfo& other) const
{
    return Core::CCharString::AreEqual(GetName(), other.GetName())
           && Core::CCharString::AreEqual(GetComment(), other.GetComment());
}

void CObjectInfo::CopyNameAndComment(const IConstObjectInfo& other)
{
    // CCharString accepts text that lies in its own buffer, so copying from itself is safe.
    m_Name = other.GetName();
    m_Comment = other.GetComment();
}

void CObjectInfo::NotifyChange()
{
    m_EventProvider.Notify();
}

} // namespace DataModel
} // namespace Zolva
