/*
 * Fills a model factory with the built-in action types, pairing each type name with a newly made
 * action factory. The registrations run one after another and their results are gathered in one
 * flag, so the caller learns whether all succeeded but not which one failed. The names are the
 * keys under which the types are registered, so changing one changes what a skin has to write.
 */
#include "Zolva/SkinEngine/GUI/Actions/BuiltInActions.h"

#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"
#include "Zolva/SkinEngine/GUI/Actions/Desktop/COpenDirectoryActionFactory.h"
#include "Zolva/SkinEngine/GUI/Actions/Desktop/COpenURLActionFactory.h"
#include "Zolva/SkinEngine/GUI/Actions/Desktop/CShowMessageBoxActionFactory.h"
#include "Zolva/SkinEngine/GUI/Actions/Dialogs/CLaunchFileOpenDialogActionFactory.h"
#include "Zolva/SkinEngine/GUI/Actions/Dialogs/CLaunchFileSaveDialogActionFactory.h"
#include "Zolva/SkinEngine/GUI/Actions/Dialogs/CLaunchFolderSelectDialogActionFactory.h"
#include "Zolva/SkinEngine/GUI/Actions/Objects/CLaunchObjectLoadDialogActionFactory.h"
#include "Zolva/SkinEngine/GUI/Actions/Objects/CLaunchObjectSaveDialogActionFactory.h"
#include "Zolva/SkinEngine/GUI/Actions/Objects/CLoadObjectActionFactory.h"
#include "Zolva/SkinEngine/GUI/Actions/Objects/CObjectCopyActionFactory.h"
#include "Zolva/SkinEngine/GUI/Actions/Objects/CObjectPasteActionFactory.h"
#include "Zolva/SkinEngine/GUI/Actions/Objects/CSaveObjectActionFactory.h"

namespace Zolva {
namespace AppEngine {

bool AddBuiltInCustomActionFactories(CSkinModelFactory& factory)
{
    bool result =
        factory.AddCustomActionFactory("DisplayFileOpenDialog", new CLaunchFileOpenDialogActionFactory(), true);
    // The call stands to the left of && so that it runs even when result is already false; with
    // the operands swapped, the first failure would skip every later registration.
    result = factory.AddCustomActionFactory("DisplayFileSaveDialog", new CLaunchFileSaveDialogActionFactory(), true) &&
             result;
    result = factory.AddCustomActionFactory("DisplayFolderSelectDialog", new CLaunchFolderSelectDialogActionFactory(),
                                            true) &&
             result;
    result = factory.AddCustomActionFactory("DisplayMessageBox", new CShowMessageBoxActionFactory(), true) && result;
    // If "OpenUrl" were refused, result would turn false here, yet "OpenDirectory" would still be
    // registered next and true && false would keep the failure.
    result = factory.AddCustomActionFactory("OpenUrl", new COpenURLActionFactory(), true) && result;
    result = factory.AddCustomActionFactory("OpenDirectory", new COpenDirectoryActionFactory(), true) && result;
    result = factory.AddCustomActionFactory("DisplayObjectLoadDialog", new CLaunchObjectLoadDialogActionFactory(),
                                            true) &&
             result;
    result = factory.AddCustomActionFactory("DisplayObjectSaveDialog", new CLaunchObjectSaveDialogActionFactory(),
                                            true) &&
             result;
    result = factory.AddCustomActionFactory("CopyObject", new CObjectCopyActionFactory(), true) && result;
    result = factory.AddCustomActionFactory("PasteObject", new CObjectPasteActionFactory(), true) && result;
    result = factory.AddCustomActionFactory("LoadObject", new CLoadObjectActionFactory(), true) && result;
    // The last registration follows the same operand order, so it too runs whatever happened
    // before.
    return factory.AddCustomActionFactory("SaveObject", new CSaveObjectActionFactory(), true) && result;
}

} // namespace AppEngine
} // namespace Zolva
