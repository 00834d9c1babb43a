#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace Zolva {
namespace DataModel {

// Holds a pointer to a member function of S (or of a base of S, const or not, with any result) and calls it on
// an object of S with arguments A..., each converted to its parameter's type (an int to an enumeration), giving a
// result of type R (void ignores the function's result). Lets the value wrappers bind getters, setters and edit
// brackets of any signature that fits without allocating. A caller constructed from nullptr, or from a null
// member-function pointer, is unset and must not be called.
template <class S, class R, class... A>
class TMemberFunctionCaller
{
public:
    TMemberFunctionCaller() : m_pInvoke(nullptr) {}
    TMemberFunctionCaller(std::nullptr_t) : m_pInvoke(nullptr) {}

    template <class M>
    TMemberFunctionCaller(M method) : m_pInvoke(nullptr)
    {
        static_assert(std::is_member_function_pointer<M>::value, "a member function of S or of a base of S");
        static_assert(sizeof(M) <= sizeof(m_Method), "member-function pointer too large");
        if (method == nullptr)
            return;
        // The pointer is kept as its bytes and copied back into an M before the call (member-function pointers
        // are trivially copyable), so no conversion between member-function types is involved.
        std::memcpy(m_Method, &method, sizeof(M));
        m_pInvoke = &Invoke<M>;
    }

    bool IsSet() const { return m_pInvoke != nullptr; }

    R Call(S& object, A... arguments) const { return m_pInvoke(object, m_Method, arguments...); }

private:
    typedef R (*Invoker)(S&, const unsigned char*, A...);

    template <class M>
    static R Invoke(S& object, const unsigned char* bytes, A... arguments)
    {
        M method;
        std::memcpy(&method, bytes, sizeof(M));
        return static_cast<R>(CallConverted(object, method, arguments...));
    }

    // Each argument reaches the function as the type of its parameter, so that an int reaches a setter that
    // takes an enumeration.
    template <class C, class T, class... P>
    static T CallConverted(S& object, T (C::*method)(P...), A... arguments)
    {
        return (object.*method)(static_cast<P>(arguments)...);
    }
    template <class C, class T, class... P>
    static T CallConverted(S& object, T (C::*method)(P...) const, A... arguments)
    {
        return (object.*method)(static_cast<P>(arguments)...);
    }

    unsigned char m_Method[4 * sizeof(void*)] = {};
    Invoker m_pInvoke;
};

} // namespace DataModel
} // namespace Zolva
