#pragma once

// What the Cocoa stand-in's tests make over and over: an autorelease pool for a scope, views, windows, strings, and
// the text of a string.

#include <AppKit/AppKit.h>
#include <CocoaStandIn/MessageSend.h>

#include <string>

// An autorelease pool that lives as long as the object.
struct CocoaTestPool
{
    id m_Pool = ObjCSend(ObjCSend(objc_getClass("NSAutoreleasePool"), "alloc"), "init");
    ~CocoaTestPool() { ObjCSend<void>(m_Pool, "release"); }
};

// A new view of the class (owned by the caller).
inline id NewTestView(const char* cls, NSRect frame)
{
    return ObjCSend<id, NSRect>(ObjCSend(objc_getClass(cls), "alloc"), "initWithFrame:", frame);
}

// A new window with the content rectangle and style mask, buffered (owned by the caller).
inline id NewTestWindow(NSRect content, NSUInteger style)
{
    return ObjCSend<id, NSRect, NSUInteger, NSUInteger, BOOL>(ObjCSend(objc_getClass("NSWindow"), "alloc"),
                                                              "initWithContentRect:styleMask:backing:defer:",
                                                              content, style, NSBackingStoreBuffered, YES);
}

// An autoreleased string of the UTF-8 text.
inline id TestString(const char* text)
{
    return ObjCSend<id, const char*>(objc_getClass("NSString"), "stringWithUTF8String:", text);
}

// The UTF-8 text of a string, or "(nil)".
inline std::string TestText(id string)
{
    return string ? ObjCSend<const char*>(string, "UTF8String") : "(nil)";
}
