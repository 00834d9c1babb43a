/*
 * Checks the clipboard wrapper against real pasteboard objects, reached through Objective-C
 * messages sent from C++. The fixture gives each test a pasteboard with a unique name, and its
 * helpers turn formats and data into plain strings for comparison. The last two tests do without
 * the fixture: one passes an object that is no pasteboard, the other uses the general pasteboard
 * that is shared with the rest of the system.
 */
#include "Zolva/Core/Core/IConstBuffer.h"
#include "Zolva/Core/System/CClipboard.h"

#include <AppKit/NSPasteboard.h>
#include <CocoaStandIn/MessageSend.h>
#include <Foundation/Foundation.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Zolva::Core::IConstBuffer;
using Zolva::System::CClipboard;

namespace {

// A clipboard on a pasteboard of its own, so that tests do not see each other's data.
class CClipboardTest : public testing::Test
{
protected:
    CClipboardTest()
    {
        const id pool = ObjCSend(ObjCSend(objc_getClass("NSAutoreleasePool"), "alloc"), "init");
        // The pasteboard comes back autoreleased. The retain keeps it alive when the pool is
        // released in the next step.
        m_Pasteboard = ObjCSend(ObjCSend(objc_getClass("NSPasteboard"), "pasteboardWithUniqueName"), "retain");
        ObjCSend<void>(pool, "release");
        m_Clipboard.reset(new CClipboard(m_Pasteboard));
    }
    ~CClipboardTest() override
    {
        // The clipboard lets go of the pasteboard first, then the reference taken in the
        // constructor is given back.
        m_Clipboard.reset();
        ObjCSend<void>(m_Pasteboard, "release");
    }

    // Walks a new iterator, which the caller owns. It stands at the end until MoveToFirst is
    // called, and at the end its current value is an empty string, not null.
    std::vector<std::string> Formats() const
    {
        std::vector<std::string> formats;
        std::unique_ptr<Zolva::Containers::IConstValueIterator<char const*>> it(m_Clipboard->CreateFormatsIterator());
        if (!it)
            return {"<no iterator>"};
        EXPECT_TRUE(it->IsAtEnd());
        for (it->MoveToFirst(); !it->IsAtEnd(); it->MoveToNext())
            formats.push_back(it->GetCurrent());
        EXPECT_STREQ("", it->GetCurrent());
        return formats;
    }

    // Keeps two cases apart: "<null>" when there is no buffer for the format, and "<empty>" when
    // the format exists but has no bytes.
    std::string Data(const char* format) const
    {
        std::unique_ptr<IConstBuffer> buffer(m_Clipboard->GetData(format));
        if (!buffer)
            return "<null>";
        if (!buffer->GetData())
            return "<empty>";
        return std::string(static_cast<const char*>(buffer->GetData()), buffer->GetSize());
    }

    id m_Pasteboard = nil;
    std::unique_ptr<CClipboard> m_Clipboard;
};

TEST_F(CClipboardTest, SetData_AddsFormatsInOrderAndKeepsTheOthers)
{
    EXPECT_TRUE(Formats().empty());
    EXPECT_TRUE(m_Clipboard->SetData("one", 3, "A"));
    EXPECT_TRUE(m_Clipboard->SetData("two", 3, "B"));
    // Setting a format again replaces its data and keeps its place, so the order stays A, B.
    EXPECT_TRUE(m_Clipboard->SetData("uno", 3, "A"));
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), Formats());
    EXPECT_EQ("uno", Data("A"));
    EXPECT_EQ("two", Data("B"));
    EXPECT_TRUE(m_Clipboard->HasFormat("B"));
    EXPECT_FALSE(m_Clipboard->HasFormat("C"));
    EXPECT_FALSE(m_Clipboard->HasFormat(nullptr));
    EXPECT_EQ("<null>", Data("C"));
    EXPECT_EQ("<null>", Data(nullptr));

    // Null data is accepted with size 0 and gives a format without bytes. With size 4, below, it
    // is refused and no format is left behind.
    EXPECT_TRUE(m_Clipboard->SetData(nullptr, 0, "Empty"));
    EXPECT_EQ("<empty>", Data("Empty"));
    EXPECT_FALSE(m_Clipboard->SetData("x", 1, nullptr));
    EXPECT_FALSE(m_Clipboard->SetData(nullptr, 4, "NoBytes"));
    EXPECT_FALSE(m_Clipboard->HasFormat("NoBytes"));
}

