/*
 * Builds the root class NSObject at run time, with reference counting and the basic questions
 * about class, selectors and protocols. Alloc creates an object with a count of 1, Retain and
 * Release change the count atomically, and the release that reaches 0 sends dealloc, which ends in
 * DeallocObject. The count lives in an instance variable found through an offset that
 * RegisterNSObject stores, so registration must come before the first alloc. Classes that name
 * NSObject as their superclass inherit all of this.
 */
#include "FoundationStandIn.h"

namespace CocoaStandIn {

namespace {

std::ptrdiff_t s_RetainCountOffset = 0;

long* RetainCount(id object)
{
    return static_cast<long*>(IvarAddress(object, s_RetainCountOffset));
}

id Alloc(id self, SEL)
{
    const id object = class_createInstance(reinterpret_cast<Class>(self), 0);
    if (!object)
    {
        Report("+[%s alloc] failed", class_getName(reinterpret_cast<Class>(self)));
        return nil;
    }
    // The runtime hands out zeroed memory, so without this store the first release would take the
    // count to -1 and never send dealloc. Relaxed order is enough, as no other thread knows the
    // object yet.
    __atomic_store_n(RetainCount(object), 1, __ATOMIC_RELAXED);
    return object;
}

id ClassOfClass(id self, SEL)
{
    return self;
}

id Init(id self, SEL)
{
    return self;
}

id Retain(id self, SEL)
{
    __atomic_add_fetch(RetainCount(self), 1, __ATOMIC_RELAXED);
    return self;
}

void Release(id self, SEL)
{
    // The acquire-release order makes what other threads wrote before their own releases visible
    // to the thread that goes on to deallocate.
    const long count = __atomic_sub_fetch(RetainCount(self), 1, __ATOMIC_ACQ_REL);
    // Sent as a message, not called directly, so that a subclass's own dealloc runs first.
    if (count == 0)
        ObjCSend<void>(self, "dealloc");
    else if (count < 0)
        Report("-[%s release]: object released more often than retained", object_getClassName(self));
}

id Autorelease(id self, SEL)
{
    AddToAutoreleasePool(self);
    return self;
}

NSUInteger RetainCountMethod(id self, SEL)
{
    return static_cast<NSUInteger>(__atomic_load_n(RetainCount(self), __ATOMIC_RELAXED));
}

void Dealloc(id self, SEL)
{
    DeallocObject(self);
}

Class ClassOfObject(id self, SEL)
{
    return object_getClass(self);
}

BOOL IsKindOfClass(id self, SEL, Class cls)
{
    // Starts at the object's own class and climbs to the root, so an object counts as a kind of
    // its own class and of every superclass.
    for (Class c = object_getClass(self); c; c = class_getSuperclass(c))
        if (c == cls)
            return YES;
    return NO;
}

BOOL RespondsToSelector(id self, SEL, SEL selector)
{
    return selector && class_respondsToSelector(object_getClass(self), selector) ? YES : NO;
}

id PerformSelector(id self, SEL, SEL selector)
{
    return ObjCSend(self, selector);
}

// +conformsToProtocol: (class method): the class or one of its superclasses adopts the protocol.
BOOL ClassConformsToProtocol(id self, SEL, Protocol* protocol)
{
    // The runtime call looks at one class without its superclasses, hence the climb. A null
    // protocol ends the loop at once and gives NO.
    for (Class cls = reinterpret_cast<Class>(self); cls && protocol; cls = class_getSuperclass(cls))
        if (class_conformsToProtocol(cls, protocol))
            return YES;
    return NO;
}

// +instancesRespondToSelector: (class method).
BOOL InstancesRespondToSelector(id self, SEL, SEL selector)
{
    return selector && class_respondsToSelector(reinterpret_cast<Class>(self), selector) ? YES : NO;
}

BOOL IsEqual(id self, SEL, id other)
{
    return self == other ? YES : NO;
}

} // namespace

// Lets a subclass's dealloc finish by freeing the object itself, in place of a call to the
// superclass's dealloc.
void DeallocObject(id self)
{
    object_dispose(self);
}

void RegisterNSObject()
{
    const Class cls = objc_allocateClassPair(Nil, "NSObject", 0);
    if (!cls)
    {
        Report("the class NSObject could not be created (another one is registered)");
        return;
    }
    // A root class declares the class pointer itself, as its first instance variable.
    AddIvar<Class>(cls, "isa", "#");
    // Instance variables can be added only between allocating and registering the class, since
    // registration fixes the object layout.
    AddIvar<long>(cls, "_retainCount", "l");
    // Methods added to the metaclass become class methods; those added to cls below are instance
    // methods.
    const Class meta = object_getClass(reinterpret_cast<id>(cls));
    class_addMethod(meta, sel_registerName("alloc"), ObjCMethod(Alloc), "@@:");
    class_addMethod(meta, sel_registerName("class"), ObjCMethod(ClassOfClass), "#@:");
    class_addMethod(meta, sel_registerName("conformsToProtocol:"), ObjCMethod(ClassConformsToProtocol), "C@:@");
    class_addMethod(meta, sel_registerName("instancesRespondToSelector:"), ObjCMethod(InstancesRespondToSelector),
                    "C@::");
    class_addMethod(cls, sel_registerName("init"), ObjCMethod(Init), "@@:");
    class_addMethod(cls, sel_registerName("retain"), ObjCMethod(Retain), "@@:");
    class_addMethod(cls, sel_registerName("release"), ObjCMethod(Release), "v@:");
    class_addMethod(cls, sel_registerName("autorelease"), ObjCMethod(Autorelease), "@@:");
    class_addMethod(cls, sel_registerName("retainCount"), ObjCMethod(RetainCountMethod), "Q@:");
    class_addMethod(cls, sel_registerName("dealloc"), ObjCMethod(Dealloc), "v@:");
    class_addMethod(cls, sel_registerName("class"), ObjCMethod(ClassOfObject), "#@:");
    class_addMethod(cls, sel_registerName("isKindOfClass:"), ObjCMethod(IsKindOfClass), "C@:#");
    class_addMethod(cls, sel_registerName("respondsToSelector:"), ObjCMethod(RespondsToSelector), "C@::");
    class_addMethod(cls, sel_registerName("performSelector:"), ObjCMethod(PerformSelector), "@@::");
    class_addMethod(cls, sel_registerName("isEqual:"), ObjCMethod(IsEqual), "C@:@");
    objc_registerClassPair(cls);
    s_RetainCountOffset = IvarOffset(cls, "_retainCount");
}

} // namespace CocoaStandIn
