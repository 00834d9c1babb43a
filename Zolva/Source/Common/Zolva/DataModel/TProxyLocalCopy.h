#pragma once

#include "Zolva/Core/Core/Strings/DuplicateText.h"

namespace Zolva {
namespace DataModel {

// The local copy that an object proxy keeps of its source's value: empty, or a copy that the holder alone owns.
// T is the value type of the capture object: a text (const char*) or a reference to a cloneable object (a curve
// or surface function, a custom property value). Copies are taken by Assign and destroyed by Clear, by the next
// Assign and by the destructor. Not synchronised: the proxy's thread uses it. Not copyable.
template <class T>
class TProxyLocalCopy;

// An object value: the copy is the object's Clone.
template <class X>
class TProxyLocalCopy<const X&>
{
public:
    TProxyLocalCopy() : m_pCopy(nullptr) {}
    ~TProxyLocalCopy() { delete m_pCopy; }

    TProxyLocalCopy(const TProxyLocalCopy&) = delete;
    TProxyLocalCopy& operator=(const TProxyLocalCopy&) = delete;

    bool IsEmpty() const { return m_pCopy == nullptr; }
    // Destroys the copy, if any.
    void Clear()
    {
        X* copy = m_pCopy;
        m_pCopy = nullptr;
        delete copy;
    }
    // Holds a clone of the value, taken before the previous copy is destroyed (so the value may be that copy).
    // A Clone that gives null leaves the holder empty.
    void Assign(const X& value)
    {
        X* copy = value.Clone();
        delete m_pCopy;
        m_pCopy = copy;
    }
    // The copy; call only when the holder is not empty.
    const X& Get() const { return *m_pCopy; }

private:
    X* m_pCopy;
};

// A text value: the copy is a new character array holding the text and its terminating zero. A null text is held
// as null, which is the same as empty, so a proxy asks its source again.
template <>
class TProxyLocalCopy<const char*>
{
public:
    TProxyLocalCopy() : m_pText(nullptr) {}
    ~TProxyLocalCopy() { delete[] m_pText; }

    TProxyLocalCopy(const TProxyLocalCopy&) = delete;
    TProxyLocalCopy& operator=(const TProxyLocalCopy&) = delete;

    bool IsEmpty() const { return m_pText == nullptr; }
    void Clear()
    {
        char* text = m_pText;
        m_pText = nullptr;
        delete[] text;
    }
    // Holds a copy of the text (null stays null), taken before the previous copy is freed.
    void Assign(const char* text)
    {
        char* copy = Core::DuplicateText(text);
        delete[] m_pText;
        m_pText = copy;
    }
    // The copy, null when empty.
    const char* Get() const { return m_pText; }

private:
    char* m_pText;
};

} // namespace DataModel
} // namespace Zolva
