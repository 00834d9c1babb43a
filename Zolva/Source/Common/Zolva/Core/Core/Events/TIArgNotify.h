#pragma once

namespace Zolva {
namespace Core {

// The notifying side of an event whose listeners receive an argument of type A.
template <class A>
class TIArgNotify
{
public:
    virtual void Notify(A argument) = 0;
    virtual ~TIArgNotify() {}
};

} // namespace Core
} // namespace Zolva