TEST_F(CClipboardTest, Clear_EmptiesThePasteboardAndCountsAChange)
{
    m_Clipboard->SetData("one", 3, "A");
    // Taken after SetData, so that only the clearing can raise the count.
    const int before = m_Clipboard->GetChangeCount();
    m_Clipboard->Clear();
    EXPECT_TRUE(Formats().empty());
    EXPECT_EQ("<null>", Data("A"));
    EXPECT_GT(m_Clipboard->GetChangeCount(), before);
}

// The buffer and the iterator keep what they were created with. Clearing the pasteboard afterwards
// neither empties the data nor shortens the walk.
TEST_F(CClipboardTest, DataAndFormats_OutliveLaterChanges)
{
    m_Clipboard->SetData("one", 3, "A");
    std::unique_ptr<IConstBuffer> buffer(m_Clipboard->GetData("A"));
    std::unique_ptr<Zolva::Containers::IConstValueIterator<char const*>> formats(m_Clipboard->CreateFormatsIterator());
    m_Clipboard->Clear();
    ASSERT_TRUE(buffer);
    EXPECT_EQ(std::string("one"), std::string(static_cast<const char*>(buffer->GetData()), buffer->GetSize()));
    formats->MoveToFirst();
    ASSERT_FALSE(formats->IsAtEnd());
    EXPECT_STREQ("A", formats->GetCurrent());
    formats->MoveToNext();
    EXPECT_TRUE(formats->IsAtEnd());
    // Moving on from the end is allowed and stays there.
    formats->MoveToNext();
    EXPECT_TRUE(formats->IsAtEnd());
}

// The byte C3 opens a two-byte UTF-8 sequence, and "(" is no continuation byte, so the name cannot
// become a string. It is refused for reading as well as for writing.
TEST_F(CClipboardTest, InvalidUtf8Format_IsRefused)
{
    EXPECT_FALSE(m_Clipboard->SetData("x", 1, "\xC3("));
    EXPECT_FALSE(m_Clipboard->HasFormat("\xC3("));
    EXPECT_EQ("<null>", Data("\xC3("));
    EXPECT_TRUE(Formats().empty());
}

TEST(CClipboard, ANonPasteboardObject_FailsEveryOperationWithoutTouchingIt)
{
    // Made with alloc and init, so the test holds one reference and must release it at the end.
    const id string = ObjCSend<id, const char*>(ObjCSend(objc_getClass("NSString"), "alloc"), "initWithUTF8String:",
                                                "not a pasteboard");
    {
        CClipboard clipboard(string);
        // The clipboard retains even an object it cannot use: one reference is the test's, one the
        // clipboard's. The count is back at 1 after the scope.
        EXPECT_EQ(2u, ObjCSend<NSUInteger>(string, "retainCount"));
        clipboard.Clear();
        EXPECT_FALSE(clipboard.SetData("x", 1, "A"));
        EXPECT_FALSE(clipboard.HasFormat("A"));
        EXPECT_EQ(-1, clipboard.GetChangeCount());
        EXPECT_EQ(nullptr, clipboard.GetData("A"));
        EXPECT_EQ(nullptr, clipboard.CreateFormatsIterator());
    }
    EXPECT_EQ(1u, ObjCSend<NSUInteger>(string, "retainCount"));
    EXPECT_STREQ("not a pasteboard", ObjCSend<const char*>(string, "UTF8String"));
    ObjCSend<void>(string, "release");
}

TEST(CClipboard, GetInstance_UsesTheGeneralPasteboard)
{
    CClipboard& clipboard = CClipboard::GetInstance();
    EXPECT_EQ(&clipboard, &CClipboard::GetInstance());
    // Other programs or tests may have left data on the shared pasteboard, so the test clears it
    // before and after its work.
    clipboard.Clear();
    ASSERT_TRUE(clipboard.SetData("general", 7, "G"));
    const id pool = ObjCSend(ObjCSend(objc_getClass("NSAutoreleasePool"), "alloc"), "init");
    // Reads past the wrapper, straight from the system's object, to prove that the data really
    // arrived there.
    const id general = ObjCSend(objc_getClass("NSPasteboard"), "generalPasteboard");
    const id type = ObjCSend<id, const char*>(objc_getClass("NSString"), "stringWithUTF8String:", "G");
    const id data = ObjCSend<id, id>(general, "dataForType:", type);
    ASSERT_NE(nil, data);
    // The data is autoreleased, so its length is read before the pool goes.
    EXPECT_EQ(7u, ObjCSend<NSUInteger>(data, "length"));
    ObjCSend<void>(pool, "release");
    clipboard.Clear();
    EXPECT_FALSE(clipboard.HasFormat("G"));
}

} // namespace
