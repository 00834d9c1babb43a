#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/DataModel/IObjectInfo.h"

namespace Zolva {
namespace DataModel {

// The plain object descriptor: a name and a comment held as strings, so that GetName and GetComment never
// return null ("" when empty; a null text given to it is stored as ""), and a change event. The base of the
// string, custom-property and action descriptors. A passive record: it stores what it is given and notifies
// its listeners synchronously after each change. Not synchronised; belongs to its owner's thread.
class CObjectInfo : public virtual IObjectInfo
{
public:
    CObjectInfo(const char* name = "", const char* comment = "");
    // Copies name and comment; the copy's change event starts without listeners.
    CObjectInfo(const CObjectInfo& other);
    // The event is destroyed without notifying; listeners are not deleted.
    ~CObjectInfo() override;

    const char* GetName() const override;
    const char* GetComment() const override;
    Core::IEventProvider& GetEventProvider() const override;

    // Store the text and notify, whether or not the text changed.
    void SetName(const char* name) override;
    void SetComment(const char* comment) override;

    // Copies the other's name and comment, then notifies once.
    virtual void CopyFrom(const IConstObjectInfo& other);
    // CopyFrom.
    virtual CObjectInfo& operator=(const IObjectInfo& other);
    // True when name and comment equal the other's by the null-safe comparison (two nulls are equal, a null
    // equals no text, not even ""): an empty name of this object does not equal a null name of the other.
    virtual bool Equals(const IConstObjectInfo& other) const;

    // CopyFrom.
    CObjectInfo& operator=(const CObjectInfo& other);

protected:
    // Copies name and comment without notifying; derived descriptors copy their own data and notify once.
    void CopyNameAndComment(const IConstObjectInfo& other);
    // Runs the change event's listeners.
    void NotifyChange();

private:
    mutable Core::CEventProvider m_EventProvider;
    Core::CCharString m_Name;
    Core::CCharString m_Comment;
};

} // namespace DataModel
} // namespace Zolva
