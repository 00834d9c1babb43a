/*
 * Checks the rules by which a pasteboard keeps types, data and a change count. Declaring types
 * starts a new round that drops the old data and raises the count, adding types extends the
 * current round, and data can be set only for a type already listed. The fixture's helpers wrap
 * C++ strings and vectors into Foundation objects and turn the answers back, so tests compare
 * plain values. Those objects are autoreleased and last until the fixture's pool goes.
 */
#include "CocoaTestObjects.h"

#include <AppKit/NSPasteboard.h>
#include <CocoaStandIn/MessageSend.h>
#include <Foundation/Foundation.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Every test runs inside an autorelease pool, on a pasteboard of its own.
class NSPasteboardTest : public testing::Test
{
protected:
    // The pasteboard is not owned by the fixture, so no TearDown has to release it.
    void SetUp() override { m_Pasteboard = ObjCSend(objc_getClass("NSPasteboard"), "pasteboardWithUniqueName"); }

    // An empty vector gives an empty array, which is not the same as passing nil. The first test
    // declares both.
    static id Array(std::vector<id> objects)
    {
        return ObjCSend<id, const id*, NSUInteger>(objc_getClass("NSArray"), "arrayWithObjects:count:",
                                                   objects.data(), objects.size());
    }
    static id Data(const std::string& text)
    {
        return ObjCSend<id, const void*, NSUInteger>(objc_getClass("NSData"), "dataWithBytes:length:", text.data(),
                                                     text.size());
    }

    std::vector<std::string> Types() const
    {
        std::vector<std::string> texts;
        const id types = ObjCSend(m_Pasteboard, "types");
        for (NSUInteger i = 0; i < ObjCSend<NSUInteger>(types, "count"); ++i)
            texts.push_back(ObjCSend<const char*>(ObjCSend(types, "objectAtIndex:", i), "UTF8String"));
        return texts;
    }
    // Returns the marker "<nil>" when the type has no data, so that case differs from data of
    // length 0. The string is built with an explicit length because the stored bytes have no
    // terminating zero.
    std::string DataText(const char* type) const
    {
        const id data = ObjCSend<id, id>(m_Pasteboard, "dataForType:", TestString(type));
        if (!data)
            return "<nil>";
        return std::string(static_cast<const char*>(ObjCSend<const void*>(data, "bytes")),
                           ObjCSend<NSUInteger>(data, "length"));
    }
    // Returns the change count after the declaration, which is one higher than before.
    NSInteger Declare(std::vector<id> types)
    {
        return ObjCSend<NSInteger, id, id>(m_Pasteboard, "declareTypes:owner:", Array(types), nil);
    }
    // Returns the change count too, but adding types leaves it as it was.
    NSInteger Add(std::vector<id> types)
    {
        return ObjCSend<NSInteger, id, id>(m_Pasteboard, "addTypes:owner:", Array(types), nil);
    }
    BOOL Set(const std::string& text, const char* type)
    {
        return ObjCSend<BOOL, id, id>(m_Pasteboard, "setData:forType:", Data(text), TestString(type));
    }

    CocoaTestPool m_Pool;
    id m_Pasteboard = nil;
};

TEST_F(NSPasteboardTest, DeclareTypes_ReplacesTypesDropsDataAndCountsTheChange)
{
    EXPECT_TRUE(Types().empty());
    const NSInteger start = ObjCSend<NSInteger>(m_Pasteboard, "changeCount");
    // The second "A" is dropped and the first keeps its place, so the types read A, B.
    EXPECT_EQ(start + 1, Declare({TestString("A"), TestString("B"), TestString("A")}));
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), Types());
    EXPECT_TRUE(Set("one", "A"));
    EXPECT_EQ("one", DataText("A"));
    EXPECT_EQ("<nil>", DataText("B"));

    // Declaring no types still counts as a change and removes the data stored for "A".
    EXPECT_EQ(start + 2, Declare({}));
    EXPECT_TRUE(Types().empty());
    EXPECT_EQ("<nil>", DataText("A"));
    EXPECT_EQ(start + 2, ObjCSend<NSInteger>(m_Pasteboard, "changeCount"));
    // A nil list is counted like an empty one.
    EXPECT_EQ(start + 3, ObjCSend<NSInteger>(m_Pasteboard, "declareTypes:owner:", nil, nil));
}

TEST_F(NSPasteboardTest, AddTypes_AppendsNewTypesAndKeepsData)
{
    Declare({TestString("A")});
    ASSERT_TRUE(Set("one", "A"));
    const NSInteger count = ObjCSend<NSInteger>(m_Pasteboard, "changeCount");
    // "A" is already listed, so only "B" is appended, and the data set for "A" stays.
    EXPECT_EQ(count, Add({TestString("B"), TestString("A")}));
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), Types());
    EXPECT_EQ("one", DataText("A"));
    EXPECT_TRUE(Set("two", "B"));
    // Setting data again replaces the old block. Neither call to Set raises the count, as the last
    // check shows.
    EXPECT_TRUE(Set("three", "A"));
    EXPECT_EQ("two", DataText("B"));
    EXPECT_EQ("three", DataText("A"));
    EXPECT_EQ(count, ObjCSend<NSInteger>(m_Pasteboard, "changeCount"));
}

TEST_F(NSPasteboardTest, SetData_NeedsADeclaredTypeAndData)
{
    // A new pasteboard lists no types, so any type is refused until it has been declared.
    EXPECT_FALSE(Set("x", "Undeclared"));
    Declare({TestString("A")});
    testing::internal::CaptureStderr();
    // Passes a string where the data belongs, and the next call passes data where the type
    // belongs. Both are refused with a message of their own, and "A" is left without data.
    EXPECT_FALSE((ObjCSend<BOOL, id, id>(m_Pasteboard, "setData:forType:", TestString("not data"), TestString("A"))));
    EXPECT_FALSE((ObjCSend<BOOL, id, id>(m_Pasteboard, "setData:forType:", Data("x"), Data("A"))));
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, messages.find("without an NSData"));
    EXPECT_NE(std::string::npos, messages.find("not an NSString"));
    EXPECT_EQ("<nil>", DataText("A"));
}

TEST_F(NSPasteboardTest, DataForType_StaysValidAfterThePasteboardDropsIt)
{
    Declare({TestString("A")});
    ASSERT_TRUE(Set("kept", "A"));
    // The test does not retain the object. It must outlast the pasteboard's own hold on it, which
    // the next declaration ends.
    const id data = ObjCSend<id, id>(m_Pasteboard, "dataForType:", TestString("A"));
    Declare({});
    ASSERT_NE(nil, data);
    EXPECT_EQ(4u, ObjCSend<NSUInteger>(data, "length"));
    EXPECT_EQ(0, std::memcmp("kept", ObjCSend<const void*>(data, "bytes"), 4));
}

TEST_F(NSPasteboardTest, GeneralPasteboard_IsOnePerProcess)
{
    const id general = ObjCSend(objc_getClass("NSPasteboard"), "generalPasteboard");
    ASSERT_NE(nil, general);
    EXPECT_EQ(general, ObjCSend(objc_getClass("NSPasteboard"), "generalPasteboard"));
    // A pasteboard with a unique name is never the general one, so these tests leave the general
    // contents alone.
    EXPECT_NE(general, m_Pasteboard);
    EXPECT_TRUE((ObjCSend<BOOL, Class>(general, "isKindOfClass:", objc_getClass("NSPasteboard"))));
}

} // namespace
