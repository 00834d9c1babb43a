#pragma once

#include "Zolva/Core/Runtime/CObjectsFactory.h"
#include "Zolva/Core/Runtime/TObjectFactory.h"
#include "Zolva/Core/Runtime/TTypeInfo.h"

namespace Zolva {
namespace Runtime {

// The static registration of class T under interface I. The source file that defines T ends with
//     template <> bool TStaticFactory<T, I>::registered = TStaticFactory<T, I>::Register();
// which registers a function-static TObjectFactory of T and I (living to process exit) while the library loads
// and keeps the result.
template <class T, class I>
class TStaticFactory
{
public:
    static bool registered;

    static bool Register()
    {
        static TObjectFactory<T, I> s_Factory;
        return RegisterType(TTypeInfo<T>::GetInstance().GetId(), TTypeInfo<I>::GetInstance().GetId(), &s_Factory);
    }
};

// The basic types the Foundation registers, each as itself (class id = interface id).
template <> bool TStaticFactory<float, float>::registered;
template <> bool TStaticFactory<double, double>::registered;
template <> bool TStaticFactory<char, char>::registered;

} // namespace Runtime
} // namespace Zolva
