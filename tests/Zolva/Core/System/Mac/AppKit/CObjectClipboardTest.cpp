/*
 * Checks copying objects to the clipboard and pasting them back. An object is written as an XML
 * document and stored under a format name built from a scope and a type; pasting searches the
 * formats for a match and reads the document into an existing object. For typed objects the
 * document also names the class, from which CreateForPaste makes a new object that Paste can then
 * fill. The fixture puts an object clipboard over a clipboard over a private pasteboard, and
 * PutRaw bypasses the top layer to store damaged data.
 */
#include "Zolva/Core/Serialization/StreamTestSupport.h"
#include "Zolva/Core/Serialization/TypedTestObjects.h"

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/IConstBuffer.h"
#include "Zolva/Core/Serialization/Clipboard/CObjectClipboard.h"
#include "Zolva/Core/System/CClipboard.h"

#include <CocoaStandIn/MessageSend.h>
#include <Foundation/Foundation.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Zolva::Serialization;
using Zolva::System::CClipboard;
using namespace ZolvaTest;

namespace {

// Names an interface, not a class: CTestSquare and CTestCircle can be pasted under it without
// being copied under it.
const char* const kShapeId = "{0A6C2C52-7B51-4E0B-9D5A-3E1F2A7C1001}";
const char* const kLabelInterfaceId = "{0A6C2C52-7B51-4E0B-9D5A-3E1F2A7C1002}";

// A plain serialisable object (no class id): two fields.
struct SPoint : public virtual ISerializable
{
    int x = 0;
    std::string name;

    bool Serialize(IWriteDataStream& stream) const override
    {
        // Stops at the first failed write, and the result tells Copy whether the document is
        // usable.
        return stream.WriteInt("x", x) && stream.WriteString("name", name.c_str());
    }
    bool DeSerialize(const IReadDataStream& stream) override
    {
        std::unique_ptr<char[]> text;
        // The fields are read in order, so x may already be changed when reading the name fails.
        const bool read = stream.ReadInt("x", x) && stream.ReadString("name", text);
        if (read)
            name = text ? text.get() : "";
        return read;
    }
};

std::string FormatName(const char* scope, const char* type)
{
    Zolva::Core::CCharString name;
    CObjectClipboard::MakeFormatName(name, scope, type);
    return name.GetString();
}

// An object clipboard over a pasteboard of its own.
class CObjectClipboardTest : public testing::Test
{
protected:
    CObjectClipboardTest()
    {
        const id pool = ObjCSend(ObjCSend(objc_getClass("NSAutoreleasePool"), "alloc"), "init");
        // The retain keeps the autoreleased pasteboard alive beyond the pool.
        m_Pasteboard = ObjCSend(ObjCSend(objc_getClass("NSPasteboard"), "pasteboardWithUniqueName"), "retain");
        ObjCSend<void>(pool, "release");
        m_Clipboard.reset(new CClipboard(m_Pasteboard));
        m_Objects.reset(new CObjectClipboard(m_Clipboard.get()));
    }
    ~CObjectClipboardTest() override
    {
        // Taken down in the reverse order of construction, because the object clipboard holds a
        // plain pointer to the clipboard, which the fixture owns.
        m_Objects.reset();
        m_Clipboard.reset();
        ObjCSend<void>(m_Pasteboard, "release");
    }

    std::vector<std::string> Formats() const
    {
        std::vector<std::string> formats;
        std::unique_ptr<Zolva::Containers::IConstValueIterator<char const*>> it(m_Clipboard->CreateFormatsIterator());
        for (it->MoveToFirst(); !it->IsAtEnd(); it->MoveToNext())
            formats.push_back(it->GetCurrent());
        return formats;
    }

    // Puts raw bytes under a format, as another program could.
    void PutRaw(const std::string& format, const std::string& bytes)
    {
        // A failed ASSERT leaves only this function, so the calling test goes on.
        ASSERT_TRUE(m_Clipboard->SetData(bytes.data(), static_cast<unsigned>(bytes.size()), format.c_str()));
    }

