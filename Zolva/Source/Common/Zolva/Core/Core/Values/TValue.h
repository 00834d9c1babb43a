#pragma once

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Values/TIValue.h"
#include "Zolva/Core/Core/Ownership/TOwnership.h"
#include "Zolva/Core/Core/Strings/DuplicateText.h"
#include "Zolva/Core/Core/Values/TValueCopy.h"

#include <atomic>
#include <cstring>
#include <type_traits>

namespace Zolva {
namespace Core {

// An observable value: a value of type T and the event provider P (CEventProvider, or CMTEventProvider for a
// value whose listeners may be added and notified from several threads). SetValue notifies the listeners on the
// setter's thread, only when the value changes. One writer at a time; over CMTEventProvider the value may be read
// from any thread while it is written (it is stored atomically, without a lock), other instances belong to one
// thread.
//
// This form is for plain values (int, bool, double, enumerations), compared with ==. The specialisations below
// hold a text (const char*) and a cloneable object (a reference type).
template <class T, class P = CEventProvider>
class TValue : public virtual TIValue<T>
{
public:
    explicit TValue(T value = T()) : m_Value(value) {}
    // Destroys the provider; listeners are not deleted.
    ~TValue() override {}

    TValue(const TValue&) = delete;
    TValue& operator=(const TValue&) = delete;

    IEventProvider& GetValueChangedEvent() override { return m_Provider; }
    T GetValue() const override { return m_Value.load(); }

    // Stores the value and notifies, unless it equals the held value.
    void SetValue(T value) override
    {
        if (m_Value.load() == value)
            return;
        m_Value.store(value);
        m_Provider.Notify();
    }

    // A copy of the value, for value factories.
    typename TValueCopy<T>::Type CreateCopy() const { return m_Value.load(); }

private:
    std::atomic<T> m_Value;
    P m_Provider;
};

// A text value: holds its own copy of the text (or null) and frees it when replaced and on destruction. Two nulls
// are equal, a null and a text differ, two texts are compared by content.
template <class P>
class TValue<const char*, P> : public virtual TIValue<const char*>
{
public:
    // Holds a copy of the text; with copy false the text is held as given, not owned, and must outlive its use.
    explicit TValue(const char* value = nullptr, bool copy = true)
        : m_pText(copy ? DuplicateText(value) : value), m_Owned(copy)
    {
    }

    // Frees an owned text and destroys the provider; listeners are not deleted.
    ~TValue() override
    {
        if (m_Owned)
            delete[] m_pText;
    }

    TValue(const TValue&) = delete;
    TValue& operator=(const TValue&) = delete;

    IEventProvider& GetValueChangedEvent() override { return m_Provider; }
    // The held text, possibly null; valid until the next SetValue.
    const char* GetValue() const override { return m_pText; }

    // When the text differs from the held one: holds a new copy (null stays null), frees the previous owned copy
    // and notifies. The argument may point into the held text.
    void SetValue(const char* value) override
    {
        if (Equal(m_pText, value))
            return;
        const char* copy = DuplicateText(value);
        if (m_Owned)
            delete[] m_pText;
        m_pText = copy;
        m_Owned = true;
        m_Provider.Notify();
    }

    // A new[] copy of the text that the caller owns; null when the text is null.
    char* CreateCopy() const { return DuplicateText(m_pText); }

private:
    static bool Equal(const char* first, const char* second)
    {
        if (!first || !second)
            return first == second;
        return std::strcmp(first, second) == 0;
    }

    const char* m_pText;
    bool m_Owned;
    P m_Provider;
};

// An object value (T is a const reference to an object with a Clone operation, such as a function): holds its own
// clone of the object. SetValue does not compare: every call holds a new clone and notifies.
template <class T, class P>
class TValue<T&, P> : public virtual TIValue<T&>
{
    typedef typename std::remove_const<T>::type Object;

public:
    // Holds no object until the first SetValue.
    TValue() {}
    // Holds a clone of the object.
    explicit TValue(T& value) : m_Object(value.Clone(), true) {}

    // Deletes the held clone and destroys the provider; listeners are not deleted.
    ~TValue() override {}

    TValue(const TValue&) = delete;
    TValue& operator=(const TValue&) = delete;

    IEventProvider& GetValueChangedEvent() override { return m_Provider; }
    // The held clone; call only when HasValue. Valid until the next SetValue.
    T& GetValue() const override { return *m_Object.Get(); }
    bool HasValue() const { return m_Object.Get() != nullptr; }

    // Holds a clone of the object, deletes the previous clone, and notifies. The argument may be the held object.
    void SetValue(T& value) override
    {
        m_Object.Set(value.Clone(), true);
        m_Provider.Notify();
    }

    // A new clone that the caller owns; null when no object is held.
    Object* CreateCopy() const { return m_Object.Get() ? m_Object.Get()->Clone() : nullptr; }

private:
    mutable TOwnership<Object> m_Object;
    P m_Provider;
};

} // namespace Core
} // namespace Zolva
