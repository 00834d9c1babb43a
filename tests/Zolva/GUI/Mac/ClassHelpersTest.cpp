/*
 * Checks classes built at run time, checked casts, string and colour conversion, targets that turn
 * Objective-C messages into commands, and the containers that hold adapters. Built classes stay
 * registered with the runtime, so a later request for the same name finds the earlier class. The
 * target tests send the selectors directly, without a control or a real menu. Native objects made
 * here belong to the test, which gives them up at its end.
 */
#include "Zolva/Core/Core/Commands/TIArgCommand.h"
#include "Zolva/GUI/Mac/ActionTargets.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Mac/CAdapterList.h"
#include "Zolva/GUI/Mac/CClassRegistry.h"
#include "Zolva/GUI/Mac/ClassHelpers.h"
#include "Zolva/GUI/Mac/IObjectAdapter.h"
#include "Zolva/GUI/Mac/NSConversions.h"
#include "Zolva/GUI/Mac/NativeLinks.h"

#include "Support/TestCommands.h"
#include "Zolva/GUI/Support/TestViews.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Zolva::GUI::Private;

// MakeClassName hands over a new array, which the unique_ptr frees once the text is copied. A null
// result turns into "(none)", so a failure shows up in a comparison instead of crashing it.
std::string Name(const char* base)
{
    std::unique_ptr<char[]> name(MakeClassName(base));
    return name ? std::string(name.get()) : std::string("(none)");
}

TEST(ClassHelpers, ClassNamesCarryTheLoadAddressOfTheImage)
{
    Dl_info info = {};
    // dladdr finds the image that contains the function. If that image were loaded at 0x1000, the
    // expected name would be 0x1000_CWidget.
    ASSERT_NE(0, dladdr(reinterpret_cast<const void*>(&MakeClassName), &info));
    char expected[64];
    std::snprintf(expected, sizeof(expected), "%p_CWidget", info.dli_fbase);
    EXPECT_EQ(expected, Name("CWidget"));
    EXPECT_EQ(nullptr, MakeClassName(nullptr));
    // Another image (here the object runtime's) at another address makes other names.
    std::unique_ptr<char[]> other(MakeImagePrefix(reinterpret_cast<const void*>(&objc_getClass)));
    EXPECT_STRNE(GetImagePrefix(), other.get());
}

// Counts runs of the build callback. It lives outside the test so that the lambda needs no
// capture.
int s_Builds = 0;

TEST(ClassHelpers, AClassBuiltForABaseNameIsReusedByTheNextRequest)
{
    s_Builds = 0;
    auto build = [](Class cls) {
        ++s_Builds;
        // The ivar has to be added from the callback, because the runtime takes new ivars only
        // between allocating and registering a class.
        AddPointerIvar(cls, kWidgetLinkIvar, "^v");
    };
    const Class first = ObtainClass("ClassHelpersTest_View", "NSView", true, build);
    ASSERT_NE(Nil, first);
    // The full name joins the image prefix, the base name and the superclass, as in
    // 0x1000_ClassHelpersTest_View_NSView.
    EXPECT_EQ(Name("ClassHelpersTest_View") + "_NSView", GetClassName(first));
    const Class second = ObtainClass("ClassHelpersTest_View", "NSView", true, build);
    EXPECT_EQ(first, second);
    EXPECT_EQ(1, s_Builds);
    EXPECT_TRUE(ClassExists(GetClassName(first)));
    EXPECT_EQ(first, CClassRegistry::GetInstance().Lookup(GetClassName(first)));
    // An unknown superclass, null names, a Nil class and an unknown class name are answered with
    // Nil, false or nil.
    EXPECT_EQ(Nil, ObtainClass("ClassHelpersTest_Nowhere", "NoSuchSuperclass", false, build));
    EXPECT_EQ(Nil, AllocateClass(nullptr, nullptr));
    EXPECT_FALSE(RegisterClass(Nil));
    EXPECT_FALSE(ClassExists(nullptr));
    EXPECT_EQ(nil, CreateInstance("NoSuchClass"));

    // The pointer-sized back link of an instance.
    const id view = CreateInstance(GetClassName(first));
    ASSERT_NE(nil, view);
    int marker = 0;
    // The runtime zeroes the memory of a new instance, so the link reads as null until it is set.
    EXPECT_EQ(nullptr, GetPointerIvar(view, kWidgetLinkIvar));
    EXPECT_TRUE(SetPointerIvar(view, kWidgetLinkIvar, &marker));
    EXPECT_EQ(&marker, GetPointerIvar(view, kWidgetLinkIvar));
    EXPECT_FALSE(SetPointerIvar(view, "noSuchIvar", &marker));
    object_dispose(view);
}

