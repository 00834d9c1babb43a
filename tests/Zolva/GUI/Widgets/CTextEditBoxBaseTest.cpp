/*
 * Tests a text box that is tied to a text value, with traffic in both directions. Typing goes from
 * the native field to the value, framed by a begin and an end of capture, and a change of the
 * value comes back to the field. The fixture logs the value's events in one shared log, so the
 * tests can check the order of writes and gestures. Keys are posted as events to the window, which
 * makes focus part of the result. The last test uses a value that alters what it is given, so that
 * both directions meet.
 */
#include "Zolva/GUI/Widgets/CTextEditBoxBase.h"

#include "Support/TestCommands.h"
#include "Zolva/DataModel/CCaptureText.h"
#include "Zolva/GUI/Cursors/CCursor.h"
#include "Zolva/GUI/Support/WidgetFixture.h"
#include "Zolva/Graphics/Fonts/CFont.h"
#include "Zolva/Graphics/Fonts/FontFunctions.h"

#include <AppKit/NSTextField.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace {

using Zolva::GUI::Widgets::CTextEditBoxBase;
using ZolvaTest::CFunctionCommand;

// A box on a text value, in the fixture's window made key, with the value's writes and gestures logged.
class CTextEditBoxBaseTest : public WidgetTest::CWidgetFixture
{
protected:
    void SetUp() override
    {
        // The base comes first, as the lines below use its window and root widget.
        WidgetTest::CWidgetFixture::SetUp();
        ObjCSend<void>(m_Window, "makeKeyWindow");
        // The listeners are attached before the box exists, so a write made during creation would
        // show up in the log.
        m_Value.GetValueChangedEvent().AddListener(m_Write);
        m_Value.GetBeginCaptureEvent().AddListener(m_Begin);
        m_Value.GetEndCaptureEvent().AddListener(m_End);
        m_Box.reset(new CTextEditBoxBase(m_Value));
        m_Box->SetPosition(Zolva::Core::C2DPoint(10, 10));
        ASSERT_TRUE(m_Box->CreateOn(m_Root));
    }
    void TearDown() override
    {
        // The box goes first, while the fixture's window and m_Value still exist.
        m_Box.reset();
        WidgetTest::CWidgetFixture::TearDown();
    }
    // Posts the key as an event instead of calling the box, so that the focus decides whether the
    // box reacts.
    void Key(unsigned long type, const char* characters, unsigned long flags)
    {
        CocoaStandInPostEvent(CocoaStandInKeyEvent(type, m_Window, characters, characters, flags));
    }
    // Returns the start and length of the selection. The 99s match no expected result, so a query
    // that fills in nothing makes the comparison fail.
    std::pair<unsigned long, unsigned long> Selection()
    {
        std::pair<unsigned long, unsigned long> selection(99, 99);
        CocoaStandInGetTextSelection(m_Box->GetNativeHandle(), &selection.first, &selection.second);
        return selection;
    }

    // m_Box is built on this value and must not outlive it, so the value is declared first.
    Zolva::DataModel::CCaptureText m_Value{"start"};
    std::vector<std::string> m_Log;
    CFunctionCommand m_Write{[this] { m_Log.push_back(std::string("write ") + m_Value.GetValue()); }};
    CFunctionCommand m_Begin{[this] { m_Log.push_back("begin"); }};
    CFunctionCommand m_End{[this] { m_Log.push_back("end"); }};
    std::unique_ptr<CTextEditBoxBase> m_Box;
};

TEST_F(CTextEditBoxBaseTest, Creation_ShowsTheValueWithTheIBeamCursor)
{
    EXPECT_STREQ("start", m_Box->GetText());
    EXPECT_EQ(75, m_Box->GetSize().GetWidth());
    EXPECT_STREQ("IBeamCursor", CocoaStandInCursorName(reinterpret_cast<id>(m_Box->GetCursor()->GetNativeHandle())));
    EXPECT_TRUE(ObjCSend<BOOL>(m_Box->GetNativeHandle(), "isBordered"));
    EXPECT_TRUE(ObjCSend<BOOL>(ObjCSend(m_Box->GetNativeHandle(), "cell"), "isScrollable"));
    // A box without a native field answers null, not "", although its value holds "start".
    CTextEditBoxBase uncreated(m_Value);
    EXPECT_EQ(nullptr, uncreated.GetText());
    EXPECT_TRUE(m_Log.empty());
}

