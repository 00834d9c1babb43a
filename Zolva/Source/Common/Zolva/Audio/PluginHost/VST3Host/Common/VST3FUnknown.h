#pragma once

#include <atomic>

#include "VST3/FUnknown.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

// The object part that the host's VST 3 objects share: the plug-in's root interface with a virtual destructor,
// so that the release of the last reference, made on whichever interface, deletes the whole object, and the one
// reference count (starting at 1, changed atomically on any thread) that each class's addRef and release use.
class VST3FUnknown : public ::VST3::FUnknown
{
public:
    virtual ~VST3FUnknown() {}

protected:
    VST3FUnknown() : m_References(1) {}

    ::VST3::uint32 AddReference() { return ++m_References; }
    // Deletes the object when the count reaches 0.
    ::VST3::uint32 ReleaseReference()
    {
        const ::VST3::uint32 left = --m_References;
        if (left == 0)
            delete this;
        return left;
    }
    // queryInterface's answer: the interface found (one reference added) or, for none, kNoInterface and null.
    ::VST3::tresult AnswerInterface(void* answer, void** object)
    {
        *object = answer;
        if (!answer)
            return ::VST3::kNoInterface;
        AddReference();
        return ::VST3::kResultOk;
    }

private:
    std::atomic<::VST3::uint32> m_References;
};

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
