#pragma once

#include <objc/objc.h>

// Scripted input for the stand-in's modal runs, with no counterpart on the real platform: a modal run cannot wait
// for a person, so tests queue the steps it takes (inject events, press a close button, call the window). GUI
// thread only.

// Queues a step; each modal run step takes the oldest one.
extern "C" void CocoaStandInQueueModalStep(void (*step)(void* info), void* info);
// Steps not taken yet.
extern "C" unsigned long CocoaStandInPendingModalSteps(void);

// Queues a press of the modal window's button (its NSButtons counted depth first, back to front, from 0) after the
// run loop has run in the modal-panel mode for the delay (0: at once); when the run stops meanwhile nothing is
// pressed. A button the window does not have is reported and aborts the run.
extern "C" void CocoaStandInQueueModalButtonPress(long button, double delaySeconds);
// Queues a step that runs the run loop in the modal-panel mode until something stops the modal run or the seconds
// have passed; then the run takes its next step.
extern "C" void CocoaStandInQueueModalWait(double seconds);
// Forgets every step not taken yet.
extern "C" void CocoaStandInClearModalSteps(void);
// The window of the innermost running modal run, or nil.
extern "C" id CocoaStandInModalWindow(void);
// The NSAlert that owns the window, or nil.
extern "C" id CocoaStandInAlertOfWindow(id window);

// A standing answer for the alerts that no scripted step answers, for a program that drives a plug-in with no one to
// read its boxes. When an NSAlert runs modally and no modal step is queued, its run takes one step that calls the
// answerer with the alert's message text (its title), its informative text (both UTF-8) and its button titles, in
// order, and presses the button at the index it answers; any other answer ends the run as a run that has no step
// left does (-1001). Null (the default) leaves such alerts to their modal run. The answerer may not run a modal
// run itself.
typedef long (*CocoaStandInAlertAnswerer)(const char* title, const char* text, const char* const* buttons,
                                          unsigned long buttonCount, void* info);
extern "C" void CocoaStandInSetAlertAnswerer(CocoaStandInAlertAnswerer answerer, void* info);

// Scripted steps that act on one control of the modal window as a person does, found when the step is taken
// (controls counted depth first, back to front). A control the window does not have, or one that is disabled,
// is reported and aborts the modal run.
//
// Clicks the first NSButton whose title is the caption.
extern "C" void CocoaStandInQueueModalClick(const char* caption);
// Selects the tab at the index of the window's first NSTabView.
extern "C" void CocoaStandInQueueModalSelectTab(long index);
// Sets the check box (a switch-type NSButton) at the index to on or off, clicking it when it is not so already.
extern "C" void CocoaStandInQueueModalSetCheckBox(long index, BOOL on);
// Types the UTF-8 text into the editable NSTextField at the index in place of its whole text, then ends the edit.
extern "C" void CocoaStandInQueueModalType(long field, const char* text);

// Scripted answers of menu tracking and panels, first in, first out, each kind in its own queue. A tracked menu
// takes the oldest menu answer; a panel's modal run the oldest panel answer. With no answer left, the menu is
// dismissed and the panel cancelled, with a message. CocoaStandInClearModalSteps forgets them too.
//
// Queues a choice: the item at indices[0] of the tracked menu; with more indices, the item at indices[1] of the
// sub-menu that item opens, and so on. An item that cannot be chosen (past the end, a separator, disabled, one
// that opens a sub-menu) is reported and the menu is dismissed. No indices: the menu is dismissed.
extern "C" void CocoaStandInQueueMenuChoice(const long* indices, unsigned long count);
extern "C" void CocoaStandInQueueMenuDismiss(void);
// Queues a panel answer: the path (UTF-8) is chosen and confirmed; null cancels.
extern "C" void CocoaStandInQueuePanelAnswer(const char* path);
// Answers not taken yet (menus and panels).
extern "C" unsigned long CocoaStandInPendingAnswers(void);

// What the last modal run of a panel was given, valid until the next run (the texts "" for none; the types
// joined with ";", "" for none, i.e. every type allowed).
struct CocoaStandInPanelRun
{
    BOOL m_IsOpenPanel;
    const char* m_Title;
    const char* m_Directory;
    const char* m_File;
    const char* m_Types;
    BOOL m_CanChooseFiles;
    BOOL m_CanChooseDirectories;
    BOOL m_TreatsPackagesAsDirectories;
};
// Null before the first run.
extern "C" const struct CocoaStandInPanelRun* CocoaStandInLastPanelRun(void);

// Picks the item at the index of the pop-up button as a person does: the pop-up button selects it, the item's
// action is sent to its target, then the control's own action. False (with a message) when the button is
// disabled or the item cannot be chosen.
extern "C" BOOL CocoaStandInPickPopUpItem(id popUpButton, long index);