    id m_Pasteboard = nil;
    std::unique_ptr<CClipboard> m_Clipboard;
    std::unique_ptr<CObjectClipboard> m_Objects;
};

} // namespace

TEST(CObjectClipboardFormat, MakeAndParse)
{
    EXPECT_EQ("_VantrelAudio_-[S]-T", FormatName("S", "T"));
    EXPECT_EQ("_VantrelAudio_-[S]-", FormatName("S", nullptr));
    EXPECT_EQ("_VantrelAudio_-[]-T", FormatName(nullptr, "T"));
    // The length covers the opening "-[" too, so the scope starts right at index 16.
    EXPECT_EQ(16, static_cast<int>(std::strlen(CObjectClipboard::FormatPrefix)));

    struct Case
    {
        const char* name;
        // Null accepts any scope, while "" accepts only an empty one.
        const char* scope;
        // The expected rest of the name after the scope, or null where the name must be refused.
        // An empty type is a match and differs from null.
        const char* type;
    };
    const Case cases[] = {
        {"_VantrelAudio_-[S]-T", "S", "T"},
        {"_VantrelAudio_-[S]-T", nullptr, "T"},
        {"_VantrelAudio_-[S]-T", "S2", nullptr},
        {"_VantrelAudio_-[S]-T", "", nullptr},
        {"_VantrelAudio_-[]-T", "", "T"},
        {"_VantrelAudio_-[S]-", "S", ""},
        {"_VantrelAudio_-[S]T", "S", nullptr},
        {"x_VantrelAudio_-[S]-T", nullptr, nullptr},
        {"_VantrelAudio_-[S", nullptr, nullptr},
        {"public.utf8-plain-text", nullptr, nullptr},
        {"", nullptr, nullptr},
        {nullptr, nullptr, nullptr},
        // The bracketed part ends at the first "]-".
        {"_VantrelAudio_-[a]-b]-T", "a", "b]-T"},
        {"_VantrelAudio_-[a]-b]-T", "a]-b", nullptr},
    };
    for (const Case& c : cases)
    {
        const char* type = CObjectClipboard::ParseFormatName(c.name, c.scope);
        // Null cannot be appended to a string, so it is replaced by a readable mark.
        const std::string shown = std::string(c.name ? c.name : "<null>") + " in " + (c.scope ? c.scope : "<any>");
        if (!c.type)
            EXPECT_EQ(nullptr, type) << shown;
        else
            EXPECT_STREQ(c.type, type) << shown;
    }
}

TEST_F(CObjectClipboardTest, Copy_AddsExactlyOneFormatAndPastesBackEqual)
{
    SPoint point;
    point.x = 42;
    // Holds the characters that XML must escape, so the comparison after pasting also covers
    // escaping and its reversal.
    point.name = "a <b> & \"c\"";
    m_Objects->Clear();
    ASSERT_TRUE(m_Objects->Copy(point, "T", "S"));
    EXPECT_EQ(std::vector<std::string>{"_VantrelAudio_-[S]-T"}, Formats());
    EXPECT_TRUE(m_Objects->CanPaste("T", "S"));
    EXPECT_FALSE(m_Objects->CanPaste("T", "S2"));
    EXPECT_FALSE(m_Objects->CanPaste("T2", "S"));

    SPoint pasted;
    ASSERT_TRUE(m_Objects->Paste(pasted, "T", "S"));
    EXPECT_EQ(42, pasted.x);
    EXPECT_EQ(point.name, pasted.name);
    EXPECT_FALSE(m_Objects->Paste(pasted, "T", "S2"));

    // The stored bytes are the document's text and its NUL.
    std::unique_ptr<Zolva::Core::IConstBuffer> data(m_Clipboard->GetData("_VantrelAudio_-[S]-T"));
    ASSERT_TRUE(data);
    const char* text = static_cast<const char*>(data->GetData());
    // The size counts the closing NUL. Together with the next check this shows that it is the only
    // one: the text length is the size less one.
    EXPECT_EQ('\0', text[data->GetSize() - 1]);
    EXPECT_EQ(data->GetSize() - 1, std::strlen(text));
    EXPECT_NE(nullptr, std::strstr(text, "<ClipboardData><Data x=\"42\"")) << text;
    // SPoint has no class id, so the document must not name a class.
    EXPECT_EQ(nullptr, std::strstr(text, "DataType")) << text;
}

