#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/SkinEngine/Actions/CBaseCustomAction.h"
#include "Zolva/SkinEngine/GUI/Actions/Objects/CSaveObjectAction.h"

namespace Zolva {
namespace AppEngine {

// "DisplayObjectSaveDialog": lets the user choose an object file, then writes the object into the chosen file
// (CSaveObjectAction); Connect computes the default extension as the file save dialog does. The folder "default_path"
// is shown first, created (0700, with its parents) when nothing exists there. The embedded action has the object and
// the applicative type and no path of its own: the path chosen is not limited. GUI thread.
class CLaunchObjectSaveDialogAction : public CBaseCustomAction
{
public:
    // The default path normalised.
    CLaunchObjectSaveDialogAction(const char* objectId, const char* applicativeType, const char* title,
                                  const char* defaultPath, const char* fileTypes, bool openBundles);
    ~CLaunchObjectSaveDialogAction() override {}

    // Also the embedded action's log.
    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) override;
    void ReleaseObject(const char* id) override;
    bool Connect(IAppModelConnect& model) override;
    void Disconnect() override;
    void Execute() override;

    const Core::CCharString& GetTitle() const { return m_Title; }
    const Core::CCharString& GetDefaultPath() const { return m_DefaultPath; }
    const Core::CCharString& GetFileTypes() const { return m_FileTypes; }
    bool GetOpenBundles() const { return m_OpenBundles; }
    const CSaveObjectAction& GetSaveAction() const { return m_SaveAction; }
    const Core::CCharString& GetDefaultExtension() const { return m_DefaultExtension; }

private:
    Core::CCharString m_Title;
    Core::CCharString m_DefaultPath;
    Core::CCharString m_FileTypes;
    Core::CCharString m_DefaultExtension;
    bool m_OpenBundles;
    CSaveObjectAction m_SaveAction;
};

} // namespace AppEngine
} // namespace Zolva
