#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/GUI/Core/NativeTypes.h"

namespace Zolva {
namespace GUI {

class IWindow;

namespace Dialogs {

// The folder-choice dialog on the platform's open panel (folders only). Made as a local object; the panel lives
// as long as the object. GUI thread only.
class CFolderSelectDialog
{
public:
    CFolderSelectDialog();
    virtual ~CFolderSelectDialog();

    CFolderSelectDialog(const CFolderSelectDialog&) = delete;
    CFolderSelectDialog& operator=(const CFolderSelectDialog&) = delete;

    // Null: no title.
    void SetTitle(const char* title);
    // Null clears; otherwise kept normalised ('\' to '/', runs of '/' to one).
    void SetInitialFolder(const char* path);
    // Runs the panel (application-modal: the parent is not used). True when the user confirmed: the out path is
    // then a new[] text the caller frees with delete[]; otherwise the out path is left as it was.
    bool Show(IWindow* parent, char*& outPath);

private:
    id m_Panel;
    Core::CCharString m_InitialFolder;
};

} // namespace Dialogs
} // namespace GUI
} // namespace Zolva
