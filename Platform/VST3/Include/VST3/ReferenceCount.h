#pragma once

#include "VST3/Types.h"

#include <atomic>

namespace VST3 {

// The reference counting of an object that deletes itself, shared by the stand-in's objects and the test module's.

// queryInterface's end: hands out answer with one reference taken on the count (kResultOk), or, for a null answer,
// null and kNoInterface.
inline tresult AnswerInterface(void* answer, void** object, std::atomic<uint32>& references)
{
    *object = answer;
    if (!answer)
        return kNoInterface;
    ++references;
    return kResultOk;
}

// release: takes one reference away and runs destroy (which deletes the object) when it was the last; answers the
// references left.
template <class Destroy>
uint32 ReleaseReference(std::atomic<uint32>& references, Destroy destroy)
{
    const uint32 left = --references;
    if (left == 0)
        destroy();
    return left;
}

} // namespace VST3
