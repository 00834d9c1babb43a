#pragma once

#include "Zolva/Core/Core/Commands/TIReturnCommand.h"

namespace Zolva {
namespace Core {

// Calls a member function without arguments on a target object and returns its result. The target is not
// owned.
template <class T, class R>
class TReturnCommand : public TIReturnCommand<R>
{
public:
    typedef R (T::*Method)();

    TReturnCommand(T* target, Method method) : m_pMethod(method), m_pTarget(target) {}

    R Execute() override { return (m_pTarget->*m_pMethod)(); }

    T* GetTarget() const { return m_pTarget; }
    Method GetMethod() const { return m_pMethod; }

private:
    Method m_pMethod;
    T* m_pTarget;
};

} // namespace Core
} // namespace Zolva
