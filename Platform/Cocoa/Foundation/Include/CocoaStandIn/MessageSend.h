#pragma once

// Sending Objective-C messages from C++. The GNU object runtime has no single send entry point: the method
// (IMP) is looked up with objc_msg_lookup and called with the receiver, the selector and the arguments, cast to
// the method's real signature. R and the argument types must match the method's declaration exactly.
//
// A message to nil answers a zero R without calling anything. A message the receiver does not answer prints
// "Cocoa stand-in: -[Class selector] is not implemented" and answers a zero R, so a gap in the stand-in shows
// in the test output instead of aborting the process.

#include <objc/message.h>
#include <objc/runtime.h>

extern "C" void CocoaStandInReportUnanswered(id receiver, SEL selector);

template <class R = id, class... A>
inline R ObjCSend(id receiver, SEL selector, A... arguments)
{
    if (!receiver)
        return R();
    if (!class_respondsToSelector(object_getClass(receiver), selector))
    {
        CocoaStandInReportUnanswered(receiver, selector);
        return R();
    }
    typedef R (*Method)(id, SEL, A...);
    const IMP implementation = objc_msg_lookup(receiver, selector);
    const Method method = reinterpret_cast<Method>(reinterpret_cast<void (*)()>(implementation));
    return method(receiver, selector, arguments...);
}

template <class R = id, class... A>
inline R ObjCSend(id receiver, const char* selector, A... arguments)
{
    return ObjCSend<R, A...>(receiver, sel_registerName(selector), arguments...);
}

// Class methods: the class object is the receiver.
template <class R = id, class... A>
inline R ObjCSend(Class receiver, const char* selector, A... arguments)
{
    return ObjCSend<R, A...>(reinterpret_cast<id>(receiver), sel_registerName(selector), arguments...);
}

// Sends the message to the receiver with the implementation of the given class (normally a superclass of the
// receiver's class): the send to super. Reports and answers a zero R when that class does not answer it.
template <class R = id, class... A>
inline R ObjCSendSuper(id receiver, Class superclass, SEL selector, A... arguments)
{
    if (!receiver || !superclass)
        return R();
    if (!class_respondsToSelector(superclass, selector))
    {
        CocoaStandInReportUnanswered(receiver, selector);
        return R();
    }
    objc_super super = {receiver, superclass};
    typedef R (*Method)(id, SEL, A...);
    const IMP implementation = objc_msg_lookup_super(&super, selector);
    const Method method = reinterpret_cast<Method>(reinterpret_cast<void (*)()>(implementation));
    return method(receiver, selector, arguments...);
}

template <class R = id, class... A>
inline R ObjCSendSuper(id receiver, Class superclass, const char* selector, A... arguments)
{
    return ObjCSendSuper<R, A...>(receiver, superclass, sel_registerName(selector), arguments...);
}

// A method implementation as the runtime stores it.
template <class F>
inline IMP ObjCMethod(F function)
{
    return reinterpret_cast<IMP>(reinterpret_cast<void (*)()>(function));
}
