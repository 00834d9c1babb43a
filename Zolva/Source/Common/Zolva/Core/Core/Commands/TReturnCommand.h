#pragma once

#include "Zolva/Core/Core/Commands/TIReturnCommand.h"
#include "Zolva/Core/Core/Commands/TMemberBinding.h"

namespace Zolva {
namespace Core {

// Calls a member function without arguments on a target object and returns its result. The target is not
// owned.
template <class T, class R>
class TReturnCommand : public TIReturnCommand<R>, public TMemberBinding<T, R (T::*)()>
{
    typedef TMemberBinding<T, R (T::*)()> Binding;

public:
    typedef typename Binding::Method Method;

    TReturnCommand(T* target, Method method) : Binding(target, method) {}

    R Execute() override { return this->Call(); }
};

} // namespace Core
} // namespace Zolva
