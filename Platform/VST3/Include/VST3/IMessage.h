#pragma once

#include "VST3/IAttributeList.h"

namespace VST3 {

// What one half of a plug-in sends the other through IConnectionPoint::notify: an id text and an attribute list.
// Made by the host (IHostApplication::createInstance); the sender releases it after notify.
class IMessage : public FUnknown
{
public:
    static constexpr TUID iid = VST3_ID(0x5A563300, 0x4D657373, 0x61676500, 0x00000016);

    // The id set last, null before any.
    virtual FIDString getMessageID() = 0;
    virtual void setMessageID(FIDString id) = 0;
    // The message's own list (no reference is added: it lives as long as the message).
    virtual IAttributeList* getAttributes() = 0;
};

} // namespace VST3
