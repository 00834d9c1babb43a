/*
 * Checks the iterator over the type names of a pasteboard: it walks an array in order, reads an
 * entry that is no string as an empty name, and treats a null array as an empty one.
 */
#include "Zolva/Core/System/Mac/AppKit/COSXClipboardFormatsIter.h"

#include <CocoaStandIn/MessageSend.h>
#include <Foundation/Foundation.h>

#include <gtest/gtest.h>

#include <string>

using Zolva::System::COSXClipboardFormatsIter;

TEST(COSXClipboardFormatsIter, WalksTheTypesAndReadsNonStringsAsEmpty)
{
    const id pool = ObjCSend(ObjCSend(objc_getClass("NSAutoreleasePool"), "alloc"), "init");
    const id other = ObjCSend(ObjCSend(objc_getClass("NSObject"), "alloc"), "init");
    const id entries[] = {
        ObjCSend<id, const char*>(objc_getClass("NSString"), "stringWithUTF8String:", "first"),
        other,
        ObjCSend<id, const char*>(objc_getClass("NSString"), "stringWithUTF8String:", "third"),
    };
    const id array = ObjCSend<id, const id*, NSUInteger>(objc_getClass("NSArray"), "arrayWithObjects:count:", entries, 3);
    // The array retains its entries, so the test can give up its own reference.
    ObjCSend<void>(other, "release");
    COSXClipboardFormatsIter iterator(array);
    // The array is autoreleased. The walk below therefore works only because the iterator keeps
    // what it needs beyond the pool.
    ObjCSend<void>(pool, "release");

    EXPECT_TRUE(iterator.IsAtEnd());
    std::string walked;
    for (iterator.MoveToFirst(); !iterator.IsAtEnd(); iterator.MoveToNext())
        walked += std::string("[") + iterator.GetCurrent() + "]";
    // The entry that is no string keeps its place as an empty name and does not end the walk.
    EXPECT_EQ("[first][][third]", walked);
    iterator.MoveToFirst();
    iterator.MoveToEnd();
    EXPECT_TRUE(iterator.IsAtEnd());
    EXPECT_STREQ("", iterator.GetCurrent());

    COSXClipboardFormatsIter none(nullptr);
    none.MoveToFirst();
    EXPECT_TRUE(none.IsAtEnd());
}
