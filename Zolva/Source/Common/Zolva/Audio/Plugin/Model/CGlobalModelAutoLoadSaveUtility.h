#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Strings/CCharString.h"

#include <memory>

namespace Zolva {
namespace AppEngine {
class ISkinModel;
} // namespace AppEngine
} // namespace Zolva

// Keeps the persistent state of a plug-in's global model in an XML file of the user's preferences, so that it
// outlives the process: construction reads the file into the model, and every change of a persistent object of
// the model writes it again. The file has the root "Global" and holds one object, named after the model (its
// MODEL id) or, for an unnamed model, after the file name cut before its last "."; its content is the model's
// state. A missing file, one that cannot be read or one with another root leaves the model with the values of its
// model file; such a file is replaced at the first change. A failed write is ignored; the next change tries again.
//
// Changes are gathered: the first change of a turn of the model's thread posts one save to the model's invoker
// (the model thread) and later changes of that turn only find it pending, so the file is written once per turn
// however many changes came in it; without an invoker every change saves at once. A save still pending when the
// model is disabled (as it is first thing when it is destroyed, while its objects are still there) is written
// then. Destruction removes the listeners and drops the posted saves. Owned by the global model (adopted in a
// TDestroyAdapter), so it dies with it; constructed, notified and destroyed on the model's thread.
class CGlobalModelAutoLoadSaveUtility
{
public:
    // The model is not owned and must outlive this object.
    CGlobalModelAutoLoadSaveUtility(Zolva::AppEngine::ISkinModel* model, const char* xmlFilePath);
    ~CGlobalModelAutoLoadSaveUtility();
    CGlobalModelAutoLoadSaveUtility(const CGlobalModelAutoLoadSaveUtility&) = delete;
    CGlobalModelAutoLoadSaveUtility& operator=(const CGlobalModelAutoLoadSaveUtility&) = delete;

    // Writes the file when a save is pending, and clears the pending flag.
    void Save();

    bool IsSavePending() const { return m_SavePending; }
    const char* GetFilePath() const { return m_FilePath.GetString(); }
    const char* GetObjectName() const { return m_ObjectName.GetString(); }

private:
    void Load();
    void OnModelChanged();
    void OnModelEnabledChanged();

    Zolva::AppEngine::ISkinModel* m_pModel;
    bool m_SavePending;
    Zolva::Core::CCharString m_FilePath;
    Zolva::Core::CCharString m_ObjectName;
    Zolva::Core::TCommand<CGlobalModelAutoLoadSaveUtility> m_ChangeListener;
    Zolva::Core::TCommand<CGlobalModelAutoLoadSaveUtility> m_EnabledListener;
    // Shared with the posted save requests, which run only while it still names this object.
    std::shared_ptr<CGlobalModelAutoLoadSaveUtility*> m_pAlive;
};