TEST_F(CTextEditBoxBaseTest, Typing_WritesTheValueOnceOrPerKeyInsideOneGesture)
{
    struct Case
    {
        bool m_NotifyOnType;
        std::vector<std::string> m_Log;
    };
    // Without notification the edit is written once, when it ends. With it each key writes, giving
    // a, ab and abc, and the end of the edit writes abc once more, hence the double entry.
    for (const Case& c : {Case{false, {"begin", "write abc", "end"}},
                          Case{true, {"begin", "write a", "write ab", "write abc", "write abc", "end"}}})
    {
        m_Log.clear();
        // Emptying the field from code is not an edit and logs nothing. In the second round the
        // value still holds "abc" from the first, so the typing must start from an empty field.
        m_Box->SetText("");
        m_Box->SetNotifyOnTextChange(c.m_NotifyOnType);
        m_Box->SetFocus(true);
        ASSERT_TRUE(CocoaStandInTypeText("abc"));
        ASSERT_TRUE(CocoaStandInEndEditing());
        EXPECT_EQ(c.m_Log, m_Log) << c.m_NotifyOnType;
        EXPECT_STREQ("abc", m_Value.GetValue());
        EXPECT_STREQ("abc", m_Box->GetText());
    }
}

TEST_F(CTextEditBoxBaseTest, EditWithoutTyping_WritesNothingAndBeginsNoGesture)
{
    // A gesture begun without a change would never end: the host would see a touch that is never released.
    for (bool notifyOnType : {false, true})
    {
        m_Box->SetNotifyOnTextChange(notifyOnType);
        m_Box->SetFocus(true);
        // Opens an edit without changing the text, as when a user enters the field and leaves it
        // again.
        ASSERT_TRUE(CocoaStandInTypeText(""));
        ASSERT_TRUE(CocoaStandInEndEditing());
        EXPECT_TRUE(m_Log.empty()) << notifyOnType;
        EXPECT_FALSE(m_Value.IsCaptured()) << notifyOnType;
    }
}

TEST_F(CTextEditBoxBaseTest, ValueChanges_RefreshTheFieldOnlyWhenTheTextDiffers)
{
    m_Value.SetValue("other");
    EXPECT_STREQ("other", m_Box->GetText());
    m_Box->SelectAllText();
    EXPECT_EQ(std::make_pair(0ul, 5ul), Selection());
    m_Value.SetValue("other"); // the text shown: the selection stays
    EXPECT_EQ(std::make_pair(0ul, 5ul), Selection());
    m_Value.SetValue(nullptr);
    EXPECT_STREQ("", m_Box->GetText());
}

TEST_F(CTextEditBoxBaseTest, CommandA_SelectsAllInTheFocusedFieldOnly)
{
    m_Box->SetFocus(true);
    // Setting the text puts the caret behind it with nothing selected, which reads as (5, 0).
    // Selecting all of "hello" reads as (0, 5), so the two cannot be confused.
    m_Box->SetText("hello");
    // With Shift held as well this is another shortcut, and the caret must stay where it is.
    Key(NSKeyDown, "a", NSCommandKeyMask | NSShiftKeyMask);
    EXPECT_EQ(std::make_pair(5ul, 0ul), Selection());
    Key(NSKeyDown, "a", NSCommandKeyMask | 0x100u); // device-dependent low bits are ignored
    EXPECT_EQ(std::make_pair(0ul, 5ul), Selection());
    m_Root.SetFocus(true);
    // Setting the text again drops the earlier selection; without this the final check could not
    // tell whether the key had any effect.
    m_Box->SetText("hello");
    Key(NSKeyDown, "a", NSCommandKeyMask);
    EXPECT_EQ(std::make_pair(5ul, 0ul), Selection());
}

TEST_F(CTextEditBoxBaseTest, ReleasingReturn_NotifiesTheReturnKeyEventOnce)
{
    int returns = 0;
    CFunctionCommand count([&] { ++returns; });
    m_Box->GetReturnKeyEvent().AddListener(count);
    m_Box->SetFocus(true);
    // The event belongs to the release of Return. Neither pressing it nor releasing another key
    // adds to the count.
    Key(NSKeyDown, "\r", 0);
    Key(NSKeyUp, "\r", 0);
    Key(NSKeyUp, "x", 0);
    EXPECT_EQ(1, returns);
}

