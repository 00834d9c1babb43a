/*
 * Builds the NSString class at run time; each string owns a heap copy of its text as
 * zero-terminated UTF-8. Creation runs from NewString through initWithUTF8String: to SetText,
 * which uses CoreFoundation to reject invalid UTF-8. Length and CharacterAtIndex decode the stored
 * bytes again on each call, while comparison works on the bytes directly. RegisterNSString must
 * run after NSObject is registered and before the first string is made.
 */
#include "FoundationStandIn.h"

#include <CoreFoundation/CFString.h>

#include <cstring>

namespace CocoaStandIn {

namespace {

Class s_Class = Nil;
std::ptrdiff_t s_TextOffset = 0;

char** Text(id self)
{
    return static_cast<char**>(IvarAddress(self, s_TextOffset));
}

// The text as a CoreFoundation string, which decodes the UTF-8 (null for invalid UTF-8). The caller releases it.
CFStringRef NewCFString(const char* utf8)
{
    return CFStringCreateWithCString(nullptr, utf8, kCFStringEncodingUTF8);
}

// Stores a copy of the text in a new string; false (the string keeps its text) for invalid UTF-8.
bool SetText(id self, const char* utf8)
{
    // The decoded string serves only as a validity check; the bytes stored are the caller's own.
    // Because bad text is refused here, the later conversions in Length and CharacterAtIndex can
    // rely on valid UTF-8.
    const CFStringRef checked = NewCFString(utf8);
    if (!checked)
        return false;
    CFRelease(checked);
    const std::size_t size = std::strlen(utf8) + 1;
    char* copy = new char[size];
    std::memcpy(copy, utf8, size);
    // The old text is freed only after the copy is complete, so passing in the string's own text
    // works. In a new object the pointer is still null, which delete[] accepts.
    delete[] *Text(self);
    *Text(self) = copy;
    return true;
}

id StringWithUTF8String(id self, SEL, const char* utf8)
{
    if (!utf8)
    {
        Report("+[%s stringWithUTF8String:] with a null text", class_getName(reinterpret_cast<Class>(self)));
        return nil;
    }
    const id string = NewString(utf8);
    return string ? ObjCSend(string, "autorelease") : nil;
}

id Init(id self, SEL)
{
    SetText(self, "");
    return self;
}

id InitWithUTF8String(id self, SEL, const char* utf8)
{
    if (!utf8)
        Report("-[NSString initWithUTF8String:] with a null text");
    if (!utf8 || !SetText(self, utf8))
    {
        // A failed init uses up the reference that alloc gave, so the caller gets nil and has
        // nothing to release.
        ObjCSend<void>(self, "release");
        return nil;
    }
    return self;
}

const char* UTF8String(id self, SEL)
{
    // The pointer belongs to the string and stays valid only until the string is deallocated or
    // its text replaced.
    return *Text(self);
}

// Counts UTF-16 units, not bytes or characters: "é" takes two bytes but counts as 1, and an emoji
// outside the basic plane takes four bytes and counts as 2.
NSUInteger Length(id self, SEL)
{
    const CFStringRef string = NewCFString(*Text(self));
    const CFIndex length = CFStringGetLength(string);
    CFRelease(string);
    return static_cast<NSUInteger>(length);
}

unsigned short CharacterAtIndex(id self, SEL, NSUInteger index)
{
    const CFStringRef string = NewCFString(*Text(self));
    const CFIndex length = CFStringGetLength(string);
    const unsigned short unit =
        index < static_cast<NSUInteger>(length) ? CFStringGetCharacterAtIndex(string, static_cast<CFIndex>(index)) : 0;
    CFRelease(string);
    // An index equal to the length is already out of range; it is reported and yields 0.
    if (index >= static_cast<NSUInteger>(length))
        Report("-[NSString characterAtIndex:]: index %lu beyond the length %zu", index, static_cast<size_t>(length));
    return unit;
}

BOOL IsEqualToString(id self, SEL, id other)
{
    return StringsEqual(self, other) ? YES : NO;
}

void Dealloc(id self, SEL)
{
    delete[] *Text(self);
    *Text(self) = nullptr;
    // Must come last, since it frees the memory that holds the text pointer.
    DeallocObject(self);
}

} // namespace

// The caller owns the result, which is nil for null or invalid UTF-8.
id NewString(const char* utf8)
{
    const id string = ObjCSend(s_Class, "alloc");
    return ObjCSend<id, const char*>(string, "initWithUTF8String:", utf8);
}

bool StringsEqual(id a, id b)
{
    // Two nils are equal; nil and a string are not.
    if (!a || !b)
        return a == b;
    const char* textA = ObjCSend<const char*>(a, "UTF8String");
    const char* textB = ObjCSend<const char*>(b, "UTF8String");
    // Compares bytes without Unicode normalization, so a precomposed "é" differs from "e" followed
    // by a combining accent.
    return textA && textB && std::strcmp(textA, textB) == 0;
}

void RegisterNSString()
{
    const Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "NSString", 0);
    if (!cls)
    {
        Report("the class NSString could not be created");
        return;
    }
    AddIvar<char*>(cls, "_text", "*");
    const Class meta = object_getClass(reinterpret_cast<id>(cls));
    class_addMethod(meta, sel_registerName("stringWithUTF8String:"), ObjCMethod(StringWithUTF8String), "@@:*");
    class_addMethod(cls, sel_registerName("init"), ObjCMethod(Init), "@@:");
    class_addMethod(cls, sel_registerName("initWithUTF8String:"), ObjCMethod(InitWithUTF8String), "@@:*");
    class_addMethod(cls, sel_registerName("UTF8String"), ObjCMethod(UTF8String), "*@:");
    class_addMethod(cls, sel_registerName("length"), ObjCMethod(Length), "Q@:");
    class_addMethod(cls, sel_registerName("characterAtIndex:"), ObjCMethod(CharacterAtIndex), "S@:Q");
    class_addMethod(cls, sel_registerName("isEqualToString:"), ObjCMethod(IsEqualToString), "C@:@");
    class_addMethod(cls, sel_registerName("isEqual:"), ObjCMethod(IsEqualToString), "C@:@");
    class_addMethod(cls, sel_registerName("dealloc"), ObjCMethod(Dealloc), "v@:");
    objc_registerClassPair(cls);
    s_Class = cls;
    s_TextOffset = IvarOffset(cls, "_text");
}

} // namespace CocoaStandIn
