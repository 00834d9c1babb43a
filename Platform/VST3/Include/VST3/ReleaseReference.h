#pragma once

#include "VST3/Types.h"

#include <atomic>

namespace VST3 {

// The release of a reference-counted object that deletes itself: takes one reference away and runs destroy (which
// deletes the object) when it was the last; answers the references left.
template <class Destroy>
uint32 ReleaseReference(std::atomic<uint32>& references, Destroy destroy)
{
    const uint32 left = --references;
    if (left == 0)
        destroy();
    return left;
}

} // namespace VST3
