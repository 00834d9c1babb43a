/*
 * Implements a property descriptor that works on its own clones: what comes in passes through
 * CloneOrEmpty or CloneOf, and the two Replace helpers swap the stored pointer without telling
 * anyone. The public setters and CopyFrom add the notification after the swap, so a listener that
 * reads back through the getters finds the new state. Both assignment operators end in CopyFrom.
 */
#include "Zolva/DataModel/Objects/Descriptors/CCustomPropertyInfo.h"

#include "Zolva/DataModel/Objects/Descriptors/CEmptyDynamicPropertyValue.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

namespace {

// Turns a null result of Clone into an empty value. GetDefaultValue dereferences m_pDefaultValue
// unchecked, so each path that fills that pointer from a given value goes through here.
IDynamicPropertyValue* CloneOrEmpty(const IDynamicPropertyValue& value)
{
    IDynamicPropertyValue* clone = value.Clone();
    return clone ? clone : new CEmptyDynamicPropertyValue();
}

IAuxiliaryObject* CloneOf(const IAuxiliaryObject* object)
{
    return object ? object->Clone() : nullptr;
}

} // namespace

CCustomPropertyInfo::CCustomPropertyInfo(const IAuxiliaryObject* auxiliaryObject)
    : m_pDefaultValue(new CEmptyDynamicPropertyValue()), m_pAuxiliaryObject(CloneOf(auxiliaryObject))
{
}

CCustomPropertyInfo::CCustomPropertyInfo(const CCustomPropertyInfo& other)
    : IConstObjectInfo(), IObjectInfo(), IConstCustomPropertyInfo(), CObjectInfo(other),
      m_pDefaultValue(CloneOrEmpty(other.GetDefaultValue())), m_pAuxiliaryObject(CloneOf(other.GetAuxiliaryObject()))
{
}

CCustomPropertyInfo::CCustomPropertyInfo(const IConstCustomPropertyInfo& other)
    : CObjectInfo(other.GetName(), other.GetComment()), m_pDefaultValue(CloneOrEmpty(other.GetDefaultValue())),
      m_pAuxiliaryObject(CloneOf(other.GetAuxiliaryObject()))
{
}

CCustomPropertyInfo::~CCustomPropertyInfo()
{
    delete m_pDefaultValue;
    delete m_pAuxiliaryObject;
}

const IDynamicPropertyValue& CCustomPropertyInfo::GetDefaultValue() const
{
    return *m_pDefaultValue;
}

const IAuxiliaryObject* CCustomPropertyInfo::GetAuxiliaryObject() const
{
    return m_pAuxiliaryObject;
}

void CCustomPropertyInfo::SetDefaultValue(const IDynamicPropertyValue& value, bool notify)
{
    ReplaceDefaultValue(value);
    if (notify)
        NotifyChange();
}

void CCustomPropertyInfo::SetAuxiliaryObject(const IAuxiliaryObject* auxiliaryObject, bool notify)
{
    ReplaceAuxiliaryObject(auxiliaryObject);
    if (notify)
        NotifyChange();
}

void CCustomPropertyInfo::CopyFrom(const IConstCustomPropertyInfo& other)
{
    // All three parts are in place before the single NotifyChange below, which is why the Replace
    // helpers are used here and not the notifying setters.
    CopyNameAndComment(other);
    ReplaceDefaultValue(other.GetDefaultValue());
    ReplaceAuxiliaryObject(other.GetAuxiliaryObject());
    NotifyChange();
}

CCustomPropertyInfo& CCustomPropertyInfo::operator=(const IConstCustomPropertyInfo& other)
{
    CopyFrom(other);
    return *this;
}

CCustomPropertyInfo& CCustomPropertyInfo::operator=(const CCustomPropertyInfo& other)
{
    // The cast picks the overload that also copies the default value and auxiliary object; the
    // using declaration makes the CObjectInfo overloads visible too.
    CopyFrom(static_cast<const IConstCustomPropertyInfo&>(other));
    return *this;
}

void CCustomPropertyInfo::ReplaceDefaultValue(const IDynamicPropertyValue& value)
{
    // If cloning throws, the member still points to the old value, which has not been deleted yet.
    IDynamicPropertyValue* clone = CloneOrEmpty(value);
    delete m_pDefaultValue;
    m_pDefaultValue = clone;
}

void CCustomPropertyInfo::ReplaceAuxiliaryObject(const IAuxiliaryObject* auxiliaryObject)
{
    IAuxiliaryObject* clone = CloneOf(auxiliaryObject);
    // Deleting null does nothing, so a descriptor without an auxiliary object needs no check.
    delete m_pAuxiliaryObject;
    m_pAuxiliaryObject = clone;
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