TEST(ClassHelpers, CastsAnswerTheObjectOnlyForItsClassAndSubclasses)
{
    CAutoreleasePoolScope pool;
    const id view = TestViews::NewView(NSMakeRect(0, 0, 1, 1));
    const id window = TestViews::NewWindow(NSMakeRect(0, 0, 1, 1));
    const id painting = TestViews::NewPaintingView(NSMakeRect(0, 0, 1, 1), 0);
    EXPECT_EQ(nil, CastToClass(nil, objc_getClass("NSView")));
    EXPECT_EQ(view, AsNSView(view));
    EXPECT_EQ(painting, AsNSView(painting));
    EXPECT_EQ(nil, AsNSView(window));
    EXPECT_EQ(window, AsNSWindow(window));
    EXPECT_EQ(nil, AsNSWindow(view));
    EXPECT_EQ(nil, AsNSEvent(view));
    // Switching the class answers the previous one.
    const Class flipped = GetFlippedClass(objc_getClass("NSView"));
    EXPECT_EQ(objc_getClass("NSView"), SetClass(view, flipped));
    EXPECT_TRUE(ObjCSend<BOOL>(view, "isFlipped"));
    // The cast still accepts the view, since the flipped class derives from the class it was made
    // for.
    EXPECT_EQ(view, AsNSView(view));
    EXPECT_EQ(flipped, SetClass(view, objc_getClass("NSView")));
    EXPECT_FALSE(ObjCSend<BOOL>(view, "isFlipped"));
    EXPECT_EQ(Nil, SetClass(nil, flipped));
    // A second request for the same superclass answers the class made before, so switching views
    // back and forth adds no classes.
    EXPECT_EQ(flipped, GetFlippedClass(objc_getClass("NSView")));
    EXPECT_EQ(Nil, GetFlippedClass(Nil));
    for (id object : {view, painting})
        ObjCSend<void>(object, "release");
    ObjCSend<void>(window, "close");
}

TEST(NSConversions, StringsAndColours)
{
    CAutoreleasePoolScope pool;
    // A null C string becomes an empty NSString and not nil, so the result can be used like any
    // other string.
    const id empty = MakeNSString(nullptr);
    ASSERT_NE(nil, empty);
    EXPECT_STREQ("", ObjCSend<const char*>(empty, "UTF8String"));
    const id text = MakeNSString("Gain \xc3\xa9");
    EXPECT_STREQ("Gain \xc3\xa9", ObjCSend<const char*>(text, "UTF8String"));
    for (id s : {empty, text})
        ObjCSend<void>(s, "release");

    struct SCase
    {
        unsigned char m_Red, m_Green, m_Blue;
    };
    for (const SCase& c : {SCase{0, 0, 0}, SCase{255, 255, 255}, SCase{1, 128, 254}, SCase{200, 17, 99}})
    {
        const id color = MakeNSColor(c.m_Red, c.m_Green, c.m_Blue);
        EXPECT_EQ(2u, ObjCSend<NSUInteger>(color, "retainCount")); // ours, and the pool's until it drains
        unsigned char r = 1, g = 1, b = 1;
        NSColorToRGB(color, r, g, b);
        // byte * (single-precision 1/255) * 255, truncated, may lose one.
        EXPECT_NEAR(c.m_Red, r, 1);
        EXPECT_NEAR(c.m_Green, g, 1);
        EXPECT_NEAR(c.m_Blue, b, 1);
        ObjCSend<void>(color, "release");
    }
    const id named = ObjCSend<id, id, id>(objc_getClass("NSColor"), "colorWithCatalogName:colorName:", nil, nil);
    // Starts at 9 so that a sum of 0 proves the channels were written: this colour gives black
    // rather than leaving the old values.
    unsigned char r = 9, g = 9, b = 9;
    NSColorToRGB(named, r, g, b);
    EXPECT_EQ(0, r + g + b);
    NSColorToRGB(nil, r, g, b);
    EXPECT_EQ(0, r + g + b);
}

