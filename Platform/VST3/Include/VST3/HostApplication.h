#pragma once

#include <atomic>

#include "VST3/IHostApplication.h"

namespace VST3 {

// A host application object with a reference count that starts at 1: answers its name ("Host", replaced by
// hosts that derive from it) and makes the objects a plug-in asks it for: a message (class and interface
// IMessage) and an attribute list (IAttributeList), each new with one reference for the caller. Any other class
// answers kResultFalse with a null object.
class HostApplication : public IHostApplication
{
public:
    HostApplication();
    virtual ~HostApplication();

    tresult queryInterface(const TUID iid, void** object) override;
    uint32 addRef() override;
    uint32 release() override;
    tresult getName(String128 name) override;
    // The new object of class `cid` as interface `iid` (kNoInterface, and nothing kept, when it has no such face).
    tresult createInstance(TUID cid, TUID iid, void** object) override;

private:
    std::atomic<uint32> m_References;
};

} // namespace VST3
