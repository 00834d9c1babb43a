/*
 * Implements autorelease pools as a per-thread stack, where each pool owns a heap-allocated list
 * of pending objects. Making a pool pushes it, autoreleasing appends to the top pool's list, and
 * releasing a pool drains everything above it before the pool itself. The list takes no extra
 * retain: an entry stands for one release owed later, so an object added twice is released twice.
 */
#include "FoundationStandIn.h"

#include <algorithm>
#include <vector>

namespace CocoaStandIn {

namespace {

std::ptrdiff_t s_ObjectsOffset = 0;

// The pools of the calling thread, innermost last.
thread_local std::vector<id> t_Pools;

std::vector<id>** Objects(id pool)
{
    return static_cast<std::vector<id>**>(IvarAddress(pool, s_ObjectsOffset));
}

id Init(id self, SEL)
{
    *Objects(self) = new std::vector<id>();
    t_Pools.push_back(self);
    return self;
}

// Releases the pool's objects, oldest first, until none is left (releasing one may autorelease others into
// this pool, which is still the top one), then frees the pool.
void DrainOne(id pool)
{
    std::vector<id>* objects = *Objects(pool);
    while (!objects->empty())
    {
        // The entries move to a local batch because a release can append to the pool's list, which
        // would invalidate an iteration over it. Objects added meanwhile wait for the next round.
        std::vector<id> batch;
        batch.swap(*objects);
        for (id object : batch)
            ObjCSend<void>(object, "release");
    }
    // Popped only after the last round, so that late autoreleases still find this pool on top.
    t_Pools.pop_back();
    delete objects;
    DeallocObject(pool);
}

void Release(id self, SEL)
{
    if (std::find(t_Pools.begin(), t_Pools.end(), self) == t_Pools.end())
    {
        Report("-[NSAutoreleasePool release]: the pool is not in place on this thread; ignored");
        return;
    }
    // With pools A, B and C in place, releasing A drains C, then B, then A.
    while (t_Pools.back() != self)
        DrainOne(t_Pools.back());
    DrainOne(self);
}

id Retain(id self, SEL)
{
    Report("-[NSAutoreleasePool retain]: a pool cannot be retained; ignored");
    return self;
}

id Autorelease(id self, SEL)
{
    Report("-[NSAutoreleasePool autorelease]: a pool cannot be autoreleased; ignored");
    return self;
}

void AddObject(id, SEL, id object)
{
    AddToAutoreleasePool(object);
}

} // namespace

void AddToAutoreleasePool(id object)
{
    if (!object)
        return;
    if (t_Pools.empty())
    {
        Report("object of class %s autoreleased with no pool in place - just leaking", object_getClassName(object));
        return;
    }
    (*Objects(t_Pools.back()))->push_back(object);
}

void RegisterNSAutoreleasePool()
{
    const Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "NSAutoreleasePool", 0);
    if (!cls)
    {
        Report("the class NSAutoreleasePool could not be created");
        return;
    }
    AddIvar<void*>(cls, "_objects", "^v");
    const Class meta = object_getClass(reinterpret_cast<id>(cls));
    // Added to the metaclass, which makes it a class method: it feeds the thread's top pool, not a
    // chosen one.
    class_addMethod(meta, sel_registerName("addObject:"), ObjCMethod(AddObject), "v@:@");
    class_addMethod(cls, sel_registerName("init"), ObjCMethod(Init), "@@:");
    class_addMethod(cls, sel_registerName("release"), ObjCMethod(Release), "v@:");
    // Both selectors share one function, so -drain frees the pool just as -release does.
    class_addMethod(cls, sel_registerName("drain"), ObjCMethod(Release), "v@:");
    class_addMethod(cls, sel_registerName("retain"), ObjCMethod(Retain), "@@:");
    class_addMethod(cls, sel_registerName("autorelease"), ObjCMethod(Autorelease), "@@:");
    objc_registerClassPair(cls);
    s_ObjectsOffset = IvarOffset(cls, "_objects");
}

} // namespace CocoaStandIn
