/*
 * Delivers notifications synchronously from one process-wide centre to the observers recorded in
 * it. Observations live in a C++ state object that hangs off the centre and is guarded by its
 * lock. A post takes a snapshot of the matching observations under the lock, then sends to them
 * one by one with the lock released, checking before each send that the observation still stands.
 * Observers can therefore add, remove or post from inside a handler. Names are retained by the
 * observation; observers and objects are not, so they must be removed before they die.
 */
#include "Foundation/NSNotification.h"
#include "FoundationStandIn.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace CocoaStandIn {

namespace {

struct SObservation
{
    // Identifies one observation for good. An observer removed and added again gets a new number,
    // so a running post does not take the new observation for the old one.
    unsigned long m_Serial;
    // Not retained, and neither is the object below: both are compared by address.
    id m_Observer;
    SEL m_Selector;
    id m_Name; // retained; nil matches any
    id m_Object;
};

// State of a centre. The lock guards both the list and the serial counter; the list order is the
// delivery order.
struct SCenter
{
    std::recursive_mutex m_Lock;
    std::vector<SObservation> m_Observations;
    unsigned long m_NextSerial = 1;
};

Class s_NotificationClass = Nil;
std::ptrdiff_t s_NotificationNameOffset = 0;
std::ptrdiff_t s_NotificationObjectOffset = 0;
std::ptrdiff_t s_CenterOffset = 0;
id s_DefaultCenter = nil;

id& NotificationName(id self)
{
    return *static_cast<id*>(IvarAddress(self, s_NotificationNameOffset));
}

id& NotificationObject(id self)
{
    return *static_cast<id*>(IvarAddress(self, s_NotificationObjectOffset));
}

id NotificationWithNameObject(id, SEL, id name, id object)
{
    const id notification = ObjCSend(ObjCSend(s_NotificationClass, "alloc"), "init");
    NotificationName(notification) = ObjCSend(name, "retain");
    // Kept without a retain, unlike the name: the object has to outlive the notification.
    NotificationObject(notification) = object;
    return ObjCSend(notification, "autorelease");
}

id NotificationNameMethod(id self, SEL)
{
    return NotificationName(self);
}

id NotificationObjectMethod(id self, SEL)
{
    return NotificationObject(self);
}

void NotificationDealloc(id self, SEL)
{
    // Balances the retain made on creation; the object was not retained, so it is left alone.
    ObjCSend<void>(NotificationName(self), "release");
    DeallocObject(self);
}

SCenter* Center(id self)
{
    return StateOf<SCenter>(self, s_CenterOffset);
}

id DefaultCenter(id, SEL)
{
    return s_DefaultCenter;
}

void AddObserver(id self, SEL, id observer, SEL selector, id name, id object)
{
    // Refused because a post sends the selector to the observer with no further check of either.
    if (!observer || !selector)
    {
        Report("-[NSNotificationCenter addObserver:selector:name:object:] without an observer or a selector");
        return;
    }
    SCenter* center = Center(self);
    std::lock_guard<std::recursive_mutex> lock(center->m_Lock);
    center->m_Observations.push_back({center->m_NextSerial++, observer, selector, ObjCSend(name, "retain"), object});
}

// Drops an observer's observations that fit the filters. A nil filter fits all, but a given one
// needs an equal value: removing with name "A" keeps an observation recorded with a nil name,
// though that one receives "A" too.
void RemoveObserverNameObject(id self, SEL, id observer, id name, id object)
{
    SCenter* center = Center(self);
    std::vector<id> names;
    {
        std::lock_guard<std::recursive_mutex> lock(center->m_Lock);
        auto& list = center->m_Observations;
        auto matches = [&](const SObservation& o) {
            return o.m_Observer == observer && (!name || StringsEqual(name, o.m_Name)) &&
                   (!object || o.m_Object == object);
        };
        // Collected in a pass of its own, because the erase below discards the entries that hold
        // the names.
        for (const SObservation& o : list)
            if (matches(o))
                names.push_back(o.m_Name);
        list.erase(std::remove_if(list.begin(), list.end(), matches), list.end());
    }
    // Done after the lock is given up, as a last release can run -dealloc code.
    for (id n : names)
        ObjCSend<void>(n, "release");
}

void RemoveObserver(id self, SEL selector, id observer)
{
    RemoveObserverNameObject(self, selector, observer, nil, nil);
}

// Selects the receivers first and sends afterwards. With observers 1, 2 and 3 matching, if the
// handler of 1 removes 2 and adds 4, then 2 is skipped, 3 is sent, and 4 waits for the next post.
void PostNotification(id self, SEL, id notification)
{
    const id name = NotificationName(notification);
    const id object = NotificationObject(notification);
    SCenter* center = Center(self);
    std::vector<SObservation> matching;
    {
        std::lock_guard<std::recursive_mutex> lock(center->m_Lock);
        for (const SObservation& o : center->m_Observations)
            if ((!o.m_Name || StringsEqual(o.m_Name, name)) && (!o.m_Object || o.m_Object == object))
                matching.push_back(o);
    }
    for (const SObservation& o : matching)
    {
        // Looked up again for each receiver, since any earlier handler may have changed the list.
        // The serial is compared, not the observer, which may have several observations.
        bool registered = false;
        {
            std::lock_guard<std::recursive_mutex> lock(center->m_Lock);
            for (const SObservation& current : center->m_Observations)
                if (current.m_Serial == o.m_Serial)
                    registered = true;
        }
        if (registered)
            ObjCSend<void, id>(o.m_Observer, o.m_Selector, notification);
    }
}

// The local pool frees the notification when the post ends and lets threads without a pool post. A
// handler that wants to keep the notification must retain it; whatever handlers autorelease into
// this pool goes at the same time.
void PostNotificationNameObject(id self, SEL selector, id name, id object)
{
    const id pool = ObjCSend(ObjCSend(objc_getClass("NSAutoreleasePool"), "alloc"), "init");
    PostNotification(self, selector, NotificationWithNameObject(nil, nullptr, name, object));
    ObjCSend<void>(pool, "release");
}

} // namespace

