/*
 * Lets the user choose a folder with an open panel that is created with the object, reused by each
 * Show and released by the destructor. The starting folder is stored in normalised form until Show
 * passes it on.
 */
#include "Zolva/GUI/Dialogs/CFolderSelectDialog.h"

#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Mac/NativePanels.h"

#include <cstring>
#include <string>

namespace Zolva {
namespace GUI {
namespace Dialogs {

CFolderSelectDialog::CFolderSelectDialog() : m_Panel(Private::CreateOpenPanel())
{
}

CFolderSelectDialog::~CFolderSelectDialog()
{
    Private::ReleasePanel(m_Panel);
}

void CFolderSelectDialog::SetTitle(const char* title)
{
    Private::CAutoreleasePoolScope pool;
    Private::SetPanelTitle(m_Panel, title);
}

void CFolderSelectDialog::SetInitialFolder(const char* path)
{
    if (!path)
    {
        m_InitialFolder = Core::CCharString();
        return;
    }
    System::CFilePath normalised(path);
    normalised.Normalize();
    m_InitialFolder = Core::CCharString(normalised.GetString());
}

bool CFolderSelectDialog::Show(IWindow*, char*& outPath)
{
    Private::CAutoreleasePoolScope pool;
    // Set before the panel runs, since the open panel is also the one used for choosing files.
    Private::SetPanelChoosesFoldersOnly(m_Panel);
    // Neither a file name nor a type list is passed, as only folders can be chosen.
    if (!Private::RunOpenPanel(m_Panel, m_InitialFolder.GetString(), nullptr, nullptr))
        return false;
    const std::string chosen = Private::GetPanelFileName(m_Panel);
    outPath = new char[chosen.size() + 1];
    std::memcpy(outPath, chosen.c_str(), chosen.size() + 1);
    return true;
}

} // namespace Dialogs
} // namespace GUI
} // namespace Zolva
