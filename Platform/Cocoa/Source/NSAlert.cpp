/*
 * Registers NSAlert, an object that owns a panel and its buttons and runs the panel modally. A
 * pressed button stops the run with its tag, and that code is what runModal answers. With an
 * answerer installed and no scripted steps waiting, the run first queues a step that shows the
 * answerer the texts and button titles and clicks the button it picks. The alert being answered
 * and its step number are shared by all runs, so each run puts the outer values back when it ends.
 */
#include "AppKit/NSAlert.h"
#include "AppKit/NSApplication.h"
#include "CocoaStandIn/Modal.h"
#include "StandIn.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace CocoaStandIn {

namespace {

// Created by Init and freed by Dealloc, together with the references it holds.
struct SAlert
{
    id m_MessageText = nil;     // retained
    id m_InformativeText = nil; // retained
    NSUInteger m_Style = NSWarningAlertStyle;
    std::vector<id> m_Buttons; // retained
    id m_Window = nil;         // retained
};

const CGFloat kWidth = 420;
const CGFloat kButtonWidth = 90;

Class s_Class = Nil;
std::ptrdiff_t s_StateOffset = 0;
// Holds no references: Init adds the alert and Dealloc takes it out. CocoaStandInAlertOfWindow
// searches it.
std::vector<id> s_Alerts; // every live alert

CocoaStandInAlertAnswerer s_Answerer = nullptr;
void* s_AnswererInfo = nullptr;
// The alert whose modal run the answerer's step is queued for, and that step's number: a step its run ended
// without taking is left in the queue, and does nothing when a later run takes it (nor when a run inside the
// alert's takes it).
id s_AnsweredAlert = nil;
// 0 while no run has a step of its own, which no queued step matches because numbering begins at
// 1.
std::uintptr_t s_AnswerStep = 0;
// Counts up for each step queued, so a leftover step does not share its number with a later one.
std::uintptr_t s_AnswerSteps = 0;

SAlert*& Alert(id self)
{
    return StateOf<SAlert>(self, s_StateOffset);
}

void SetText(id& slot, id text)
{
    // The new string is made before the old one is released, so setting an alert's text to its own
    // current text works. Nil is stored as an empty string.
    const id copy = NewString(text ? ObjCSend<const char*>(text, "UTF8String") : "");
    ObjCSend<void>(slot, "release");
    slot = copy;
}

id Init(id self, SEL)
{
    SAlert* alert = new SAlert;
    Alert(self) = alert;
    alert->m_MessageText = NewString("");
    alert->m_InformativeText = NewString("");
    alert->m_Window = ObjCSend<id, NSRect, NSUInteger, NSUInteger, BOOL>(
        ObjCSend(objc_getClass("NSPanel"), "alloc"), "initWithContentRect:styleMask:backing:defer:",
        NSMakeRect(0, 0, kWidth, 150), NSTitledWindowMask, NSBackingStoreBuffered, NO);
    // Closing the panel must not release it, since the alert keeps its reference until Dealloc.
    ObjCSend<void, BOOL>(alert->m_Window, "setReleasedWhenClosed:", NO);
    s_Alerts.push_back(self);
    return self;
}

void SetMessageText(id self, SEL, id text)
{
    SetText(Alert(self)->m_MessageText, text);
}

id MessageText(id self, SEL)
{
    return Alert(self)->m_MessageText;
}

void SetInformativeText(id self, SEL, id text)
{
    SetText(Alert(self)->m_InformativeText, text);
}

id InformativeText(id self, SEL)
{
    return Alert(self)->m_InformativeText;
}

void SetAlertStyle(id self, SEL, NSUInteger style)
{
    Alert(self)->m_Style = style;
}

NSUInteger AlertStyle(id self, SEL)
{
    return Alert(self)->m_Style;
}

// Buttons sit at the bottom right, the first rightmost.
id AddButtonWithTitle(id self, SEL, id title)
{
    SAlert* alert = Alert(self);
    const CGFloat index = static_cast<CGFloat>(alert->m_Buttons.size());
    // Each button takes 90 points and a gap of 8, counted from the right: the first spans x 310 to
    // 400 (420 - 12 - 98), the second 212 to 302.
    const id button = ObjCSend<id, NSRect>(ObjCSend(objc_getClass("NSButton"), "alloc"), "initWithFrame:",
                                           NSMakeRect(kWidth - 12 - (index + 1) * (kButtonWidth + 8), 12,
                                                      kButtonWidth, 28));
    ObjCSend<void, id>(button, "setTitle:", title);
    // The tag doubles as the result of runModal: the second button gives NSAlertFirstButtonReturn
    // + 1.
    ObjCSend<void, NSInteger>(button, "setTag:", NSAlertFirstButtonReturn + static_cast<NSInteger>(index));
    ObjCSend<void, id>(button, "setTarget:", self);
    ObjCSend<void, SEL>(button, "setAction:", sel_registerName("buttonPressed:"));
    ObjCSend<void, id>(ObjCSend(alert->m_Window, "contentView"), "addSubview:", button);
    // Keeps the reference from alloc, which Dealloc releases; the order of this list is what the
    // tags and the answerer's indexes follow.
    alert->m_Buttons.push_back(button);
    return button;
}

id Buttons(id self, SEL)
{
    const std::vector<id>& buttons = Alert(self)->m_Buttons;
    // The caller gets an autoreleased array made for this call, so buttons added later do not
    // appear in it.
    return ObjCSend(NewArray(buttons.data(), buttons.size()), "autorelease");
}

id Window(id self, SEL)
{
    return Alert(self)->m_Window;
}

void ButtonPressed(id, SEL, id sender)
{
    // Makes runModalForWindow: in RunModal return with the pressed button's tag.
    ObjCSend<void, NSInteger>(NSApp, "stopModalWithCode:", ObjCSend<NSInteger>(sender, "tag"));
}

std::string UTF8(id string)
{
    const char* text = string ? ObjCSend<const char*>(string, "UTF8String") : nullptr;
    return text ? text : "";
}

// The modal step of an alert's run that asks the answerer.
void AnswerAlert(void* step)
{
    // The number travels in the pointer itself, so a leftover step has nothing to free or
    // dereference: step 1 whose run has ended meets 0 or another number here and does nothing.
    if (reinterpret_cast<std::uintptr_t>(step) != s_AnswerStep || !s_AnsweredAlert || !s_Answerer)
        return;
    // A modal run inside the alert's that took its step meanwhile is not answered for it.
    SAlert* alert = Alert(s_AnsweredAlert);
    // The modal window tells which run took the step; here it belongs to some other window.
    if (CocoaStandInModalWindow() != alert->m_Window)
        return;
    std::vector<std::string> titles;
    for (id button : alert->m_Buttons)
        titles.push_back(UTF8(ObjCSend(button, "title")));
    // Filled in a second pass, once the titles are complete: a vector that grows moves its
    // strings, and pointers taken earlier could dangle.
    std::vector<const char*> buttons;
    for (const std::string& title : titles)
        buttons.push_back(title.c_str());
    // The two temporary strings live until the call returns, and the titles until this function
    // does, so an answerer that wants to keep a text has to copy it.
    const long answer = s_Answerer(UTF8(alert->m_MessageText).c_str(), UTF8(alert->m_InformativeText).c_str(),
                                   buttons.data(), buttons.size(), s_AnswererInfo);
    // The answer counts buttons from 0. With two buttons, 0 and 1 click, which ends the run
    // through ButtonPressed; -1 or 2 aborts the run instead.
    if (answer >= 0 && static_cast<std::size_t>(answer) < alert->m_Buttons.size())
        ObjCSend<void, id>(alert->m_Buttons[static_cast<std::size_t>(answer)], "performClick:", nil);
    else
        ObjCSend<void>(NSApp, "abortModal");
}

NSInteger RunModal(id self, SEL)
{
    SAlert* alert = Alert(self);
    if (alert->m_Buttons.empty())
    {
        // An alert without buttons gets an OK button before the run, so that it can be dismissed.
        // The button stays for later runs.
        const id ok = NewString("OK");
        ObjCSend<id, id>(self, "addButtonWithTitle:", ok);
        ObjCSend<void>(ok, "release");
    }
    // An alert inside the run of another keeps the outer one's answer for after it.
    const id outerAlert = s_AnsweredAlert;
    const std::uintptr_t outerStep = s_AnswerStep;
    // Steps already in the queue take precedence: the answerer is asked only when the script has
    // nothing left at the start of the run.
    if (s_Answerer && CocoaStandInPendingModalSteps() == 0)
    {
        s_AnsweredAlert = self;
        // Set before the step is queued, so the step finds its own number when the run takes it.
        // If the outer alert has step 1, an inner one gets step 2, and 1 is restored below.
        s_AnswerStep = ++s_AnswerSteps;
        CocoaStandInQueueModalStep(&AnswerAlert, reinterpret_cast<void*>(s_AnswerStep));
    }
    const NSInteger result = ObjCSend<NSInteger, id>(NSApp, "runModalForWindow:", alert->m_Window);
    s_AnsweredAlert = outerAlert;
    s_AnswerStep = outerStep;
    // The run's end leaves the panel on screen, so it is taken off here; it stays allocated for
    // another run.
    ObjCSend<void, id>(alert->m_Window, "orderOut:", nil);
    return result;
}

void Dealloc(id self, SEL)
{
    // Null when init did not run; then there is just the object to free.
    if (SAlert* alert = Alert(self))
    {
        // Taken out before the state is deleted, because CocoaStandInAlertOfWindow reads the state
        // of every alert in the list.
        s_Alerts.erase(std::remove(s_Alerts.begin(), s_Alerts.end(), self), s_Alerts.end());
        for (id button : alert->m_Buttons)
            ObjCSend<void>(button, "release");
        ObjCSend<void>(alert->m_Window, "release");
        ObjCSend<void>(alert->m_MessageText, "release");
        ObjCSend<void>(alert->m_InformativeText, "release");
        delete alert;
        Alert(self) = nullptr;
    }
    DeallocObject(self);
}

} // namespace

