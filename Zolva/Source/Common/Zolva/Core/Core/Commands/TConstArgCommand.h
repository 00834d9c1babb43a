#pragma once

#include "Zolva/Core/Core/Commands/TIArgCommand.h"

#include <utility>

namespace Zolva {
namespace Core {

// Calls a const member function taking one argument of type A on a const target object. The target is not
// owned.
template <class T, class A>
class TConstArgCommand : public TIArgCommand<A>
{
public:
    typedef A Argument;
    typedef const T Target;
    typedef void (T::*Method)(A) const;

    TConstArgCommand(const T* target, Method method) : m_pMethod(method), m_pTarget(target) {}

    void Execute(A argument) override { (m_pTarget->*m_pMethod)(std::forward<A>(argument)); }

    const T* GetTarget() const { return m_pTarget; }
    Method GetMethod() const { return m_pMethod; }

private:
    Method m_pMethod;
    const T* m_pTarget;
};

} // namespace Core
} // namespace Zolva
