#pragma once

#include <utility>

namespace Zolva {
namespace Core {

// The object and member function that a member-function command calls, shared by TCommand, TConstCommand,
// TReturnCommand, TArgCommand, TConstArgCommand and TArgReturnCommand. Target is the class of the object as the
// command sees it (const for the const commands). The target is not owned and must outlive the command; a virtual
// member function is dispatched virtually. Calling allocates nothing.
template <class Target, class MethodType>
class TMemberBinding
{
public:
    typedef MethodType Method;

    TMemberBinding(Target* target, Method method) : m_pMethod(method), m_pTarget(target) {}

    Target* GetTarget() const { return m_pTarget; }
    Method GetMethod() const { return m_pMethod; }

protected:
    template <class... Arguments>
    decltype(auto) Call(Arguments&&... arguments) const
    {
        return (m_pTarget->*m_pMethod)(std::forward<Arguments>(arguments)...);
    }

private:
    Method m_pMethod;
    Target* m_pTarget;
};

} // namespace Core
} // namespace Zolva
