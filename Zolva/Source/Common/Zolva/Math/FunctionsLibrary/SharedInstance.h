#pragma once

namespace Zolva {
namespace Math {
namespace FunctionsLibrary {

// The process-wide instance of a library function class, made on the first call (from any thread: the
// initialisation is the language's thread-safe one) and never deleted, so that holders may keep the reference for
// the whole process. Allocates only on the first call.
template <class Function>
const Function& SharedInstance()
{
    static const Function* s_pInstance = new Function();
    return *s_pInstance;
}

} // namespace FunctionsLibrary
} // namespace Math
} // namespace Zolva
