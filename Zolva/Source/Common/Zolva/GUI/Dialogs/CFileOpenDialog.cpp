#include "Zolva/GUI/Dialogs/CFileOpenDialog.h"

#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Mac/NSConversions.h"

#include <AppKit/NSOpenPanel.h>
#include <CocoaStandIn/MessageSend.h>

namespace Zolva {
namespace GUI {
namespace Dialogs {

CFileOpenDialog::CFileOpenDialog()
    : CFileDialog(ObjCSend(ObjCSend(objc_getClass("NSOpenPanel"), "alloc"), "init"))
{
}

bool CFileOpenDialog::RunPanel()
{
    Private::CAutoreleasePoolScope pool;
    Core::CCharString directory, file;
    GetStartingPlace(directory, file);
    const id directoryText = directory.IsEmpty() ? nil : Private::MakeNSString(directory.GetString());
    const id fileText = file.IsEmpty() ? nil : Private::MakeNSString(file.GetString());
    const NSInteger result = ObjCSend<NSInteger, id, id, id>(m_Panel, "runModalForDirectory:file:types:",
                                                             directoryText, fileText, MakeAllowedTypes());
    ObjCSend<void>(directoryText, "release");
    ObjCSend<void>(fileText, "release");
    return result == NSOKButton;
}

} // namespace Dialogs
} // namespace GUI
} // namespace Zolva