void RegisterNSAlert()
{
    const Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "NSAlert", 0);
    if (!cls)
    {
        Report("the class NSAlert could not be created");
        return;
    }
    AddIvar<void*>(cls, "_alertState", "^v");
    class_addMethod(cls, sel_registerName("init"), ObjCMethod(Init), "@@:");
    class_addMethod(cls, sel_registerName("setMessageText:"), ObjCMethod(SetMessageText), "v@:@");
    class_addMethod(cls, sel_registerName("messageText"), ObjCMethod(MessageText), "@@:");
    class_addMethod(cls, sel_registerName("setInformativeText:"), ObjCMethod(SetInformativeText), "v@:@");
    class_addMethod(cls, sel_registerName("informativeText"), ObjCMethod(InformativeText), "@@:");
    class_addMethod(cls, sel_registerName("setAlertStyle:"), ObjCMethod(SetAlertStyle), "v@:Q");
    class_addMethod(cls, sel_registerName("alertStyle"), ObjCMethod(AlertStyle), "Q@:");
    class_addMethod(cls, sel_registerName("addButtonWithTitle:"), ObjCMethod(AddButtonWithTitle), "@@:@");
    class_addMethod(cls, sel_registerName("buttons"), ObjCMethod(Buttons), "@@:");
    class_addMethod(cls, sel_registerName("window"), ObjCMethod(Window), "@@:");
    class_addMethod(cls, sel_registerName("buttonPressed:"), ObjCMethod(ButtonPressed), "v@:@");
    class_addMethod(cls, sel_registerName("runModal"), ObjCMethod(RunModal), "q@:");
    class_addMethod(cls, sel_registerName("dealloc"), ObjCMethod(Dealloc), "v@:");
    objc_registerClassPair(cls);
    s_Class = cls;
    s_StateOffset = IvarOffset(cls, "_alertState");
}

} // namespace CocoaStandIn

extern "C" id CocoaStandInAlertOfWindow(id window)
{
    using namespace CocoaStandIn;
    // A nil window matches no alert. The alert found is not retained for the caller.
    for (id alert : s_Alerts)
        if (window && Alert(alert)->m_Window == window)
            return alert;
    return nil;
}

extern "C" void CocoaStandInSetAlertAnswerer(CocoaStandInAlertAnswerer answerer, void* info)
{
    // Read when a step is taken, not when it is queued: replacing the answerer during a run
    // affects a waiting step, and null makes that step do nothing. The info pointer is stored as
    // it is and has to stay valid while installed.
    CocoaStandIn::s_Answerer = answerer;
    CocoaStandIn::s_AnswererInfo = info;
}
