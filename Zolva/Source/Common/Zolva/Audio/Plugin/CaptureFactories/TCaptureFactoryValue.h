#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Strings/DuplicateText.h"
#include "Zolva/Core/Core/Ownership/MTRefCountItem.h"
#include "Zolva/Core/Core/Ownership/OwnedPtr.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstCurveInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstCustomPropertyInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstStringInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstSurfaceInfo.h"

#include <cstring>

namespace Zolva {
namespace Audio {
namespace Plugin {

// How the capture-object factories hold, copy, compare and free a value of one kind. T is the value type of the
// kind: a text (const char*) or a reference to a cloneable object (a curve, a surface, a custom property value).
// A value is held as a Pointer (the text, or the object's address); a copy handed out is a Copy (a new[] text, or
// a clone), freed with Free. Items of the reference-counted factories hold their value in a Holder.
template <class T>
struct TCaptureFactoryValue;

template <>
struct TCaptureFactoryValue<const char*>
{
    typedef const char* Pointer;
    typedef char* Copy;
    typedef Core::CCharString Holder;
    typedef Core::MTRefCountItem<const char*, Holder> Item;

    static Pointer ToPointer(const char* value) { return value; }
    static const char* FromPointer(Pointer pointer) { return pointer; }

    // A new[] copy of the text; null for null.
    static Copy CreateCopy(const char* value) { return Core::DuplicateText(value); }
    static void Free(Pointer pointer) { delete[] pointer; }

    // Texts compare by content; a null text equals only a null text.
    static bool AreEqual(Pointer first, Pointer second)
    {
        if (!first || !second)
            return first == second;
        return std::strcmp(first, second) == 0;
    }

    // An item holding a copy of the text (null gives the empty text).
    static Item* CreateItemWithCopy(const char* value) { return new Item(value); }
    // An item that adopts the new[] text (null gives the empty text).
    static Item* CreateItemTaking(const char* value) { return new Item(const_cast<char*>(value), true); }
};

template <class X>
struct TCaptureFactoryValue<const X&>
{
    typedef const X* Pointer;
    typedef X* Copy;
    typedef Core::OwnedPtr<const X> Holder;
    typedef Core::MTRefCountItem<const X&, Holder> Item;

    static Pointer ToPointer(const X& value) { return &value; }
    static const X& FromPointer(Pointer pointer) { return *pointer; }

    static Copy CreateCopy(const X& value) { return value.Clone(); }
    static void Free(Pointer pointer) { delete pointer; }

    // Functions have no equality test: only the very same object is equal. Custom property values compare with
    // their own equality test.
    static bool AreEqual(Pointer first, Pointer second) { return AreEqualObjects(first, second); }

    static Item* CreateItemWithCopy(const X& value) { return new Item(value.Clone()); }
    static Item* CreateItemTaking(const X& value) { return new Item(&value); }

private:
    template <class Y>
    static bool AreEqualObjects(const Y* first, const Y* second)
    {
        return first == second;
    }
    static bool AreEqualObjects(const DataModel::Objects::IDynamicPropertyValue* first,
                                const DataModel::Objects::IDynamicPropertyValue* second)
    {
        return first == second || first->IsEqual(*second);
    }
};

// The default value that a descriptor gives for its kind.
inline const char* GetDescriptorDefault(const DataModel::Objects::IConstStringInfo& info)
{
    return info.GetDefaultValue();
}
inline const Math::IFunction& GetDescriptorDefault(const DataModel::Objects::IConstCurveInfo& info)
{
    return info.GetDefaultCurve();
}
inline const Math::IBinaryFunction& GetDescriptorDefault(const DataModel::Objects::IConstSurfaceInfo& info)
{
    return info.GetDefaultSurface();
}
inline const DataModel::Objects::IDynamicPropertyValue&
GetDescriptorDefault(const DataModel::Objects::IConstCustomPropertyInfo& info)
{
    return info.GetDefaultValue();
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
