#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"

namespace Zolva {
namespace Core {

// Calls a member function without arguments on a target object. The target is not owned and must outlive the
// command; a virtual member function is dispatched virtually.
template <class T>
class TCommand : public ICommand
{
public:
    typedef void (T::*Method)();

    TCommand(T* target, Method method) : m_pMethod(method), m_pTarget(target) {}

    void Execute() override { (m_pTarget->*m_pMethod)(); }

    T* GetTarget() const { return m_pTarget; }
    Method GetMethod() const { return m_pMethod; }

private:
    Method m_pMethod;
    T* m_pTarget;
};

} // namespace Core
} // namespace Zolva