TEST_F(CObjectClipboardTest, CopyDoesNotClear_AndNullTypeOrScopeMatchAny)
{
    SPoint point;
    ASSERT_TRUE(m_Objects->Copy(point, "T", "S"));
    // Nothing is cleared between the copies, so both formats stay, in the order of copying.
    ASSERT_TRUE(m_Objects->Copy(point, "U", "Other"));
    EXPECT_EQ((std::vector<std::string>{"_VantrelAudio_-[S]-T", "_VantrelAudio_-[Other]-U"}), Formats());
    EXPECT_TRUE(m_Objects->CanPaste(nullptr, "S"));
    EXPECT_TRUE(m_Objects->CanPaste(nullptr, "Other"));
    EXPECT_FALSE(m_Objects->CanPaste(nullptr, "Third"));
    EXPECT_TRUE(m_Objects->CanPaste("U", nullptr));
    EXPECT_TRUE(m_Objects->CanPaste(nullptr, nullptr));
    m_Objects->Clear();
    EXPECT_FALSE(m_Objects->CanPaste(nullptr, nullptr));
    // A format without the prefix is not taken for an object, even when any type and any scope
    // would do.
    PutRaw("public.utf8-plain-text", "text");
    EXPECT_FALSE(m_Objects->CanPaste(nullptr, nullptr));
}

TEST_F(CObjectClipboardTest, TypedCopy_StoresTheClassAndMatchesItsInterfaces)
{
    const CTestSquare square(5);
    // The cast selects the overload for typed objects. With a null type the format is named after
    // the object's own class id.
    ASSERT_TRUE(m_Objects->Copy(static_cast<const ITypeSerializable&>(square), nullptr, "S"));
    EXPECT_EQ(std::vector<std::string>{FormatName("S", kSquareId)}, Formats());
    // The stored class implements the shape interface.
    EXPECT_TRUE(m_Objects->CanPaste(kSquareId, "S"));
    EXPECT_TRUE(m_Objects->CanPaste(kShapeId, "S"));
    EXPECT_FALSE(m_Objects->CanPaste(kLabelInterfaceId, "S"));
    EXPECT_TRUE(m_Objects->CanCreateForPaste(kShapeId, "S"));
    EXPECT_FALSE(m_Objects->CanCreateForPaste(kLabelInterfaceId, "S"));
    // Creation needs to know which type is wanted. Null means "any" for CanPaste but is refused
    // here.
    EXPECT_FALSE(m_Objects->CanCreateForPaste(nullptr, "S"));

    // The caller owns the new object. It starts with its default value 0, and the copied 5 arrives
    // only with Paste.
    std::unique_ptr<ITestShape> created(static_cast<ITestShape*>(m_Objects->CreateForPaste(kShapeId, "S")));
    ASSERT_TRUE(created);
    EXPECT_STREQ(kSquareId, created->GetTypeId());
    EXPECT_EQ(0, created->GetValue());
    ASSERT_TRUE(m_Objects->Paste(*created, kShapeId, "S"));
    EXPECT_EQ(5, created->GetValue());
    EXPECT_EQ(nullptr, m_Objects->CreateForPaste(kLabelInterfaceId, "S"));
    EXPECT_EQ(nullptr, m_Objects->CreateForPaste(nullptr, "S"));
}

