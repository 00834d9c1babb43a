#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"

namespace Zolva {
namespace Core {

// Calls a const member function without arguments on a const target object. The target is not owned.
template <class T>
class TConstCommand : public ICommand
{
public:
    typedef void (T::*Method)() const;

    TConstCommand(const T* target, Method method) : m_pMethod(method), m_pTarget(target) {}

    void Execute() override { (m_pTarget->*m_pMethod)(); }

    const T* GetTarget() const { return m_pTarget; }
    Method GetMethod() const { return m_pMethod; }

private:
    Method m_pMethod;
    const T* m_pTarget;
};

} // namespace Core
} // namespace Zolva
