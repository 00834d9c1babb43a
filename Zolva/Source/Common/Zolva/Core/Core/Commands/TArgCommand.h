#pragma once

#include "Zolva/Core/Core/Commands/TIArgCommand.h"
#include "Zolva/Core/Core/Commands/TMemberBinding.h"

#include <utility>

namespace Zolva {
namespace Core {

// Calls a member function taking one argument of type A on a target object. The target is not owned.
template <class T, class A>
class TArgCommand : public TIArgCommand<A>, public TMemberBinding<T, void (T::*)(A)>
{
    typedef TMemberBinding<T, void (T::*)(A)> Binding;

public:
    typedef A Argument;
    typedef T Target;
    typedef typename Binding::Method Method;

    TArgCommand(T* target, Method method) : Binding(target, method) {}

    void Execute(A argument) override { this->Call(std::forward<A>(argument)); }
};

} // namespace Core
} // namespace Zolva
