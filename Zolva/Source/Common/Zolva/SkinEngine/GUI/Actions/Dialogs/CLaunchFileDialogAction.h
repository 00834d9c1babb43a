#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureString.h"
#include "Zolva/SkinEngine/Actions/CBaseCustomAction.h"

namespace Zolva {
namespace GUI {
namespace Dialogs {
class CFileDialog;
}
} // namespace GUI
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

// What the file open and save dialog actions share: their attributes, the three objects they resolve (the
// writable string of the file path, the writable string of the file name, the writable result parameter; each
// counts for Connect) and the steps of running the dialog. The file path string gives the file shown first, made
// absolute against the root path, and receives the chosen path, relative to the root path when it lies inside it;
// the name string receives the chosen file's name without extension; the result parameter 1 when a file was
// chosen, 0 otherwise (a user gesture). Paths chosen by the user are not limited. GUI thread.
class CLaunchFileDialogAction : public CBaseCustomAction
{
public:
    CLaunchFileDialogAction(const char* filePathStringId, const char* fileTypes);
    ~CLaunchFileDialogAction() override {}

    bool Connect(IAppModelConnect& model) override;

    void SetOpenBundles(bool open) { m_OpenBundles = open; }
    void SetFileNameStringId(const char* id) { m_FileNameStringId = id; }
    void SetTitle(const char* title) { m_Title = title; }
    void SetResultParamId(const char* id) { m_ResultParamId = id; }
    // Normalised paths.
    void SetDefaultPath(const char* path) { m_DefaultPath = path; }
    void SetRootPath(const char* path) { m_RootPath = path; }

    const Core::CCharString& GetTitle() const { return m_Title; }
    const Core::CCharString& GetDefaultPath() const { return m_DefaultPath; }
    const Core::CCharString& GetRootPath() const { return m_RootPath; }
    const Core::CCharString& GetFileTypes() const { return m_FileTypes; }
    const Core::CCharString& GetFileNameStringId() const { return m_FileNameStringId; }
    const Core::CCharString& GetFilePathStringId() const { return m_FilePathStringId; }
    const Core::CCharString& GetResultParamId() const { return m_ResultParamId; }
    bool GetOpenBundles() const { return m_OpenBundles; }

protected:
    // Sets the dialog up from the attributes and the file path string, shows it modally and stores the outcome.
    void RunDialog(GUI::Dialogs::CFileDialog& dialog);

private:
    Core::CCharString m_Title;
    Core::CCharString m_DefaultPath;
    Core::CCharString m_RootPath;
    Core::CCharString m_FileTypes;
    Core::CCharString m_FileNameStringId;
    Core::CCharString m_FilePathStringId;
    Core::CCharString m_ResultParamId;
    bool m_OpenBundles;

    DataModel::Objects::ICaptureString* m_pFilePathString;
    DataModel::Objects::ICaptureString* m_pFileNameString;
    DataModel::Objects::ICaptureParam* m_pResultParam;
};

} // namespace AppEngine
} // namespace Zolva
