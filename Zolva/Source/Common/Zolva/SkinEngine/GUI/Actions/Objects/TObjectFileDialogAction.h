#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/SkinEngine/Actions/CBaseCustomAction.h"
#include "Zolva/SkinEngine/GUI/Actions/BuiltInActionRules.h"

namespace Zolva {
namespace AppEngine {

// What "DisplayObjectLoadDialog" and "DisplayObjectSaveDialog" share: the user chooses an object file in a dialog,
// then the embedded action (CLoadObjectAction or CSaveObjectAction, the TAction) runs on the chosen file. The
// embedded action has the object and the applicative type and no path of its own: the path chosen is not limited.
// The folder "default_path" is shown first, created (0700, with its parents) when nothing exists there. The log,
// Connect, Disconnect and ReleaseObject reach the embedded action. GUI thread.
template <class TAction>
class TObjectFileDialogAction : public CBaseCustomAction
{
public:
    // The default path normalised; a null list of file types is "*".
    TObjectFileDialogAction(const char* objectId, const char* applicativeType, const char* title,
                            const char* defaultPath, const char* fileTypes, bool openBundles)
        : m_Title(title ? title : ""),
          m_DefaultPath(defaultPath ? defaultPath : ""),
          m_FileTypes(fileTypes ? fileTypes : "*"),
          m_OpenBundles(openBundles),
          m_Action(objectId, applicativeType, "", "", "")
    {
    }
    ~TObjectFileDialogAction() override {}

    // Also the embedded action's log.
    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) override
    {
        m_Action.SetMessageLog(log);
        return CBaseCustomAction::SetMessageLog(log);
    }
    void ReleaseObject(const char* id) override { m_Action.ReleaseObject(id); }
    bool Connect(IAppModelConnect& model) override { return m_Action.Connect(model); }
    void Disconnect() override { m_Action.Disconnect(); }
    void Execute() override
    {
        Core::CCharString chosenPath;
        if (!ChooseFile(chosenPath))
            return;
        m_Action.SetFilePath(chosenPath.GetString());
        m_Action.Execute();
    }

    const Core::CCharString& GetTitle() const { return m_Title; }
    const Core::CCharString& GetDefaultPath() const { return m_DefaultPath; }
    const Core::CCharString& GetFileTypes() const { return m_FileTypes; }
    bool GetOpenBundles() const { return m_OpenBundles; }

protected:
    // Shows the dialog of the action's kind; true, with the path, when the user confirmed one.
    virtual bool ChooseFile(Core::CCharString& chosenPath) = 0;
    // Shows the dialog prepared by the caller with the title, folder, file types and bundle browsing.
    bool RunDialog(GUI::Dialogs::CFileDialog& dialog, Core::CCharString& chosenPath) const
    {
        return BuiltInActionRules::RunObjectFileDialog(dialog, m_Title, m_DefaultPath, m_FileTypes, m_OpenBundles,
                                                       chosenPath);
    }

    Core::CCharString m_Title;
    Core::CCharString m_DefaultPath;
    Core::CCharString m_FileTypes;
    bool m_OpenBundles;
    TAction m_Action;
};

} // namespace AppEngine
} // namespace Zolva
