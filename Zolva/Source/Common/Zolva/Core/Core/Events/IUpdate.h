#pragma once

namespace Zolva {
namespace Core {

// Something that recomputes the state it derives from what it watches: viewers, proxies and wrappers run it
// from the change events of their sources, and owners call it to bring them up to date. Runs on the caller's
// thread.
class IUpdate
{
public:
    virtual void Update() = 0;
    virtual ~IUpdate() {}
};

} // namespace Core
} // namespace Zolva
