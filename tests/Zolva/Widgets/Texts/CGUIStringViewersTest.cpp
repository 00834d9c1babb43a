// The string text and the editable string text hosted in a key window: the text follows the string, a
// connection to an equal text raises nothing, a click opens the editor at the click point with the whole text
// selected (a second click replaces it), a double click does with double-click editing, and the right button
// sets the default string in one gesture.

#include "Zolva/Widgets/Texts/CGUIStringEditableViewer.h"
#include "Zolva/Widgets/Texts/CGUIStringViewer.h"

#include "Zolva/Widgets/SkinControlsTestSupport.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureString.h"
#include "Zolva/DataModel/Objects/Descriptors/CStringInfo.h"
#include "Zolva/GUI/LightWidgets/LightWidgetFunctions.h"

#include <AppKit/NSTextField.h>

#include <string>

namespace {

using Zolva::DataModel::Objects::CCaptureString;
using namespace SkinControlsTest;

// Hosts string texts and follows both what they show and what they do to the string behind them.
// Listeners on m_String turn the start of a gesture, each write and its end into entries of
// m_Events, so a test can compare a whole gesture as one line of text. AddField supplies the
// connected field that most tests click on, and TearDown removes it before the listeners go.
// Writes to the placeholder string are not recorded.
class CGUIStringViewersTest : public CSkinControlsFixture
{
protected:
    void SetUp() override
    {
        CSkinControlsFixture::SetUp();
        m_String.GetStringInfo().SetName("Name");
        m_String.GetStringInfo().SetDefaultValue("Untitled");
        // The starting values are set before the listeners are added, so they leave no entries.
        m_String.SetValue("start");
        m_String.GetBeginCaptureEvent().AddListener(m_StringBegin);
        m_String.GetEndCaptureEvent().AddListener(m_StringEnd);
        m_String.GetValueChangedEvent().AddListener(m_StringWrite);
        m_Events.clear();
    }
    void TearDown() override
    {
        // The pointer is null when a test never called AddField or has deleted the field itself.
        if (m_pField)
        {
            m_pRoot->RemoveChild(m_pField);
            delete m_pField;
        }
        // The listeners are declared after m_String and so are destroyed before it. They must come
        // off its events here, or the string would keep references to destroyed objects.
        m_String.GetBeginCaptureEvent().RemoveListener(&m_StringBegin);
        m_String.GetEndCaptureEvent().RemoveListener(&m_StringEnd);
        m_String.GetValueChangedEvent().RemoveListener(&m_StringWrite);
        CSkinControlsFixture::TearDown();
    }
    // A text field at (20, 40) connected to the string.
    CGUIStringEditableViewer& AddField()
    {
        m_pField = new CGUIStringEditableViewer(m_PlaceholderString, true);
        m_pField->SetPosition(C2DPoint(20, 40));
        m_pRoot->AddChild(m_pField, true);
        m_pField->GetStringControl().Connect(m_String);
        // The pointer is put over the field, at (5, 5) inside it, before any button is pressed.
        Mouse(NSMouseMoved, 25, 45);
        m_Events.clear();
        return *m_pField;
    }
    // Needs a field from AddField, as m_pField is used unchecked. The result is null while no
    // editor has been opened.
    CGUISysStringFineEditDialog* Dialog() const { return m_pField->GetMouseEvents().GetFineEditDialog(); }
    C2DPoint ScreenPoint(int x, int y) const
    {
        C2DPoint point(x, y);
        // Turns a point inside the field into screen coordinates, in which the editor's position
        // is given. A click at (25, 45) on the field at (20, 40) is the local point (5, 5).
        Zolva::GUI::ClientToScreen(*m_pField, point);
        return point;
    }

