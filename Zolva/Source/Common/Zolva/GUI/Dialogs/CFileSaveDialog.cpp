/*
 * Runs the shared file dialog on a save panel, which the base class takes over and releases.
 */
#include "Zolva/GUI/Dialogs/CFileSaveDialog.h"

#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Mac/NativePanels.h"

namespace Zolva {
namespace GUI {
namespace Dialogs {

CFileSaveDialog::CFileSaveDialog()
    : CFileDialog(Private::CreateSavePanel())
{
}

bool CFileSaveDialog::RunPanel()
{
    // Has to outlive the panel call, as MakeAllowedTypes returns an autoreleased array.
    Private::CAutoreleasePoolScope pool;
    Core::CCharString directory, file;
    GetStartingPlace(directory, file);
    return Private::RunSavePanel(m_Panel, directory.GetString(), file.GetString(), MakeAllowedTypes());
}

} // namespace Dialogs
} // namespace GUI
} // namespace Zolva