// The format name gives only the interface here. The class to create comes from the DataType
// stored in the document, so a circle is made.
TEST_F(CObjectClipboardTest, CopyUnderAnInterfaceName_IsCreatedFromTheStoredClass)
{
    const CTestCircle circle(3);
    ASSERT_TRUE(m_Objects->Copy(static_cast<const ITypeSerializable&>(circle), kShapeId, "S"));
    EXPECT_TRUE(m_Objects->CanCreateForPaste(kShapeId, "S"));
    std::unique_ptr<ITestShape> created(static_cast<ITestShape*>(m_Objects->CreateForPaste(kShapeId, "S")));
    ASSERT_TRUE(created);
    EXPECT_STREQ(kCircleId, created->GetTypeId());

    // An untyped copy under the interface name has no class to create.
    m_Objects->Clear();
    SPoint point;
    ASSERT_TRUE(m_Objects->Copy(point, kShapeId, "S"));
    EXPECT_FALSE(m_Objects->CanCreateForPaste(kShapeId, "S"));
    EXPECT_EQ(nullptr, m_Objects->CreateForPaste(kShapeId, "S"));
}

TEST_F(CObjectClipboardTest, CanCreateForPaste_DecidesOnTheFirstFormatThatCan)
{
    const CTestSquare square(1);
    const CTestLabel label(2);
    ASSERT_TRUE(m_Objects->Copy(static_cast<const ITypeSerializable&>(square), nullptr, "S"));
    ASSERT_TRUE(m_Objects->Copy(static_cast<const ITypeSerializable&>(label), nullptr, "S"));
    EXPECT_TRUE(m_Objects->CanCreateForPaste(kShapeId, "S"));
    // The square's format comes first but does not fit the label interface, so the search goes on
    // to the second format.
    EXPECT_TRUE(m_Objects->CanCreateForPaste(kLabelInterfaceId, "S"));
    EXPECT_FALSE(m_Objects->CanCreateForPaste(kShapeId, "Other"));

    // A format named after the interface whose data names another class decides: false.
    m_Objects->Clear();
    ASSERT_TRUE(m_Objects->Copy(static_cast<const ITypeSerializable&>(label), kShapeId, "S"));
    // This square alone would make the answer true, as above. It comes second, after a format
    // whose name matches exactly, and is not considered.
    ASSERT_TRUE(m_Objects->Copy(static_cast<const ITypeSerializable&>(square), nullptr, "S"));
    EXPECT_FALSE(m_Objects->CanCreateForPaste(kShapeId, "S"));
}

TEST_F(CObjectClipboardTest, BadClipboardData_FailsAndLeavesTheClipboardAsItWas)
{
    const std::string format = FormatName("S", kShapeId);
    struct Case
    {
        std::string bytes;
        // Creation needs only a readable document that names a registered class, while Paste also
        // needs content the target can read. That is why some cases can be created although none
        // can be pasted.
        bool canCreate;
    };
    const Case cases[] = {
        {"", false},
        {"not xml at all", false},
        {"<ClipboardData>", false},
        {std::string("<ClipboardData><Data value=\"1\"/>"), false},
        // A class without content: it can be created, not pasted.
        {"<ClipboardData DataType=\"" + std::string(kSquareId) + "\"/>", true},
        {"<ClipboardData DataType=\"" + std::string(kSquareId) + "\"><Data value=\"x\"/></ClipboardData>", true},
        {"<ClipboardData DataType=\"" + std::string(kUnregisteredId) + "\"><Data/></ClipboardData>", false},
    };
    for (const Case& c : cases)
    {
        m_Objects->Clear();
        PutRaw(format, c.bytes);
        // Taken after PutRaw, so any write by the calls below would show as a change.
        const int changeCount = m_Clipboard->GetChangeCount();
        CTestSquare target(7);
        EXPECT_FALSE(m_Objects->Paste(target, kShapeId, "S")) << c.bytes;
        // A failed paste leaves the target at its old value.
        EXPECT_EQ(7, target.GetValue()) << c.bytes;
        EXPECT_EQ(c.canCreate, m_Objects->CanCreateForPaste(kShapeId, "S")) << c.bytes;
        std::unique_ptr<ITestShape> created(static_cast<ITestShape*>(m_Objects->CreateForPaste(kShapeId, "S")));
        EXPECT_EQ(c.canCreate, created != nullptr) << c.bytes;
        EXPECT_EQ(std::vector<std::string>{format}, Formats()) << c.bytes;
        EXPECT_EQ(changeCount, m_Clipboard->GetChangeCount()) << c.bytes;
    }
}