    CCaptureString m_PlaceholderString;
    CCaptureString m_String;
    CGUIStringEditableViewer* m_pField = nullptr;
    ZolvaTest::CFunctionCommand m_StringBegin{[this] { m_Events.push_back("begin"); }};
    ZolvaTest::CFunctionCommand m_StringEnd{[this] { m_Events.push_back("end"); }};
    ZolvaTest::CFunctionCommand m_StringWrite{
        [this] { m_Events.push_back(std::string("write ") + m_String.GetValue()); }};
};

TEST_F(CGUIStringViewersTest, Text_FollowsTheStringAndAnEqualTextRaisesNothing)
{
    m_PlaceholderString.SetValue("same");
    CGUIStringViewer text(m_PlaceholderString, true);
    EXPECT_TRUE(text.GetTextDrawer().IsTransparent());
    int changes = 0;
    ZolvaTest::CFunctionCommand counter{[&changes] { ++changes; }};
    text.GetStringViewer().GetValueChangedEvent().AddListener(counter);
    CCaptureString equal;
    equal.SetValue("same");
    // The viewer moves from the placeholder to another string with the same text, so what it shows
    // stays the same and the counter must stay at 0.
    text.GetStringViewer().Connect(equal);
    EXPECT_EQ(0, changes);
    const int narrow = text.GetSize().GetWidth();
    text.GetStringViewer().Connect(m_String);
    EXPECT_EQ(1, changes);
    EXPECT_STREQ("start", text.GetStringViewer().GetValue());
    // The viewer is not touched here: the second change and the greater width must come through
    // the connection.
    m_String.SetValue("a much longer name");
    EXPECT_EQ(2, changes);
    EXPECT_GT(text.GetSize().GetWidth(), narrow);
    // The counter was declared after the viewer and is destroyed first, so it has to leave the
    // event before the scope ends.
    text.GetStringViewer().GetValueChangedEvent().RemoveListener(&counter);
    CGUIStringViewer opaque(m_PlaceholderString, false);
    EXPECT_FALSE(opaque.GetTextDrawer().IsTransparent());
}

TEST_F(CGUIStringViewersTest, TextField_AClickOpensTheEditorAtTheClickWithAllTextSelectedAndASecondReplacesIt)
{
    CGUIStringEditableViewer& field = AddField();
    EXPECT_TRUE(field.IsEditOnSingleClick());
    EXPECT_TRUE(field.IsMouseSensitive());
    Click(25, 45);
    ASSERT_NE(nullptr, Dialog());
    EXPECT_TRUE(Dialog()->IsCreated());
    EXPECT_EQ(ScreenPoint(5, 5), Dialog()->GetPosition());
    ASSERT_TRUE(CocoaStandInTypeText("ab"));
    // The first letter replaces the selected "start", giving "write a" and not "write starta".
    // There is no "end" yet because the editor is still open.
    EXPECT_EQ("begin write a write ab", Events());
    EXPECT_TRUE(field.GetStringControl().IsCaptured());

    // A second click: the first editor goes (its gesture ends) and a new one opens at the new point.
    ObjCSend<void>(m_Window, "makeKeyWindow");
    Mouse(NSMouseMoved, 27, 46);
    Click(27, 46);
    ASSERT_NE(nullptr, Dialog());
    // The second click is at another point, (27, 46), which is (7, 6) in the field, so an editor
    // left at the old place would fail.
    EXPECT_EQ(ScreenPoint(7, 6), Dialog()->GetPosition());
    // Only the first three characters are compared, so entries after the end of the first gesture
    // do not matter.
    EXPECT_EQ("end", Events().substr(0, 3));
    ASSERT_TRUE(CocoaStandInTypeText("z"));
    // The result is "z" and not "abz", since the new editor also opens with its whole text
    // selected.
    EXPECT_STREQ("z", m_String.GetValue());

    // Destroying the field deletes the open editor and ends its gesture.
    m_pRoot->RemoveChild(m_pField);
    delete m_pField;
    // Cleared so that TearDown does not remove and delete the field a second time.
    m_pField = nullptr;
    // Gives the run loop a moment to carry out pending work before the string is checked.
    CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.01, false);
    EXPECT_FALSE(m_String.IsCaptured());
}

TEST_F(CGUIStringViewersTest, TextField_DoubleClickEditingIgnoresSingleClicks)
{
    CGUIStringEditableViewer& field = AddField();
    field.SetEditOnSingleClick(false);
    // A full single click comes first and must open nothing; only the press and release with a
    // count of 2 may open the editor.
    Click(25, 45);
    EXPECT_EQ(nullptr, Dialog());
    Press(25, 45, 0, 2);
    Release(25, 45, 0, 2);
    ASSERT_NE(nullptr, Dialog());
    EXPECT_EQ(ScreenPoint(5, 5), Dialog()->GetPosition());
}

TEST_F(CGUIStringViewersTest, TextField_TheRightButtonSetsTheDefaultInOneGestureAndOpensNothing)
{
    AddField();
    const struct
    {
        const char* defaultValue;
        // An empty value leaves two spaces, one from "write " and one that separates it from
        // "end". A null default is expected to write the same empty text.
        const char* expected;
    } cases[] = {{"Untitled", "begin write Untitled end"}, {"", "begin write  end"}, {nullptr, "begin write  end"}};
    for (const auto& c : cases)
    {
        m_String.GetStringInfo().SetDefaultValue(c.defaultValue);
        // Each case starts from a text other than its default. Without this, the null case would
        // begin with the string already empty from the case before.
        m_String.SetValue("edited");
        m_Events.clear();
        RightPress(25, 45);
        RightRelease(25, 45);
        EXPECT_EQ(c.expected, Events()) << (c.defaultValue ? c.defaultValue : "(none)");
        EXPECT_EQ(nullptr, Dialog());
    }
    EXPECT_FALSE(m_String.IsCaptured());
}

TEST_F(CGUIStringViewersTest, TextField_OnThePlaceholderEditsOnlyThePlaceholder)
{
    m_PlaceholderString.GetStringInfo().SetDefaultValue("placeholder");
    m_PlaceholderString.SetValue("unbound");
    // This field is never connected to m_String, so it works on the placeholder it was built with.
    CGUIStringEditableViewer field(m_PlaceholderString, true);
    auto* hosted = &field;
    m_pRoot->AddChild(hosted, false);
    hosted->SetPosition(C2DPoint(20, 40));
    Mouse(NSMouseMoved, 25, 45);
    RightPress(25, 45);
    RightRelease(25, 45);
    EXPECT_STREQ("placeholder", m_PlaceholderString.GetValue());
    EXPECT_STREQ("start", m_String.GetValue());
    // The listeners sit on m_String alone, so an empty record shows that the click never reached
    // it.
    EXPECT_EQ("", Events());
    // The field is a local object, so it must leave the root before it is destroyed at the end of
    // the test.
    m_pRoot->RemoveChild(hosted);
}

} // namespace
