#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"

#include <type_traits>

namespace Zolva {
namespace Core {

namespace Private {

// How a wrapper frees an argument it owns. Arguments passed by value are never owned.
template <class A>
struct TArgumentOwnership
{
    static const bool CanOwn = false;
    static void Free(A) {}
};

// A pointed-to value: a character string with delete[], anything else with delete (an object with a virtual
// destructor is destroyed through it).
template <class P>
struct TArgumentOwnership<P*>
{
    static const bool CanOwn = true;
    static void Free(P* pointer)
    {
        if constexpr (std::is_same<typename std::remove_cv<P>::type, char>::value)
            delete[] pointer;
        else
            delete pointer;
    }
};

// A referenced object was allocated with new by whoever handed it over with ownership.
template <class R>
struct TArgumentOwnership<R&>
{
    static const bool CanOwn = true;
    static void Free(R& reference) { TArgumentOwnership<R*>::Free(&reference); }
};

} // namespace Private

// Turns a one-argument command (a TArgCommand or TConstArgCommand, held by value) into a plain ICommand that
// calls it with a stored argument. A pointer or reference argument is owned only when the ownership flag is 1 (any
// other value: not owned); an owned argument is freed by the wrapper's destructor (character strings with
// delete[], other values with delete, so an object with a virtual destructor, such as a preset, goes through it).
// Arguments passed by value (an int) are never owned. Not copyable, so an owned argument is freed once. Not
// synchronised.
template <class Inner>
class TArgCommandWrapper : public ICommand
{
public:
    typedef typename Inner::Argument Argument;
    typedef Private::TArgumentOwnership<Argument> Ownership;

    TArgCommandWrapper(const Inner& command, Argument argument, int owned = 0)
        : m_Command(command), m_Argument(argument), m_Owned(Ownership::CanOwn && owned == 1)
    {
    }

    // Convenience: builds the inner command from its target and member function.
    TArgCommandWrapper(typename Inner::Target* target, typename Inner::Method method, Argument argument,
                       int owned = 0)
        : m_Command(target, method), m_Argument(argument), m_Owned(Ownership::CanOwn && owned == 1)
    {
    }

    TArgCommandWrapper(const TArgCommandWrapper&) = delete;
    TArgCommandWrapper& operator=(const TArgCommandWrapper&) = delete;

    ~TArgCommandWrapper() override
    {
        if (m_Owned)
            Ownership::Free(m_Argument);
    }

    void Execute() override { (m_Command.GetTarget()->*m_Command.GetMethod())(m_Argument); }

    Argument GetArgument() const { return m_Argument; }
    bool IsArgumentOwned() const { return m_Owned; }

private:
    Inner m_Command;
    Argument m_Argument;
    bool m_Owned;
};

} // namespace Core
} // namespace Zolva
