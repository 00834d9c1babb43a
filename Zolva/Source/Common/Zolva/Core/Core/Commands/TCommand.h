#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/Commands/TMemberBinding.h"

namespace Zolva {
namespace Core {

// Calls a member function without arguments on a target object. The target is not owned and must outlive the
// command; a virtual member function is dispatched virtually.
template <class T>
class TCommand : public ICommand, public TMemberBinding<T, void (T::*)()>
{
    typedef TMemberBinding<T, void (T::*)()> Binding;

public:
    typedef typename Binding::Method Method;

    TCommand(T* target, Method method) : Binding(target, method) {}

    void Execute() override { this->Call(); }
};

} // namespace Core
} // namespace Zolva
