// The scripted modal steps that act on a control of the modal window as a person does: click a button by its
// caption, select a tab, set a check box, type into a text field. Each finds its control when its step is taken;
// a control the window does not have is reported and aborts the modal run, so that a test never goes on with a
// dialog in a state it did not ask for.

#include "AppKit/NSApplication.h"
#include "AppKit/NSButton.h"
#include "AppKit/NSTextField.h"
#include "CocoaStandIn/Modal.h"
#include "CocoaStandIn/ViewTree.h"
#include "StandIn.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace CocoaStandIn {

namespace {

enum EModalControlStep
{
    kClickCaption,
    kSelectTab,
    kSetCheckBox,
    kTypeText
};

// One queued step, with the fields its kind needs: the text for a caption or typing, the index for
// a tab, check box or text field, and the wanted state for a check box.
struct SModalControlStep
{
    EModalControlStep m_Kind;
    // Counts from 0 among the matching controls, in the order the view tree is walked.
    long m_Index;
    bool m_On;
    std::string m_Text;
};

// Instances of subclasses count too; nil does not.
bool IsOfClass(id object, const char* className)
{
    return object && ObjCSend<BOOL, Class>(object, "isKindOfClass:", objc_getClass(className));
}

std::string ControlText(id string)
{
    const char* text = string ? ObjCSend<const char*>(string, "UTF8String") : nullptr;
    // Nil or a null text becomes "", since a std::string cannot be built from a null pointer.
    return text ? text : "";
}

// Ends the run through the application, so the code that started it gets control back. The report
// gives the step's index and text to tell which one failed.
void AbortModalRun(const char* what, const SModalControlStep& step)
{
    Report("scripted modal step: %s (%ld, \"%s\"), the modal run is aborted", what, step.m_Index, step.m_Text.c_str());
    ObjCSend<void>(ObjCSend(objc_getClass("NSApplication"), "sharedApplication"), "abortModal");
}

void TakeModalControlStep(void* info)
{
    // Takes over the step allocated by QueueModalControlStep, so every return below frees it.
    std::unique_ptr<SModalControlStep> step(static_cast<SModalControlStep*>(info));
    const id window = CocoaStandInModalWindow();
    // Without a modal window the content is nil, the search finds nothing, and the step ends in
    // the report for a missing control.
    const id content = window ? ObjCSend(window, "contentView") : nil;
    std::vector<id> views;
    switch (step->m_Kind)
    {
    case kClickCaption:
    {
        const std::string caption = step->m_Text;
        // The caption has to match the whole title exactly, upper and lower case included. When
        // several buttons share it, the first one found is clicked.
        CocoaStandInCollectViews(content, [&caption](id view) {
            return IsOfClass(view, "NSButton") && ControlText(ObjCSend(view, "title")) == caption;
        }, views);
        if (views.empty())
            return AbortModalRun("the modal window has no button with this caption", *step);
        // Checked here so that a click on a disabled button is reported instead of the run waiting
        // on without any effect.
        if (!ObjCSend<BOOL>(views.front(), "isEnabled"))
            return AbortModalRun("the button with this caption is disabled", *step);
        ObjCSend<void, id>(views.front(), "performClick:", nil);
        return;
    }
    case kSelectTab:
    {
        CocoaStandInCollectViews(content, [](id view) { return IsOfClass(view, "NSTabView"); }, views);
        if (views.empty())
            return AbortModalRun("the modal window has no tab view", *step);
        // With three tabs the indexes 0 to 2 pass. The first tab view found is the one used.
        if (step->m_Index < 0 || step->m_Index >= ObjCSend<NSInteger>(views.front(), "numberOfTabViewItems"))
            return AbortModalRun("the tab view has no tab at this index", *step);
        ObjCSend<void, NSInteger>(views.front(), "selectTabViewItemAtIndex:", step->m_Index);
        return;
    }
    case kSetCheckBox:
    {
        // Only switch buttons are counted: in a window with a push button and then two check
        // boxes, index 1 is the second check box. Disabled boxes keep their place in the count.
        CocoaStandInCollectViews(content, [](id view) {
            return IsOfClass(view, "NSButton") && ButtonTypeOf(view) == NSSwitchButton;
        }, views);
        // The negative case is tested first, because the cast would turn it into a huge unsigned
        // number.
        if (step->m_Index < 0 || static_cast<std::size_t>(step->m_Index) >= views.size())
            return AbortModalRun("the modal window has no check box at this index", *step);
        const id box = views[static_cast<std::size_t>(step->m_Index)];
        if (!ObjCSend<BOOL>(box, "isEnabled"))
            return AbortModalRun("the check box at this index is disabled", *step);
        // A click toggles the box, so it is sent only when the state differs from the wanted one.
        // Going through performClick: rather than setting the state lets the button's action run.
        if ((ObjCSend<NSInteger>(box, "state") == NSOnState) != step->m_On)
            ObjCSend<void, id>(box, "performClick:", nil);
        return;
    }
    case kTypeText:
    {
        // Labels, which are not editable, are left out of the count, so adding one to a dialog
        // does not shift the indexes.
        CocoaStandInCollectViews(content, [](id view) {
            return IsOfClass(view, "NSTextField") && ObjCSend<BOOL>(view, "isEditable");
        }, views);
        if (step->m_Index < 0 || static_cast<std::size_t>(step->m_Index) >= views.size())
            return AbortModalRun("the modal window has no editable text field at this index", *step);
        const id field = views[static_cast<std::size_t>(step->m_Index)];
        if (!ObjCSend<BOOL>(field, "isEnabled"))
            return AbortModalRun("the text field at this index is disabled", *step);
        // The typing call below names no field, so the window and the field have to be made ready
        // first. Selecting the field's text makes the typed text replace it.
        ObjCSend<void>(window, "makeKeyWindow");
        ObjCSend<void, id>(field, "selectText:", nil);
        // Editing is ended only after the typing succeeded; a failure of either aborts the run.
        if (!CocoaStandInTypeText(step->m_Text.c_str()) || !CocoaStandInEndEditing())
            return AbortModalRun("the text field at this index takes no typing", *step);
        return;
    }
    }
}

void QueueModalControlStep(EModalControlStep kind, long index, bool on, const char* text)
{
    // The queue carries a plain pointer, so the step goes on the heap and belongs to
    // TakeModalControlStep once taken. The text is copied, and the caller's string may go right
    // after the call.
    CocoaStandInQueueModalStep(&TakeModalControlStep, new SModalControlStep{kind, index, on, text ? text : ""});
}

} // namespace

} // namespace CocoaStandIn

extern "C" void CocoaStandInQueueModalClick(const char* caption)
{
    // A null caption becomes an empty one, which matches a button with an empty title.
    CocoaStandIn::QueueModalControlStep(CocoaStandIn::kClickCaption, 0, false, caption);
}

extern "C" void CocoaStandInQueueModalSelectTab(long index)
{
    CocoaStandIn::QueueModalControlStep(CocoaStandIn::kSelectTab, index, false, nullptr);
}

extern "C" void CocoaStandInQueueModalSetCheckBox(long index, BOOL on)
{
    CocoaStandIn::QueueModalControlStep(CocoaStandIn::kSetCheckBox, index, on == YES, nullptr);
}

extern "C" void CocoaStandInQueueModalType(long field, const char* text)
{
    CocoaStandIn::QueueModalControlStep(CocoaStandIn::kTypeText, field, false, text);
}
