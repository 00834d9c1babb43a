#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Ownership/IRefCountItem.h"
#include "Zolva/Core/Core/Ownership/RefCountItemPtr.h"
#include "Zolva/Core/Core/Ownership/WrappedPtr.h"

namespace Zolva {
namespace Containers {

// How a ValueVector exposes a stored element S as a value V and stores a value into it. The general case
// converts both ways by assignment.
template <class V, class S>
struct ValueVectorTraits
{
    static V Read(const S& stored) { return stored; }
    static void Write(S& stored, V value) { stored = value; }
};

// Texts: read as the string's text (never null), written as a copy (null as the empty text).
template <>
struct ValueVectorTraits<const char*, Zolva::Core::CCharString>
{
    static const char* Read(const Zolva::Core::CCharString& stored) { return stored.GetString(); }
    static void Write(Zolva::Core::CCharString& stored, const char* value) { stored.Assign(value); }
};

// Objects that are not owned: the address is stored; the element must have been set before it is read.
template <class X>
struct ValueVectorTraits<X&, Zolva::Core::WrappedPtr<X>>
{
    static X& Read(const Zolva::Core::WrappedPtr<X>& stored) { return *stored.Get(); }
    static void Write(Zolva::Core::WrappedPtr<X>& stored, X& value) { stored = &value; }
};

// Reference-counted items: the new item gets a reference before the old one is released (so setting the item
// already held keeps it alive); the element must have been set before it is read.
template <class X>
struct ValueVectorTraits<Zolva::Core::IRefCountItem<X>&, Zolva::Core::RefCountItemPtr<X>>
{
    static Zolva::Core::IRefCountItem<X>& Read(const Zolva::Core::RefCountItemPtr<X>& stored)
    {
        return *stored.Get();
    }
    static void Write(Zolva::Core::RefCountItemPtr<X>& stored, Zolva::Core::IRefCountItem<X>& value)
    {
        stored = &value;
    }
};

// Reference-counted items by address: null stands for "no item" and reads back as null. Storing adds a reference
// to the new item before the old one is released.
template <class X>
struct ValueVectorTraits<Zolva::Core::IRefCountItem<X>*, Zolva::Core::RefCountItemPtr<X>>
{
    static Zolva::Core::IRefCountItem<X>* Read(const Zolva::Core::RefCountItemPtr<X>& stored) { return stored.Get(); }
    static void Write(Zolva::Core::RefCountItemPtr<X>& stored, Zolva::Core::IRefCountItem<X>* value) { stored = value; }
};

} // namespace Containers
} // namespace Zolva
