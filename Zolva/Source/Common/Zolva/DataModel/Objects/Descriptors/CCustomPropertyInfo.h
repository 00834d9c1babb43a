#pragma once

#include "Zolva/DataModel/CObjectInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstCustomPropertyInfo.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The descriptor of a custom property: name, comment, a default property value (never null; an empty value
// unless replaced) and an optional auxiliary object, with a change event. Owns its default value and auxiliary
// object as clones of what it is given and deletes them when it replaces them and when it goes away; each new
// clone is taken before the value it replaces is released, so a descriptor may be given its own objects. A
// passive record that notifies its listeners synchronously after each change. The CopyFrom, operator= and
// Equals that take a plain IConstObjectInfo are those of CObjectInfo and see only name and comment. Not
// synchronised: belongs to its owner's thread.
class CCustomPropertyInfo : public CObjectInfo, public virtual IConstCustomPropertyInfo
{
public:
    // Empty name and comment, an empty default value, and a clone of the auxiliary object (none for null).
    explicit CCustomPropertyInfo(const IAuxiliaryObject* auxiliaryObject = nullptr);
    // Copies name and comment and holds clones of the other's default value and auxiliary object, without
    // notification; the change event starts without listeners.
    CCustomPropertyInfo(const CCustomPropertyInfo& other);
    explicit CCustomPropertyInfo(const IConstCustomPropertyInfo& other);
    // Deletes the default value and the auxiliary object.
    ~CCustomPropertyInfo() override;

    const IDynamicPropertyValue& GetDefaultValue() const override;
    const IAuxiliaryObject* GetAuxiliaryObject() const override;

    // Holds a clone of the value as the default; notifies once unless notify is false (the quiet variant).
    void SetDefaultValue(const IDynamicPropertyValue& value, bool notify = true);
    // Holds a clone of the object, or none for null; notifies once unless notify is false (the quiet variant).
    void SetAuxiliaryObject(const IAuxiliaryObject* auxiliaryObject, bool notify = true);

    using CObjectInfo::CopyFrom;
    // Copies name and comment, holds clones of the other's default value and auxiliary object, then notifies
    // once. The other may be this descriptor.
    void CopyFrom(const IConstCustomPropertyInfo& other);
    using CObjectInfo::operator=;
    // CopyFrom.
    CCustomPropertyInfo& operator=(const IConstCustomPropertyInfo& other);
    CCustomPropertyInfo& operator=(const CCustomPropertyInfo& other);

private:
    void ReplaceDefaultValue(const IDynamicPropertyValue& value);
    void ReplaceAuxiliaryObject(const IAuxiliaryObject* auxiliaryObject);

    IDynamicPropertyValue* m_pDefaultValue;
    IAuxiliaryObject* m_pAuxiliaryObject;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
