#pragma once

// Cocoa views of Audio Units: a unit names, in kAudioUnitProperty_CocoaUI, a bundle and the classes in it whose
// instances make its view. Such a class adopts the protocol AUCocoaUIBase, whose instances answer
// -interfaceVersion (unsigned) and -uiViewForAudioUnit:withSize: (the unit and an NSSize; an autoreleased NSView).

#include <objc/runtime.h>

#ifdef __cplusplus
extern "C" {
#endif

// The protocol object of AUCocoaUIBase, in place of the Objective-C expression @protocol(AUCocoaUIBase) that C++
// cannot write (the object runtime used here does not make protocols at run time). Classes adopt it with
// class_addProtocol; conformance is tested by the protocol's name.
Protocol* AUCocoaUIBaseProtocol(void);

#ifdef __cplusplus
}
#endif
