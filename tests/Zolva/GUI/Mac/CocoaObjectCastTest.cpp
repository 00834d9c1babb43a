/*
 * Runs the checked cast on one string, first untyped over a table of classes and then through the
 * typed template. A successful cast answers the same pointer without adding a reference for the
 * caller, so the single release at the end balances the alloc.
 */
#include "Zolva/GUI/Mac/CocoaObjectCast.h"

#include <CocoaStandIn/MessageSend.h>
#include <Foundation/Foundation.h>

#include <gtest/gtest.h>

namespace {

using Zolva::GUI::Private::CocoaObjectCast;

TEST(CocoaObjectCast, AnswersTheObjectOnlyForItsClassOrABaseClass)
{
    const id string = ObjCSend<id>(ObjCSend(objc_getClass("NSString"), "alloc"), "initWithUTF8String:", "text");
    ASSERT_NE(nil, string);
    struct Case
    {
        id object;
        Class cocoaClass;
        id expected;
    };
    // NSObject matches because NSString inherits from it. A Nil class and a nil object both lead
    // to nil.
    const Case cases[] = {
        {string, objc_getClass("NSString"), string},
        {string, objc_getClass("NSObject"), string},
        {string, objc_getClass("NSArray"), nil},
        {string, Nil, nil},
        {nil, objc_getClass("NSString"), nil},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CocoaObjectCast(c.object, c.cocoaClass));

    NSString* typed = CocoaObjectCast<NSString>(string, objc_getClass("NSString"));
    EXPECT_EQ(string, typed);
    EXPECT_EQ(nullptr, CocoaObjectCast<NSArray>(string, objc_getClass("NSArray")));
    ObjCSend<void>(string, "release");
}

} // namespace
