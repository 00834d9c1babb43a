#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/Commands/TMemberBinding.h"

namespace Zolva {
namespace Core {

// Calls a const member function without arguments on a const target object. The target is not owned.
template <class T>
class TConstCommand : public ICommand, public TMemberBinding<const T, void (T::*)() const>
{
    typedef TMemberBinding<const T, void (T::*)() const> Binding;

public:
    typedef typename Binding::Method Method;

    TConstCommand(const T* target, Method method) : Binding(target, method) {}

    void Execute() override { this->Call(); }
};

} // namespace Core
} // namespace Zolva
