#pragma once

namespace Zolva {
namespace Serialization {

class IDeSerialize;
class ISerialize;
class ITypeSerializable;

// Copies serialisable objects to the clipboard and pastes them back, also between plug-ins built on the
// framework. Each object is stored under a format named after a scope (which plug-in or object family may
// paste it) and the object's type. Main thread only.
class IObjectClipboard
{
public:
    virtual void Clear() = 0;
    // Adds the object under the format of the scope and type (a null type: the object's class id); the
    // class id is stored with it. The clipboard is not cleared first.
    virtual bool Copy(const ITypeSerializable& object, const char* type, const char* scope) = 0;
    virtual bool Copy(const ISerialize& object, const char* type, const char* scope) = 0;
    // Whether some format of the scope holds the type or a class that implements it (a null type: any type;
    // a null scope: any scope).
    virtual bool CanPaste(const char* type, const char* scope) const = 0;
    // Whether CreateForPaste would find a class that implements the interface.
    virtual bool CanCreateForPaste(const char* interfaceId, const char* scope) const = 0;
    // Reads the first matching object into the target; false when none matches or its data is unreadable.
    virtual bool Paste(IDeSerialize& target, const char* type, const char* scope) const = 0;
    // A new, empty object of the stored class, seen through the interface (the caller owns it and fills it
    // with Paste), or null.
    virtual void* CreateForPaste(const char* interfaceId, const char* scope) const = 0;
    virtual ~IObjectClipboard() {}
};

} // namespace Serialization
} // namespace Zolva
