#pragma once

namespace Zolva {
namespace AppEngine {

class CSkinModelFactory;

// Registers the twelve built-in action types with the model factory, each with a new factory that the model factory
// owns, in this order: "DisplayFileOpenDialog", "DisplayFileSaveDialog", "DisplayFolderSelectDialog",
// "DisplayMessageBox", "OpenUrl", "OpenDirectory", "DisplayObjectLoadDialog", "DisplayObjectSaveDialog",
// "CopyObject", "PasteObject", "LoadObject", "SaveObject". True when every one was registered (a type name already
// registered keeps its first factory). The skin user-interface side calls it for every model factory it makes.
bool AddBuiltInCustomActionFactories(CSkinModelFactory& factory);

} // namespace AppEngine
} // namespace Zolva
