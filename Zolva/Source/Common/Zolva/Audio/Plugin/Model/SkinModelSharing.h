#pragma once

#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Objects/ISkinModelExposure.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// Loading a model file into a skin model and moving objects from one skin model into another (the plug-in, shared
// and global models of an instance, and the editor's skin model).
//
// The id an object gets in the target is the source model's name, ".", and the object's id in the source, or the
// object's id alone when the source has no name. With a filter, only the objects whose id it contains are taken.

// Parses the model file into the model (a pre-parse pass, then the parse pass) with a parser and a model factory
// that live for the call; their messages go to the log (may be null). True when both passes succeeded. Runs on
// the thread that owns the model.
bool LoadModelFile(const char* path, AppEngine::ISkinModel& model, Core::IMessageLog* log);

// Puts thread-safe proxies of the source's exposed objects into the target: the target's users read a copy kept
// on the target's thread (its invoker), and writes and gestures run on the source's thread (its invoker). Writable
// and read-only surfaces, curves, custom properties, parameters and strings are taken, in that order of kinds for
// an object that offers several; other objects (actions, events, collections, groups) are skipped. The target owns
// the proxies and pauses them with its timers. True when every add succeeded (also when there was nothing to add);
// false, with nothing added, when the source has no thread invoker. Runs on the target's thread while the source
// model does not change; the source must outlive the target's use of the proxies.
bool ExposeObjectsToSkinModel(AppEngine::ISkinModel& target, AppEngine::ISkinModel& source,
                              AppEngine::ISkinModelExposure* filter);

// Puts the source's exposed objects themselves, not owned, into the target's dictionary of all objects. Both
// models must run on one thread, and the source must outlive the target (or RemoveExposedObjects must run first).
// True when every add succeeded.
bool ShareObjectsWithSkinModel(AppEngine::ISkinModel& target, AppEngine::ISkinModel& source,
                               AppEngine::ISkinModelExposure* filter);

// Removes from the target every object whose id is an id of the other model's dictionary of all objects. Both
// models on one thread.
void RemoveExposedObjects(AppEngine::ISkinModel& target, AppEngine::ISkinModel& other);

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
