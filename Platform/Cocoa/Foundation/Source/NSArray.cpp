/*
 * Builds NSArray on a plain C++ array of retained objects, held with its length in two instance
 * variables. The class method, the plain -init and the C++ helper NewArray all end in the same
 * initializer, which copies the caller's list. The variables are reached through offsets that
 * registration fills in, so no instance may be made before it has run.
 */
#include "FoundationStandIn.h"

namespace CocoaStandIn {

namespace {

Class s_Class = Nil;
std::ptrdiff_t s_ObjectsOffset = 0;
std::ptrdiff_t s_CountOffset = 0;

id** Objects(id self)
{
    return static_cast<id**>(IvarAddress(self, s_ObjectsOffset));
}

NSUInteger* Count(id self)
{
    return static_cast<NSUInteger*>(IvarAddress(self, s_CountOffset));
}

id ArrayWithObjectsCount(id, SEL, const id* objects, NSUInteger count)
{
    const id array = NewArray(objects, count);
    return array ? ObjCSend(array, "autorelease") : nil;
}

// A refused call releases self, using up the reference from +alloc, so the caller gets nil and has
// nothing to free.
id InitWithObjectsCount(id self, SEL, const id* objects, NSUInteger count)
{
    if (count > 0 && !objects)
    {
        Report("-[NSArray initWithObjects:count:] with %lu objects but no list", count);
        ObjCSend<void>(self, "release");
        return nil;
    }
    // The whole list is checked before the first retain, so a nil found at index 2 leaves no
    // retained objects 0 and 1 to undo.
    for (NSUInteger i = 0; i < count; ++i)
        if (!objects[i])
        {
            Report("-[NSArray initWithObjects:count:] with a nil object at index %lu", i);
            ObjCSend<void>(self, "release");
            return nil;
        }
    // An empty array keeps a null list, which the loop and delete[] in Dealloc both accept.
    id* copy = count > 0 ? new id[count] : nullptr;
    for (NSUInteger i = 0; i < count; ++i)
        copy[i] = ObjCSend(objects[i], "retain");
    *Objects(self) = copy;
    *Count(self) = count;
    return self;
}

id Init(id self, SEL selector)
{
    return InitWithObjectsCount(self, selector, nullptr, 0);
}

NSUInteger CountMethod(id self, SEL)
{
    return *Count(self);
}

id ObjectAtIndex(id self, SEL, NSUInteger index)
{
    // The index is unsigned, so -1 arrives as a huge value and is refused here too; with a count
    // of 3, 0 to 2 pass.
    if (index >= *Count(self))
    {
        Report("-[NSArray objectAtIndex:]: index %lu beyond the count %lu", index, *Count(self));
        return nil;
    }
    // Answered without a retain: a caller that outlives the array must retain the object itself.
    return (*Objects(self))[index];
}

void Dealloc(id self, SEL)
{
    id* objects = *Objects(self);
    const NSUInteger count = *Count(self);
    for (NSUInteger i = 0; i < count; ++i)
        ObjCSend<void>(objects[i], "release");
    delete[] objects;
    DeallocObject(self);
}

} // namespace

id NewArray(const id* objects, NSUInteger count)
{
    const id array = ObjCSend(s_Class, "alloc");
    return ObjCSend<id, const id*, NSUInteger>(array, "initWithObjects:count:", objects, count);
}

void RegisterNSArray()
{
    const Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "NSArray", 0);
    if (!cls)
    {
        Report("the class NSArray could not be created");
        return;
    }
    // Instance variables can be added only before objc_registerClassPair; their offsets are read
    // after it.
    AddIvar<id*>(cls, "_objects", "^@");
    AddIvar<NSUInteger>(cls, "_count", "Q");
    const Class meta = object_getClass(reinterpret_cast<id>(cls));
    class_addMethod(meta, sel_registerName("arrayWithObjects:count:"), ObjCMethod(ArrayWithObjectsCount),
                    "@@:^@Q");
    class_addMethod(cls, sel_registerName("init"), ObjCMethod(Init), "@@:");
    class_addMethod(cls, sel_registerName("initWithObjects:count:"), ObjCMethod(InitWithObjectsCount), "@@:^@Q");
    class_addMethod(cls, sel_registerName("count"), ObjCMethod(CountMethod), "Q@:");
    class_addMethod(cls, sel_registerName("objectAtIndex:"), ObjCMethod(ObjectAtIndex), "@@:Q");
    class_addMethod(cls, sel_registerName("dealloc"), ObjCMethod(Dealloc), "v@:");
    objc_registerClassPair(cls);
    s_Class = cls;
    s_ObjectsOffset = IvarOffset(cls, "_objects");
    s_CountOffset = IvarOffset(cls, "_count");
}

} // namespace CocoaStandIn
