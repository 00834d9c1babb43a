#pragma once

#include <atomic>
#include <string>

#include "VST3/IMessage.h"

namespace VST3 {

class HostAttributeList;

// The host's message (made by HostApplication::createInstance): an id text and an attribute list of its own, with a
// reference count that starts at 1. Not synchronised (see HostAttributeList).
class HostMessage : public IMessage
{
public:
    HostMessage();

    tresult queryInterface(const TUID iid, void** object) override;
    uint32 addRef() override;
    uint32 release() override;
    FIDString getMessageID() override;
    // A copy of the text; null clears the id. An id the memory cannot hold leaves the message without one.
    void setMessageID(FIDString id) override;
    IAttributeList* getAttributes() override;

protected:
    virtual ~HostMessage();

private:
    std::atomic<uint32> m_References;
    bool m_HasID;
    std::string m_ID;
    HostAttributeList* m_pAttributes;
};

} // namespace VST3
