#pragma once

namespace Zolva {
namespace Core {

// A reference-counted value. Its creator holds the first reference; AddRef adds one, Release drops one and
// deletes the item when the last reference goes. The held value is read through Get and is not changed while
// the item is shared. Whether the count is thread-safe depends on the implementation (RefCountItem: one
// thread; MTRefCountItem: any threads).
template <class T>
class IRefCountItem
{
public:
    virtual void AddRef() = 0;
    virtual void Release() = 0;
    virtual int GetRefCount() const = 0;
    virtual T Get() const = 0;

    // Convenience accessors; both return Get().
    operator T() const { return Get(); }
    T operator->() const { return Get(); }

protected:
    virtual ~IRefCountItem() {}
};

// A counted reference to an object.
template <class T>
class IRefCountItem<T&>
{
public:
    virtual void AddRef() = 0;
    virtual void Release() = 0;
    virtual int GetRefCount() const = 0;
    virtual T& Get() const = 0;

    // Convenience accessors; all return Get() (the arrow as the object's address).
    operator T&() const { return Get(); }
    T& operator*() const { return Get(); }
    T* operator->() const { return &Get(); }

protected:
    virtual ~IRefCountItem() {}
};

} // namespace Core
} // namespace Zolva
