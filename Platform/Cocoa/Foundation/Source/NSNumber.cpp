/*
 * Builds the NSNumber class at run time and keeps one NSInteger per object in an instance
 * variable. Both factory methods go through NewNumber, which sends alloc and initWithInteger:, and
 * return the result autoreleased. RegisterNSNumber has to run before numbers are made, because it
 * fills in the class and the offset that the other functions use, and NSObject must be registered
 * before that as the superclass.
 */
#include "Foundation/NSValue.h"
#include "FoundationStandIn.h"

namespace CocoaStandIn {

namespace {

Class s_Class = Nil;
std::ptrdiff_t s_ValueOffset = 0;

NSInteger& Value(id self)
{
    return *static_cast<NSInteger*>(IvarAddress(self, s_ValueOffset));
}

id InitWithInteger(id self, SEL, NSInteger value)
{
    Value(self) = value;
    return self;
}

id NumberWithInteger(id, SEL, NSInteger value)
{
    return ObjCSend(NewNumber(value), "autorelease");
}

id NumberWithInt(id, SEL, int value)
{
    return ObjCSend(NewNumber(value), "autorelease");
}

NSInteger IntegerValue(id self, SEL)
{
    return Value(self);
}

int IntValue(id self, SEL)
{
    // Narrowing keeps the low 32 bits: a stored 4294967297 comes back as 1.
    return static_cast<int>(Value(self));
}

} // namespace

// The caller owns the returned number and must release it.
id NewNumber(NSInteger value)
{
    return ObjCSend<id, NSInteger>(ObjCSend(s_Class, "alloc"), "initWithInteger:", value);
}

void RegisterNSNumber()
{
    const Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "NSNumber", 0);
    if (!cls)
    {
        Report("the class NSNumber could not be created");
        return;
    }
    AddIvar<NSInteger>(cls, "_value", "q");
    const Class meta = object_getClass(reinterpret_cast<id>(cls));
    class_addMethod(meta, sel_registerName("numberWithInteger:"), ObjCMethod(NumberWithInteger), "@@:q");
    class_addMethod(meta, sel_registerName("numberWithInt:"), ObjCMethod(NumberWithInt), "@@:i");
    class_addMethod(cls, sel_registerName("initWithInteger:"), ObjCMethod(InitWithInteger), "@@:q");
    class_addMethod(cls, sel_registerName("integerValue"), ObjCMethod(IntegerValue), "q@:");
    class_addMethod(cls, sel_registerName("intValue"), ObjCMethod(IntValue), "i@:");
    objc_registerClassPair(cls);
    s_Class = cls;
    s_ValueOffset = IvarOffset(cls, "_value");
}

} // namespace CocoaStandIn
