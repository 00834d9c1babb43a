#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/DataModel/CObjectInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstStringInfo.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The descriptor of a string object: name, comment and default string, with a change event. A passive record
// that stores what it is given (a null text reads as "") and notifies its listeners synchronously after each
// change, always, also when the text is unchanged. The CopyFrom, operator= and Equals that take a plain
// IConstObjectInfo are those of CObjectInfo and see only name and comment; those taking a string descriptor copy
// the default string too. Not synchronised: belongs to its owner's thread.
class CStringInfo : public CObjectInfo, public virtual IConstStringInfo
{
public:
    // Name, comment and default string empty.
    CStringInfo();
    // Copies name, comment and default string, without notification; the change event starts without
    // listeners.
    CStringInfo(const CStringInfo& other);
    explicit CStringInfo(const IConstStringInfo& other);
    ~CStringInfo() override;

    const char* GetDefaultValue() const override;

    // Stores the text (null gives "") and notifies once.
    void SetDefaultValue(const char* text);

    using CObjectInfo::CopyFrom;
    // Copies name, comment and default string, then notifies once. The other may be this descriptor.
    void CopyFrom(const IConstStringInfo& other);
    using CObjectInfo::operator=;
    // CopyFrom.
    CStringInfo& operator=(const IConstStringInfo& other);
    CStringInfo& operator=(const CStringInfo& other);

private:
    Core::CCharString m_DefaultValue;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
