#pragma once

#include <vector>

#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/Core/Geometry/C2DPoint.h"
#include "Zolva/Core/Core/Ownership/IDestroy.h"
#include "Zolva/Core/Core/Strings/CCharString.h"

namespace Zolva {
namespace AppEngine {
class ISkinModel;
class ISkinModelExposure;
} // namespace AppEngine
namespace Audio {
namespace Plugin {

class CAudioPluginSkinGUI;

// The editor's skin: which skin file it shows (its own or the global skin), the skin load with its fallback chain
// (the skin file, a file the user chooses, the global skin, the factory skin; each failure shown in a message box and
// logged in the editor's message log with its file), the objects the editor puts into the skin model for each load,
// and the main menu's skin commands. A skin file read from a state outside the skins folders loads only once the
// user agreed; a refusal is logged and the editor follows the global skin.
//
// Threads: the GUI thread, under the editor's GUI lock. Owned by the editor, which must outlive it; the objects
// registered for a skin are owned here and go before the next load, at Close and with the editor.
class CEditorSkinLoader
{
public:
    // Which skin the editor shows.
    struct SSkinChoice
    {
        Core::CCharString path;
        bool useGlobal = true;
        // The path came from a state and lies outside the skins folders: LoadSkin asks before loading it.
        bool unconfirmed = false;
    };

    explicit CEditorSkinLoader(CAudioPluginSkinGUI& editor);
    // Deletes the registered objects.
    ~CEditorSkinLoader();

    CEditorSkinLoader(const CEditorSkinLoader&) = delete;
    CEditorSkinLoader& operator=(const CEditorSkinLoader&) = delete;

    SSkinChoice& GetChoice() { return m_Choice; }
    const SSkinChoice& GetChoice() const { return m_Choice; }
    // An attribute the owner defines for every skin (DefineSkinVariables).
    void DefineAttribute(const char* name, const char* value);

    // The skin load with its fallback chain: the skin file, a chosen file, the global skin, the factory skin.
    bool LoadSkin();
    bool ChooseSkinFile();
    // One attempt with the current skin file path.
    bool OpenSkin();
    void DefineSkinVariables();
    // OpenSkin's control setup actions: one per parameter whose "Show_dsp.input<i>_ControlSetup" or
    // "Show_dsp.output<i>_ControlSetup" the skin requires, registered objects, exposed by their id.
    void CreateControlSetupActions(AppEngine::ISkinModelExposure& required, AppEngine::ISkinModel& model);
    // Deletes the objects registered for the skin shown, newest first.
    void ReleaseRegisteredObjects();
    // The global skin file of the default settings, and the factory skin; false (path unchanged) without default
    // settings.
    bool GetGlobalSkinFile(Core::CCharString& path) const;
    bool GetFactorySkinFile(Core::CCharString& path) const;

    // The main menu's skin commands. A chosen skin that fails gives back the skin shown before.
    void SelectSkinFile(const char* path);
    void LoadSkinFileDialog();
    void UseGlobalSkin();
    void SaveAsGlobalSkin();
    // Loads a skin the user chose; on failure the skin shown before comes back.
    bool LoadChosenSkin(const char* path);
    // A new skin the user chose keeps the window's place, marks the preset changed and records an undo state.
    void RecordSkinChange(const Core::C2DPoint& windowPosition);

    // Shows an error box over the editor's view and logs the text with the file it names and, after a failed
    // skin load, the skin window's reason (its first Error).
    void ReportSkinFailure(const char* text, const char* title, const char* file);

private:
    // Whether the skin file path may load: it is not one read from a state outside the skins folders, or the user
    // agreed to load it now.
    bool ConfirmSkinPath();

    CAudioPluginSkinGUI& m_Editor;
    SSkinChoice m_Choice;
    Containers::CNamedAttributes m_DefinedAttributes;
    std::vector<Core::IDestroy*> m_RegisteredObjects;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
