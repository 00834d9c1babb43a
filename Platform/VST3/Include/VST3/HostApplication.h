#pragma once

#include <atomic>

#include "VST3/IHostApplication.h"

namespace VST3 {

// A host application object with a reference count that starts at 1: answers its name ("Host", replaced by
// hosts that derive from it) and creates no objects (createInstance answers kNotImplemented, a gap a host that
// needs messages finds at once).
class HostApplication : public IHostApplication
{
public:
    HostApplication();
    virtual ~HostApplication();

    tresult queryInterface(const TUID iid, void** object) override;
    uint32 addRef() override;
    uint32 release() override;
    tresult getName(String128 name) override;
    tresult createInstance(TUID cid, TUID iid, void** object) override;

private:
    std::atomic<uint32> m_References;
};

} // namespace VST3
