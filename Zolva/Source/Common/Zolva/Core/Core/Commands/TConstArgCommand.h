#pragma once

#include "Zolva/Core/Core/Commands/TIArgCommand.h"
#include "Zolva/Core/Core/Commands/TMemberBinding.h"

#include <utility>

namespace Zolva {
namespace Core {

// Calls a const member function taking one argument of type A on a const target object. The target is not
// owned.
template <class T, class A>
class TConstArgCommand : public TIArgCommand<A>, public TMemberBinding<const T, void (T::*)(A) const>
{
    typedef TMemberBinding<const T, void (T::*)(A) const> Binding;

public:
    typedef A Argument;
    typedef const T Target;
    typedef typename Binding::Method Method;

    TConstArgCommand(const T* target, Method method) : Binding(target, method) {}

    void Execute(A argument) override { this->Call(std::forward<A>(argument)); }
};

} // namespace Core
} // namespace Zolva
