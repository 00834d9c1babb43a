#include "Zolva/GUI/Dialogs/CFolderSelectDialog.h"

#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Mac/NSConversions.h"

#include <AppKit/NSOpenPanel.h>
#include <CocoaStandIn/MessageSend.h>

#include <cstring>

namespace Zolva {
namespace GUI {
namespace Dialogs {

CFolderSelectDialog::CFolderSelectDialog() : m_Panel(ObjCSend(ObjCSend(objc_getClass("NSOpenPanel"), "alloc"), "init"))
{
}

CFolderSelectDialog::~CFolderSelectDialog()
{
    ObjCSend<void>(m_Panel, "release");
}

void CFolderSelectDialog::SetTitle(const char* title)
{
    Private::CAutoreleasePoolScope pool;
    const id text = title ? Private::MakeNSString(title) : nil;
    ObjCSend<void, id>(m_Panel, "setTitle:", text);
    ObjCSend<void>(text, "release");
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
    ObjCSend<void, BOOL>(m_Panel, "setCanChooseDirectories:", YES);
    ObjCSend<void, BOOL>(m_Panel, "setCanChooseFiles:", NO);
    const id folder = m_InitialFolder.IsEmpty() ? nil : Private::MakeNSString(m_InitialFolder.GetString());
    const NSInteger result =
        ObjCSend<NSInteger, id, id, id>(m_Panel, "runModalForDirectory:file:types:", folder, nil, nil);
    ObjCSend<void>(folder, "release");
    if (result != NSOKButton)
        return false;
    const char* chosen = ObjCSend<const char*>(ObjCSend(m_Panel, "filename"), "UTF8String");
    const std::size_t length = chosen ? std::strlen(chosen) : 0;
    outPath = new char[length + 1];
    std::memcpy(outPath, chosen ? chosen : "", length + 1);
    return true;
}

} // namespace Dialogs
} // namespace GUI
} // namespace Zolva
