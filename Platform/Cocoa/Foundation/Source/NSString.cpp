#include "FoundationStandIn.h"

#include <cstring>
#include <vector>

namespace CocoaStandIn {

namespace {

Class s_Class = Nil;
std::ptrdiff_t s_TextOffset = 0;

char** Text(id self)
{
    return static_cast<char**>(IvarAddress(self, s_TextOffset));
}

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUTF8(const char* text)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p)
    {
        const unsigned char c = *p;
        int following = 0;
        unsigned long minimum = 0;
        unsigned long value = 0;
        if (c < 0x80)
        {
            ++p;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF)
        {
            following = 1;
            minimum = 0x80;
            value = c & 0x1F;
        }
        else if (c >= 0xE0 && c <= 0xEF)
        {
            following = 2;
            minimum = 0x800;
            value = c & 0x0F;
        }
        else if (c >= 0xF0 && c <= 0xF4)
        {
            following = 3;
            minimum = 0x10000;
            value = c & 0x07;
        }
        else
            return false;
        ++p;
        for (int i = 0; i < following; ++i, ++p)
        {
            if ((*p & 0xC0) != 0x80)
                return false;
            value = (value << 6) | (*p & 0x3F);
        }
        if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
    }
    return true;
}

// Stores a copy of the text in a new string; false (the string keeps its text) for invalid UTF-8.
bool SetText(id self, const char* utf8)
{
    if (!IsValidUTF8(utf8))
        return false;
    const std::size_t size = std::strlen(utf8) + 1;
    char* copy = new char[size];
    std::memcpy(copy, utf8, size);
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
        ObjCSend<void>(self, "release");
        return nil;
    }
    return self;
}

const char* UTF8String(id self, SEL)
{
    return *Text(self);
}

// The UTF-16 code units of the text (valid UTF-8 by construction).
std::vector<unsigned short> Units(const char* text)
{
    std::vector<unsigned short> units;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p)
    {
        unsigned long value = *p;
        int following = value < 0x80 ? 0 : value < 0xE0 ? 1 : value < 0xF0 ? 2 : 3;
        value &= following == 0 ? 0x7F : following == 1 ? 0x1F : following == 2 ? 0x0F : 0x07;
        ++p;
        for (int i = 0; i < following && *p; ++i, ++p)
            value = (value << 6) | (*p & 0x3F);
        if (value >= 0x10000)
        {
            value -= 0x10000;
            units.push_back(static_cast<unsigned short>(0xD800 + (value >> 10)));
            units.push_back(static_cast<unsigned short>(0xDC00 + (value & 0x3FF)));
        }
        else
            units.push_back(static_cast<unsigned short>(value));
    }
    return units;
}

NSUInteger Length(id self, SEL)
{
    return Units(*Text(self)).size();
}

unsigned short CharacterAtIndex(id self, SEL, NSUInteger index)
{
    const std::vector<unsigned short> units = Units(*Text(self));
    if (index >= units.size())
    {
        Report("-[NSString characterAtIndex:]: index %lu beyond the length %zu", index, units.size());
        return 0;
    }
    return units[index];
}

BOOL IsEqualToString(id self, SEL, id other)
{
    return StringsEqual(self, other) ? YES : NO;
}

void Dealloc(id self, SEL)
{
    delete[] *Text(self);
    *Text(self) = nullptr;
    DeallocObject(self);
}

} // namespace

id NewString(const char* utf8)
{
    const id string = ObjCSend(s_Class, "alloc");
    return ObjCSend<id, const char*>(string, "initWithUTF8String:", utf8);
}

bool StringsEqual(id a, id b)
{
    if (!a || !b)
        return a == b;
    const char* textA = ObjCSend<const char*>(a, "UTF8String");
    const char* textB = ObjCSend<const char*>(b, "UTF8String");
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
