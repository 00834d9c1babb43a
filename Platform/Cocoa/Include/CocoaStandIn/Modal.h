#pragma once

// Scripted input for the stand-in's modal runs, with no counterpart on the real platform: a modal run cannot wait
// for a person, so tests queue the steps it takes (inject events, press a close button, call the window). GUI
// thread only.

// Queues a step; each modal run step takes the oldest one.
extern "C" void CocoaStandInQueueModalStep(void (*step)(void* info), void* info);
// Steps not taken yet.
extern "C" unsigned long CocoaStandInPendingModalSteps(void);
