/*
 * Builds the NSCursor class at run time, with one shared object for each name in a table. The
 * class methods return these objects, set records the one chosen last, and CocoaStandInCursorName
 * turns an object back into its name. RegisterNSCursor has to run first, because it creates both
 * the class and the objects.
 */
#include "AppKit/NSCursor.h"
#include "StandIn.h"

#include <cstring>

namespace CocoaStandIn {

namespace {

// The position of a name is also the index of its object in s_Standard, so the two stay in step.
// Entry 0 is the current cursor after registration.
const char* const kStandardCursors[] = {"arrowCursor",         "IBeamCursor",           "pointingHandCursor",
                                        "crosshairCursor",     "resizeUpCursor",        "resizeLeftRightCursor",
                                        "resizeUpDownCursor",  "operationNotAllowedCursor", "openHandCursor"};
const int kStandardCount = sizeof(kStandardCursors) / sizeof(kStandardCursors[0]);

Class s_Class = Nil;
id s_Standard[kStandardCount] = {};
id s_Current = nil; // one of the cursors, retained

template <int I>
id StandardCursor(id, SEL)
{
    return s_Standard[I];
}

id CurrentCursor(id, SEL)
{
    return s_Current;
}

void Set(id self, SEL)
{
    if (self == s_Current)
        return;
    // The new cursor is retained before the old one is released, so s_Current points to a retained
    // object throughout.
    ObjCSend(self, "retain");
    const id old = s_Current;
    s_Current = self;
    ObjCSend<void>(old, "release");
}

// A method implementation receives no index, so this recursion instantiates a separate
// StandardCursor for each name. With nine names it stops after I = 8.
template <int I>
void AddStandard(Class meta)
{
    class_addMethod(meta, sel_registerName(kStandardCursors[I]), ObjCMethod(StandardCursor<I>), "@@:");
    if constexpr (I + 1 < kStandardCount)
        AddStandard<I + 1>(meta);
}

} // namespace

void RegisterNSCursor()
{
    const Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "NSCursor", 0);
    if (!cls)
    {
        Report("the class NSCursor could not be created");
        return;
    }
    const Class meta = object_getClass(reinterpret_cast<id>(cls));
    AddStandard<0>(meta);
    class_addMethod(meta, sel_registerName("currentCursor"), ObjCMethod(CurrentCursor), "@@:");
    class_addMethod(cls, sel_registerName("set"), ObjCMethod(Set), "v@:");
    objc_registerClassPair(cls);
    s_Class = cls;
    for (id& cursor : s_Standard)
        cursor = ObjCSend(ObjCSend(cls, "alloc"), "init");
    s_Current = ObjCSend(s_Standard[0], "retain");
}

} // namespace CocoaStandIn

extern "C" const char* CocoaStandInCursorName(id cursor)
{
    using namespace CocoaStandIn;
    if (!cursor || !s_Class || !ObjCSend<BOOL, Class>(cursor, "isKindOfClass:", s_Class))
        return nullptr;
    for (int i = 0; i < kStandardCount; ++i)
        if (s_Standard[i] == cursor)
            return kStandardCursors[i];
    return "";
}