TEST(ActionTargets, ActionAndMenuItemMessagesRunTheirCommands)
{
    int runs = 0;
    ZolvaTest::CFunctionCommand command([&] { ++runs; });
    const id target = CreateActionTarget(&command);
    ObjCSend<void, id>(target, GetActionSelector(), nil);
    // Sending by name as well as through GetActionSelector shows that both reach the same method,
    // which brings the count to 2.
    ObjCSend<void, id>(target, "onAction:", target);
    EXPECT_EQ(2, runs);
    const id empty = CreateActionTarget(nullptr);
    ObjCSend<void, id>(empty, "onAction:", nil); // nothing happens
    // Targets with and without a command are instances of one class.
    EXPECT_EQ(object_getClass(target), object_getClass(empty));

    // A stand-in menu: indexOfItem: answers the item's tag-like value.
    static Class s_Menu = [] {
        // The runtime accepts a class name once, so the static initializer keeps a second pass
        // from registering it again.
        Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "ClassHelpersTest_Menu", 0);
        // The unary plus turns the lambda into a plain function pointer. In "q@:@" the method
        // returns a 64-bit integer and takes self, the selector and one object.
        class_addMethod(cls, sel_registerName("indexOfItem:"),
                        ObjCMethod(+[](id, SEL, id item) -> NSInteger { return item ? 3 : -1; }), "q@:@");
        objc_registerClassPair(cls);
        return cls;
    }();
    std::vector<int> selected;
    ZolvaTest::TFunctionArgCommand<int> indexes([&](int index) { selected.push_back(index); });
    const id menu = ObjCSend(ObjCSend(s_Menu, "alloc"), "init");
    const id itemTarget = CreateMenuItemTarget(&indexes, nil);
    ObjCSend<void, id>(itemTarget, GetMenuItemSelector(), target); // no menu yet: nothing
    SetMenuItemTargetMenu(itemTarget, menu);
    ObjCSend<void, id>(itemTarget, "menuItemSelected:", target);
    // The menu answers 3 for a non-nil item and the target passes that index to the command. The
    // send before the menu was set added nothing, so 3 stands alone.
    EXPECT_EQ(std::vector<int>{3}, selected);
    for (id object : {target, empty, menu, itemTarget})
        ObjCSend<void>(object, "release");
}

// An adapter that records its detaching and deletion.
struct STestAdapter : Zolva::GUI::IObjectAdapter
{
    // Refers to the test's log, which must outlive the adapters because their destructors still
    // write to it.
    std::vector<std::string>& m_Log;
    std::string m_Name;
    STestAdapter(std::vector<std::string>& log, const char* name) : m_Log(log), m_Name(name) {}
    void Detach() override { m_Log.push_back("detach " + m_Name); }
    ~STestAdapter() override { m_Log.push_back("delete " + m_Name); }
};

TEST(CAdapterList, DetachAllDetachesAndDeletesInListOrder)
{
    std::vector<std::string> log;
    {
        // The inner scope ends the list before the log is compared; its destructor detaches and
        // deletes the adapters still in it.
        CAdapterList list;
        STestAdapter* a = new STestAdapter(log, "a");
        STestAdapter* b = new STestAdapter(log, "b");
        STestAdapter* c = new STestAdapter(log, "c");
        list.AddAdapter(a);
        list.AddAdapter(b);
        list.AddAdapter(c);
        // Adding b twice must not leave a second entry behind: one removal is enough for the list
        // to forget it.
        list.AddAdapter(b);
        list.RemoveAdapter(b);
        EXPECT_FALSE(list.Contains(b));
        // Removal neither detaches nor deletes, so b belongs to the test again. That is why the
        // log opens with "delete b" and has no "detach b".
        delete b;
        EXPECT_TRUE(list.Contains(c));
    }
    EXPECT_EQ((std::vector<std::string>{"delete b", "detach a", "delete a", "detach c", "delete c"}), log);
}

TEST(TAdapterRegistry, LooksUpAdaptersByNativeObject)
{
    TAdapterRegistry<NSView, int> registry;
    int a = 1, b = 2;
    // The keys are made-up addresses, so the registry may compare them but must not send them
    // messages.
    NSView* first = reinterpret_cast<NSView*>(0x1000);
    NSView* second = reinterpret_cast<NSView*>(0x1008);
    registry.Add(first, &a);
    registry.Add(second, &b);
    // A null key is not stored: the lookup of null below answers null although a value was given
    // here.
    registry.Add(nullptr, &a);
    EXPECT_EQ(&a, registry.Lookup(first));
    EXPECT_EQ(&b, registry.Lookup(second));
    registry.Remove(first);
    EXPECT_EQ(nullptr, registry.Lookup(first));
    EXPECT_EQ(nullptr, registry.Lookup(nullptr));
}

} // namespace
