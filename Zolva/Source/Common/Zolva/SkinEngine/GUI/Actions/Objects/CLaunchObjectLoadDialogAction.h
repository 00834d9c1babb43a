#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/SkinEngine/Actions/CBaseCustomAction.h"
#include "Zolva/SkinEngine/GUI/Actions/Objects/CLoadObjectAction.h"

namespace Zolva {
namespace AppEngine {

// "DisplayObjectLoadDialog": lets the user choose an object file, then reads the chosen file into the object
// (CLoadObjectAction, its error box included). The folder "default_path" is shown first, created (0700, with its
// parents) when nothing exists there. The embedded action has the object and the applicative type and no path of its
// own: the path chosen is not limited. GUI thread.
class CLaunchObjectLoadDialogAction : public CBaseCustomAction
{
public:
    // The default path normalised.
    CLaunchObjectLoadDialogAction(const char* objectId, const char* applicativeType, const char* title,
                                  const char* defaultPath, const char* fileTypes, bool openBundles);
    ~CLaunchObjectLoadDialogAction() override {}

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
    const CLoadObjectAction& GetLoadAction() const { return m_LoadAction; }

private:
    Core::CCharString m_Title;
    Core::CCharString m_DefaultPath;
    Core::CCharString m_FileTypes;
    bool m_OpenBundles;
    CLoadObjectAction m_LoadAction;
};

} // namespace AppEngine
} // namespace Zolva
