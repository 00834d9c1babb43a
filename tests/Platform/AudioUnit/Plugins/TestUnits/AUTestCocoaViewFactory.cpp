// The test bundle's Cocoa view classes, registered with the object runtime when the bundle loads:
// "AUTestCocoaViewFactory" adopts AUCocoaUIBase and makes a view of the set-up's Cocoa view size;
// "AUTestCocoaPlainClass" is a class without the protocol. The bundle links only the object runtime: the view class
// and the root class are the host's (the Cocoa stand-in's), found by name, and messages go through the runtime.

#include <AudioUnit/AUCocoaUIView.h>
#include <AudioUnit/AUComponent.h>
#include <CoreGraphics/CGGeometry.h>
#include <objc/message.h>

#include <cstdio>
#include <mutex>

#include "AudioUnitPlugin/AUCallRecord.h"
#include "TestUnits/AUTestUnitState.h"

namespace {

unsigned TestViewFactoryInterfaceVersion(id, SEL)
{
    return 0;
}

template <class R, class... A>
R SendToTestObject(id receiver, const char* selector, A... arguments)
{
    const SEL name = sel_registerName(selector);
    typedef R (*Method)(id, SEL, A...);
    return reinterpret_cast<Method>(reinterpret_cast<void (*)()>(objc_msg_lookup(receiver, name)))(receiver, name,
                                                                                                     arguments...);
}

template <class F>
IMP TestMethod(F function)
{
    return reinterpret_cast<IMP>(reinterpret_cast<void (*)()>(function));
}

id TestViewFactoryMakeView(id, SEL, AudioUnit unit, CGSize size)
{
    AUTestUnitsSetup& setup = GetAUTestUnitsSetup();
    char text[96];
    std::snprintf(text, sizeof(text), "cocoa view %s %.0fx%.0f", unit ? "unit" : "no-unit",
                  static_cast<double>(size.width), static_cast<double>(size.height));
    AudioUnitPlugin::GetAUCallRecord().Add(text);
    CGRect frame;
    frame.origin.x = frame.origin.y = 0;
    frame.size.width = setup.cocoaViewWidth;
    frame.size.height = setup.cocoaViewHeight;
    const id allocated = SendToTestObject<id>(reinterpret_cast<id>(objc_getClass("NSView")), "alloc");
    const id view = SendToTestObject<id, CGRect>(allocated, "initWithFrame:", frame);
    setup.cocoaView = view;
    ++setup.cocoaViewsMade;
    return SendToTestObject<id>(view, "autorelease");
}

struct TestViewClassesRegistration
{
    TestViewClassesRegistration()
    {
        // Without the host's root class (a host without the Cocoa stand-in) there are no view classes.
        const Class root = objc_getClass("NSObject");
        if (!root)
            return;
        Class factory = objc_allocateClassPair(root, "AUTestCocoaViewFactory", 0);
        if (factory)
        {
            class_addProtocol(factory, AUCocoaUIBaseProtocol());
            class_addMethod(factory, sel_registerName("interfaceVersion"),
                            TestMethod(&TestViewFactoryInterfaceVersion), "I@:");
            class_addMethod(factory, sel_registerName("uiViewForAudioUnit:withSize:"),
                            TestMethod(&TestViewFactoryMakeView), "@@:^v{CGSize=dd}");
            objc_registerClassPair(factory);
        }
        Class plain = objc_allocateClassPair(root, "AUTestCocoaPlainClass", 0);
        if (plain)
            objc_registerClassPair(plain);
    }
} s_TestViewClassesRegistration;

} // namespace
