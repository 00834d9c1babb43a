#pragma once

#include <atomic>

#include "VST3/FUnknown.h"

namespace ZolvaTest {

// Reference counting shared by the test objects: they live on the stack of the test, and the count shows that
// the host balances its references.
template <class Base>
class TVST3Counted : public Base
{
public:
    ::VST3::tresult queryInterface(const ::VST3::TUID iid, void** object) override
    {
        if (::VST3::IdsEqual(iid, Base::iid) || ::VST3::IdsEqual(iid, ::VST3::FUnknown::iid))
        {
            *object = this;
            addRef();
            return ::VST3::kResultOk;
        }
        *object = nullptr;
        return ::VST3::kNoInterface;
    }
    ::VST3::uint32 addRef() override { return ++m_References; }
    ::VST3::uint32 release() override { return --m_References; }

    std::atomic<::VST3::uint32> m_References{1};
};

} // namespace ZolvaTest
