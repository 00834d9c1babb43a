#pragma once

#include "Zolva/Core/Core/Commands/TIArgCommand.h"

#include <utility>

namespace Zolva {
namespace Core {

// Calls a member function taking one argument of type A on a target object. The target is not owned.
template <class T, class A>
class TArgCommand : public TIArgCommand<A>
{
public:
    typedef A Argument;
    typedef T Target;
    typedef void (T::*Method)(A);

    TArgCommand(T* target, Method method) : m_pMethod(method), m_pTarget(target) {}

    void Execute(A argument) override { (m_pTarget->*m_pMethod)(std::forward<A>(argument)); }

    T* GetTarget() const { return m_pTarget; }
    Method GetMethod() const { return m_pMethod; }

private:
    Method m_pMethod;
    T* m_pTarget;
};

} // namespace Core
} // namespace Zolva
