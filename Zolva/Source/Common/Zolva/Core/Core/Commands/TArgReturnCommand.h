#pragma once

#include "Zolva/Core/Core/Commands/TIArgReturnCommand.h"

#include <utility>

namespace Zolva {
namespace Core {

// Calls a member function taking one argument of type A on a target object and returns its result of type R.
// The target is not owned.
template <class T, class R, class A>
class TArgReturnCommand : public TIArgReturnCommand<R, A>
{
public:
    typedef R (T::*Method)(A);

    TArgReturnCommand(T* target, Method method) : m_pMethod(method), m_pTarget(target) {}

    R Execute(A argument) override { return (m_pTarget->*m_pMethod)(std::forward<A>(argument)); }

    T* GetTarget() const { return m_pTarget; }
    Method GetMethod() const { return m_pMethod; }

private:
    Method m_pMethod;
    T* m_pTarget;
};

} // namespace Core
} // namespace Zolva
