/*
 * Checks that an NSBundle is made only for a folder that exists and gives no class when the folder
 * has no executable, and that a class object answers questions about its instances' methods and
 * protocols. The first test works in a temporary folder, the second on a class it registers at run
 * time.
 */
#include <CocoaStandIn/MessageSend.h>
#include <Foundation/Foundation.h>

#include <gtest/gtest.h>

#include "Support/TemporaryFolder.h"

#include <sys/stat.h>

namespace {

// The caller owns the string and must release it.
id NewBundleTestString(const char* text)
{
    return ObjCSend<id, const char*>(ObjCSend(objc_getClass("NSString"), "alloc"), "initWithUTF8String:", text);
}

// The body of a method added at run time; its signature must match the type encoding "I@:", an
// unsigned int result, then self and the selector.
unsigned BundleTestVersion(id, SEL)
{
    return 3;
}

} // namespace

TEST(NSBundle, BundlesOfFoldersGiveTheClassesTheirExecutablesRegister)
{
    TemporaryFolder folder;
    const std::string path = folder.Path() + "/Views.bundle";
    ASSERT_EQ(0, mkdir(path.c_str(), 0700));
    const id pool = ObjCSend(ObjCSend(objc_getClass("NSAutoreleasePool"), "alloc"), "init");
    const id existing = NewBundleTestString(path.c_str());
    const id missing = NewBundleTestString((folder.Path() + "/Missing.bundle").c_str());
    const id name = NewBundleTestString("NSObject");
    const Class bundleClass = objc_getClass("NSBundle");
    const id none = ObjCSend<id, id>(bundleClass, "bundleWithPath:", missing);
    EXPECT_EQ(nil, none);
    const id bundle = ObjCSend<id, id>(bundleClass, "bundleWithPath:", existing);
    ASSERT_NE(nil, bundle);
    EXPECT_STREQ(path.c_str(), ObjCSend<const char*>(ObjCSend(bundle, "bundlePath"), "UTF8String"));
    // Without an executable it gives no class, even one the process has.
    const Class found = ObjCSend<Class, id>(bundle, "classNamed:", name);
    EXPECT_EQ(Nil, found);
    // The bundle is not in the list because bundleWithPath: hands over no ownership. The pool
    // comes last.
    for (id object : {existing, missing, name, pool})
        ObjCSend<void>(object, "release");
}

TEST(NSBundle, ClassesAnswerForTheirInstancesMethods)
{
    // The method is added between allocating and registering the class. The class is not disposed
    // of afterwards, so its name must be unused in the process.
    Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "NSBundleTestVersioned", 0);
    ASSERT_NE(Nil, cls);
    class_addMethod(cls, sel_registerName("interfaceVersion"), ObjCMethod(&BundleTestVersion), "I@:");
    objc_registerClassPair(cls);
    const struct
    {
        const char* selector;
        BOOL expected;
    } cases[] = {{"interfaceVersion", YES}, {"init", YES}, {"noSuchMethod", NO}};
    // "init" is not added to the class itself, so its YES shows that inherited methods count.
    for (const auto& item : cases)
    {
        const BOOL answer = ObjCSend<BOOL, SEL>(cls, "instancesRespondToSelector:", sel_registerName(item.selector));
        EXPECT_EQ(item.expected, answer) << item.selector;
    }
    const BOOL conforms = ObjCSend<BOOL, Protocol*>(cls, "conformsToProtocol:", nullptr);
    EXPECT_FALSE(conforms);
}
