#include "Zolva/GUI/Dialogs/CFileSaveDialog.h"

#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Mac/NSConversions.h"

#include <AppKit/NSSavePanel.h>
#include <CocoaStandIn/MessageSend.h>

namespace Zolva {
namespace GUI {
namespace Dialogs {

CFileSaveDialog::CFileSaveDialog()
    : CFileDialog(ObjCSend(ObjCSend(objc_getClass("NSSavePanel"), "alloc"), "init"))
{
}

bool CFileSaveDialog::RunPanel()
{
    Private::CAutoreleasePoolScope pool;
    Core::CCharString directory, file;
    GetStartingPlace(directory, file);
    ObjCSend<void, id>(m_Panel, "setAllowedFileTypes:", MakeAllowedTypes());
    const id directoryText = directory.IsEmpty() ? nil : Private::MakeNSString(directory.GetString());
    const id fileText = file.IsEmpty() ? nil : Private::MakeNSString(file.GetString());
    const NSInteger result =
        ObjCSend<NSInteger, id, id>(m_Panel, "runModalForDirectory:file:", directoryText, fileText);
    ObjCSend<void>(directoryText, "release");
    ObjCSend<void>(fileText, "release");
    return result == NSOKButton;
}

} // namespace Dialogs
} // namespace GUI
} // namespace Zolva