TEST_F(CTextEditBoxBaseTest, BackgroundColour_PaintsTheFieldWhenItChanges)
{
    const Zolva::Core::CRGBColor red(255, 0, 0);
    m_Box->SetBackgroundColor(Zolva::Core::CRGBColor(255, 255, 255)); // already stored: nothing
    m_Box->SetBackgroundColor(red);
    ObjCSend<void>(m_Window, "display");
    // The box starts at (10, 10), so this pixel lies inside it. The value is opaque red, with
    // alpha in the top byte.
    EXPECT_EQ(0xFFFF0000u, CocoaStandInGetWindowPixel(m_Window, 20, 20));
    // This setter does not repaint the field: the pixel is still red after another display.
    m_Box->SetEditBackgroundColor(Zolva::Core::CRGBColor(0, 0, 255));
    ObjCSend<void>(m_Window, "display");
    EXPECT_EQ(0xFFFF0000u, CocoaStandInGetWindowPixel(m_Window, 20, 20));
}

TEST_F(CTextEditBoxBaseTest, Font_IsTheClonedFontOrTheFieldsOwn)
{
    EXPECT_EQ(nullptr, m_Box->GetFont());
    m_Box->SetFont(Zolva::Graphics::GetDefaultFont());
    Zolva::Graphics::IFont* held = m_Box->GetFont();
    ASSERT_NE(nullptr, held);
    // The field must use the very font object of the clone, so pointers are compared. The casts
    // work because a CTFontRef can be used as an NSFont.
    EXPECT_EQ(reinterpret_cast<id>(const_cast<void*>(static_cast<const void*>(held->GetNativeFont()))),
              ObjCSend(m_Box->GetNativeHandle(), "font"));
    // A font set on the field directly replaces the clone.
    const CTFontRef other = Zolva::Graphics::GetSystemFont();
    ObjCSend<void, id>(m_Box->GetNativeHandle(), "setFont:",
                       reinterpret_cast<id>(const_cast<void*>(static_cast<const void*>(other))));
    // Gives up the test's own reference. The field keeps the font alive, so the pointer can still
    // be compared below.
    CFRelease(other);
    ASSERT_NE(nullptr, m_Box->GetFont());
    EXPECT_EQ(other, m_Box->GetFont()->GetNativeFont());
}

} // namespace

namespace {

// A text value that holds what it is given in upper case, as a value that formats its input does.
class CUpperCaseText : public Zolva::DataModel::CCaptureText
{
public:
    CUpperCaseText() : CCaptureText("") {}
    void SetValue(const char* text) override
    {
        std::string upper(text ? text : "");
        // std::toupper is undefined for negative values, so each char goes through unsigned char
        // first.
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // The base stores the text and notifies, so during its own write the box hears of a text
        // that differs from the one it sent.
        CCaptureText::SetValue(upper.c_str());
    }
};

} // namespace

TEST_F(CTextEditBoxBaseTest, AValueAnsweringItsOwnWriteIsShownOnlyOnceTheEditEnds)
{
    for (bool notifyOnType : {true, false})
    {
        // The value is declared before the box so that it is destroyed after it.
        CUpperCaseText value;
        CTextEditBoxBase box(value);
        box.SetNotifyOnTextChange(notifyOnType);
        ASSERT_TRUE(box.CreateOn(m_Root));
        box.SetFocus(true);
        ASSERT_TRUE(CocoaStandInTypeText("ab"));
        EXPECT_STREQ("ab", box.GetText()) << notifyOnType; // the typing stays while the user types
        // With notification the value already holds "AB" while the field shows "ab". Without it
        // nothing has been written yet and the value is still empty.
        EXPECT_STREQ(notifyOnType ? "AB" : "", value.GetValue()) << notifyOnType;
        // Ending the edit writes the value and then brings its answer, "AB", into the field.
        ASSERT_TRUE(CocoaStandInEndEditing());
        EXPECT_STREQ("AB", value.GetValue()) << notifyOnType;
        EXPECT_STREQ("AB", box.GetText()) << notifyOnType;
        // A change of the value while nobody types shows at once.
        value.SetValue("cd");
        EXPECT_STREQ("CD", box.GetText()) << notifyOnType;
    }
}
