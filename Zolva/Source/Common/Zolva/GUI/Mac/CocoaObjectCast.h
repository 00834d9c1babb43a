#pragma once

#include <Foundation/NSObject.h>

namespace Zolva {
namespace GUI {
namespace Private {

// A checked cast of a Cocoa object: the object when it is not nil and is of the class or one derived from it
// (isKindOfClass:), else nil. No other effect; any thread.
id CocoaObjectCast(id object, Class cocoaClass);

// The same, typed: CocoaObjectCast<NSString>(object, objc_getClass("NSString")).
template <class T>
T* CocoaObjectCast(id object, Class cocoaClass)
{
    return static_cast<T*>(CocoaObjectCast(object, cocoaClass));
}

} // namespace Private
} // namespace GUI
} // namespace Zolva
