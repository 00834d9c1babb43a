#pragma once

#include "Zolva/Core/Core/Commands/TIArgReturnCommand.h"
#include "Zolva/Core/Core/Commands/TMemberBinding.h"

#include <utility>

namespace Zolva {
namespace Core {

// Calls a member function taking one argument of type A on a target object and returns its result of type R.
// The target is not owned.
template <class T, class R, class A>
class TArgReturnCommand : public TIArgReturnCommand<R, A>, public TMemberBinding<T, R (T::*)(A)>
{
    typedef TMemberBinding<T, R (T::*)(A)> Binding;

public:
    typedef typename Binding::Method Method;

    TArgReturnCommand(T* target, Method method) : Binding(target, method) {}

    R Execute(A argument) override { return this->Call(std::forward<A>(argument)); }
};

} // namespace Core
} // namespace Zolva
