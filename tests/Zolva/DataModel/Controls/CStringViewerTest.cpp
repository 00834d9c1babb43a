/*
 * Checks how CStringViewer and CStringControl follow a CCaptureString. The viewer passes on
 * changes of the text but takes no part in gestures, while the control writes the string and
 * brackets its writes with a gesture that it opens on the string as well. Both can be moved to
 * another string with Connect, which must drop the previous string. The strings are declared
 * before the viewers and controls that hold on to them, so they are destroyed after them.
 */
#include "Zolva/DataModel/Controls/CStringControl.h"
#include "Zolva/DataModel/Controls/CStringViewer.h"

#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/DataModelTestSupport.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureString.h"
#include "Zolva/DataModel/ProxyTestSupport.h"

#include <gtest/gtest.h>

using namespace Zolva::DataModel::Controls;
using Zolva::DataModel::Objects::CCaptureString;
using namespace ZolvaTest;

namespace {

void Set(CCaptureString& string, const char* text)
{
    string.SetValue(text);
}

} // namespace

TEST(CStringViewer, ShowsTheFollowedString_AndNotifiesOnlyRealChanges)
{
    CCaptureString first, same, different;
    Set(first, "abc");
    Set(same, "abc");
    Set(different, "xyz");
    first.GetStringInfo().SetName("first");
    CStringViewer viewer(first);
    CCountingListener changed(viewer.GetValueChangedEvent());
    EXPECT_STREQ("abc", viewer.GetValue());
    EXPECT_STREQ("first", viewer.GetInfo().GetName());

    // The text goes to "abd" and back to "abc", so the viewer again shows what `same` holds. Reset
    // then drops the count from the way back.
    Set(first, "abd");
    EXPECT_EQ(1, changed.Count());
    Set(first, "abc");
    changed.Reset();
    // A different string object with equal text counts as no change: listeners are told about the
    // text shown, not about the object behind it.
    viewer.Connect(same);
    EXPECT_EQ(0, changed.Count());
    viewer.Connect(different);
    EXPECT_EQ(1, changed.Count());
    EXPECT_STREQ("xyz", viewer.GetValue());
    // The previous strings are no longer followed.
    Set(first, "moved");
    Set(same, "moved");
    EXPECT_EQ(1, changed.Count());
}

TEST(CStringViewer, IgnoresGesturesMadeElsewhereOnTheString)
{
    CCaptureString string;
    CStringViewer viewer(string);
    CStringControl control(string);
    CEventLog log;
    log.Watch(viewer.GetBeginCaptureEvent(), "begin");
    // The first gesture comes through a control and the second from the string itself. Neither may
    // show up as a gesture of the viewer.
    control.BeginCapture();
    string.EndCapture();
    string.BeginCapture();
    EXPECT_FALSE(viewer.IsCaptured());
    EXPECT_EQ("", log.Take());
    string.EndCapture();
}

TEST(CStringControl, WritesTheStringAndBracketsOneGesture)
{
    CCaptureString string;
    Set(string, "a");
    CStringControl control(string);
    CEventLog log;
    log.Watch(control.GetBeginCaptureEvent(), "begin");
    log.Watch(control.GetValueChangedEvent(), "changed");
    log.Watch(control.GetEndCaptureEvent(), "end");
    log.Watch(string.GetBeginCaptureEvent(), "string-begin");
    log.Watch(string.GetEndCaptureEvent(), "string-end");

    // Gestures do not nest: the second BeginCapture and the second EndCapture leave no entry in
    // the log.
    control.BeginCapture();
    control.BeginCapture();
    EXPECT_TRUE(control.IsCaptured());
    EXPECT_TRUE(string.IsCaptured());
    // The string already holds "a", so this write is silent and the single "changed" comes from
    // "b".
    control.SetValue("a");
    control.SetValue("b");
    control.EndCapture();
    control.EndCapture();
    EXPECT_FALSE(control.IsCaptured());
    // The control's own event comes before the string's, both at the beginning and at the end.
    EXPECT_EQ("begin string-begin changed end string-end ", log.Take());
    EXPECT_STREQ("b", string.GetValue());
    EXPECT_EQ(&string, &control.GetControlledString());
}

// A control that lets go of its string in mid-gesture ends the gesture it began.
TEST(CStringControl, ConnectOrDestructionInMidGesture_EndsTheGesture)
{
    CCaptureString first, second;
    Set(first, "1");
    Set(second, "2");
    {
        // The inner scope destroys the control while both strings are still alive to be examined.
        CStringControl control(first);
        CCountingListener changed(control.GetValueChangedEvent());
        control.BeginCapture();
        control.Connect(second);
        EXPECT_FALSE(first.IsCaptured());
        EXPECT_FALSE(control.IsCaptured());
        // Moving from "1" to "2" alters the text shown, so Connect itself notifies once.
        EXPECT_EQ(1, changed.Count());
        control.SetValue("3");
        EXPECT_STREQ("3", second.GetValue());
        EXPECT_STREQ("1", first.GetValue());
        // This gesture is left open on purpose, so that the destructor has to end it.
        control.BeginCapture();
        EXPECT_TRUE(second.IsCaptured());
    }
    EXPECT_FALSE(second.IsCaptured());
    EXPECT_FALSE(HasListeners(second.GetValueChangedEvent()));
}