TEST_F(CObjectClipboardTest, DataWithoutItsNul_IsReadToItsEnd)
{
    const std::string text = std::string("<ClipboardData DataType=\"") + kCircleId + "\"><Data value=\"6\"/></ClipboardData>";
    // The string's size leaves out the NUL, so the reader has to rely on the size of the data. The
    // document names a circle and the target is a square: Paste does not compare the two classes,
    // it just reads the value 6.
    PutRaw(FormatName("S", kShapeId), text);
    CTestSquare target(7);
    EXPECT_TRUE(m_Objects->Paste(target, kShapeId, "S"));
    EXPECT_EQ(6, target.GetValue());
}

TEST_F(CObjectClipboardTest, Paste_UsesTheFirstMatchOnlyAndReportsUnreadableContent)
{
    // Stored before the valid copy, so it comes first in the order of formats.
    PutRaw(FormatName("S", "A"), "garbage");
    SPoint point;
    point.x = 1;
    ASSERT_TRUE(m_Objects->Copy(point, "B", "S"));
    SPoint target;
    target.x = 9;
    // The garbage is the first format of the scope and is not skipped.
    EXPECT_FALSE(m_Objects->Paste(target, nullptr, "S"));
    EXPECT_EQ(9, target.x);
    EXPECT_TRUE(m_Objects->Paste(target, "B", "S"));
    EXPECT_EQ(1, target.x);

    // Content that the target cannot read.
    m_Objects->Clear();
    const CTestLabel label(4);
    ASSERT_TRUE(m_Objects->Copy(static_cast<const ITypeSerializable&>(label), "T", "S"));
    // The document is well formed and the format matches, but it lacks the fields that SPoint
    // reads.
    EXPECT_FALSE(m_Objects->Paste(target, "T", "S"));
}

TEST_F(CObjectClipboardTest, AFailedCopy_AddsNoFormat)
{
    struct SBadKey : public virtual ISerialize
    {
        // A name with spaces is no valid XML attribute name, so the write fails and Copy gives up
        // before it stores anything.
        bool Serialize(IWriteDataStream& stream) const override { return stream.WriteInt("not a name", 1); }
    } bad;
    EXPECT_FALSE(m_Objects->Copy(bad, "T", "S"));
    EXPECT_TRUE(Formats().empty());
    // Without a clipboard below it, each operation reports failure or null, and Clear does
    // nothing.
    CObjectClipboard without(nullptr);
    SPoint point;
    EXPECT_FALSE(without.Copy(point, "T", "S"));
    EXPECT_FALSE(without.CanPaste(nullptr, nullptr));
    EXPECT_FALSE(without.Paste(point, "T", "S"));
    EXPECT_FALSE(without.CanCreateForPaste(kShapeId, nullptr));
    EXPECT_EQ(nullptr, without.CreateForPaste(kShapeId, nullptr));
    without.Clear();
}

// Both objects sit on the same clipboard and keep no copy of their own: what the first copies the
// second can paste, and clearing through the second is seen by the first.
TEST(CObjectClipboardGeneral, CopiesBetweenTwoObjectClipboardsOnTheGeneralPasteboard)
{
    CObjectClipboard first(&CClipboard::GetInstance());
    CObjectClipboard second(&CClipboard::GetInstance());
    first.Clear();
    SPoint point;
    point.x = 12;
    point.name = "shared";
    ASSERT_TRUE(first.Copy(point, "Preset", "Plugin"));
    SPoint pasted;
    ASSERT_TRUE(second.Paste(pasted, "Preset", "Plugin"));
    EXPECT_EQ(12, pasted.x);
    EXPECT_EQ("shared", pasted.name);
    second.Clear();
    EXPECT_FALSE(first.CanPaste(nullptr, nullptr));
}