void RegisterNSNotificationCenter()
{
    // Both classes are allocated before either is filled in, so a failure of one leaves neither
    // registered.
    const Class notification = objc_allocateClassPair(objc_getClass("NSObject"), "NSNotification", 0);
    const Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "NSNotificationCenter", 0);
    if (!notification || !cls)
    {
        Report("the classes NSNotification and NSNotificationCenter could not be created");
        return;
    }
    AddIvar<id>(notification, "_name", "@");
    AddIvar<id>(notification, "_object", "@");
    class_addMethod(object_getClass(reinterpret_cast<id>(notification)),
                    sel_registerName("notificationWithName:object:"), ObjCMethod(NotificationWithNameObject),
                    "@@:@@");
    class_addMethod(notification, sel_registerName("name"), ObjCMethod(NotificationNameMethod), "@@:");
    class_addMethod(notification, sel_registerName("object"), ObjCMethod(NotificationObjectMethod), "@@:");
    class_addMethod(notification, sel_registerName("dealloc"), ObjCMethod(NotificationDealloc), "v@:");
    objc_registerClassPair(notification);
    s_NotificationClass = notification;
    s_NotificationNameOffset = IvarOffset(notification, "_name");
    s_NotificationObjectOffset = IvarOffset(notification, "_object");

    AddIvar<void*>(cls, "_center", "^v");
    class_addMethod(object_getClass(reinterpret_cast<id>(cls)), sel_registerName("defaultCenter"),
                    ObjCMethod(DefaultCenter), "@@:");
    class_addMethod(cls, sel_registerName("addObserver:selector:name:object:"), ObjCMethod(AddObserver),
                    "v@:@:@@");
    class_addMethod(cls, sel_registerName("removeObserver:"), ObjCMethod(RemoveObserver), "v@:@");
    class_addMethod(cls, sel_registerName("removeObserver:name:object:"), ObjCMethod(RemoveObserverNameObject),
                    "v@:@@@");
    class_addMethod(cls, sel_registerName("postNotification:"), ObjCMethod(PostNotification), "v@:@");
    class_addMethod(cls, sel_registerName("postNotificationName:object:"), ObjCMethod(PostNotificationNameObject),
                    "v@:@@");
    objc_registerClassPair(cls);
    // The offset has to be known before the state object can be stored in the new centre below.
    s_CenterOffset = IvarOffset(cls, "_center");
    // The static keeps the reference from +alloc, so the shared centre lives as long as the
    // process.
    s_DefaultCenter = ObjCSend(ObjCSend(cls, "alloc"), "init");
    StateOf<SCenter>(s_DefaultCenter, s_CenterOffset) = new SCenter;
}

} // namespace CocoaStandIn
