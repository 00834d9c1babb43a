#pragma once

#include <memory>
#include <string>

#include "Zolva/Core/Core/Commands/TCommand.h"

namespace Zolva {
namespace Audio {
namespace Plugin {
class IPluginEditor;
} // namespace Plugin
namespace PluginHost {

class CGenericPluginEditorFactory;
class CLoadAudioPluginAction;
class CPluginEditorWindow;

// The plug-in shell's control of the hosted editor's window. The window is created by the first ShowEditor and kept
// while a plug-in is held: it is closed (its native window and the editor go) when the editor is hidden, and
// deleted when the property loses its plug-in or at the shell's Disconnect. The show-editor parameter mirrors
// whether the editor is shown, the two position parameters where the window stands (a coordinate of 9999999: no
// stored position, the window is centred); the "alive" parameter keeps the window hidden while the model is asleep.
//
// Threads: the model thread. Owned by the shell, which must outlive it.
class CShellEditorControl
{
public:
    static constexpr double kNoEditorPosition = 9999999.0;
    static constexpr const char* kTitleSeparator = " / ";
    static constexpr const char* kBitnessText = "32-bit ";
    static constexpr const char* kMissingReportTitle = "Error Loading ";

    explicit CShellEditorControl(CLoadAudioPluginAction& shell);
    // Frees what is left (DeleteAll).
    ~CShellEditorControl();

    CShellEditorControl(const CShellEditorControl&) = delete;
    CShellEditorControl& operator=(const CShellEditorControl&) = delete;

    // Follows "alive", the show-editor and position parameters and the root widget's moves to another window;
    // Disconnect stops following.
    void Connect();
    void Disconnect();
    // The plug-in held goes. Replaced by another: the editor is only detached from the window (which closes and is
    // kept); removed: the window goes and, each in a gesture, the positions are reset and the show-editor parameter
    // switched off within a skin capture.
    void OnPluginLeaving(bool replaced);
    // A plug-in was taken: its editor is shown when it was shown before (and the root widget is bound), else the
    // window is closed.
    void OnPluginLoaded(bool editorWasShown);
    // Sets the window's title prefix (when the window exists).
    void UpdateTitlePrefix();
    // Deletes the generic editor of the plug-in held.
    void DeleteGenericEditor();
    // Deletes the window and the generic editor without touching the model; only for the shell's destruction.
    void DeleteAll();

    // Opens the editor window for the loaded plug-in: created on first use, the editor attached with the root
    // widget's view as parent, placed, titled with the custom name, and made visible unless the model is asleep.
    void ShowEditor();
    // The editor to show: the plug-in's own; for a plug-in without one, with a generic editor skin set, the generic
    // editor (made once per loaded plug-in by the process's CGenericPluginEditorFactory, deleted with the plug-in);
    // else none, and the window stays closed.
    Plugin::IPluginEditor* GetEditor();
    // Shows the editor (when loaded and the root widget is bound) or closes its window; with updateParameter the
    // show-editor parameter is written, in a gesture, 1 when shown and 0 otherwise.
    void SetEditorVisible(bool show, bool updateParameter);
    // SetEditorVisible; for a plug-in value whose plug-in is missing, with a root widget, the information box that
    // says which plug-in could not be loaded.
    void ShowEditorOrReport(bool show, bool updateParameter);
    // Moves the window to the position parameters (a coordinate of 9999999 centres it); nothing without window,
    // while asleep, or when it is there already.
    void PlaceEditorWindow();
    // The editor window, null before the first ShowEditor and after the plug-in went.
    CPluginEditorWindow* GetEditorWindow() const { return m_pEditorWindow.get(); }
    // The window exists and its native window is open.
    bool IsEditorWindowOpen() const;
    // The show-editor parameter is not 0 when bound, else the editor window exists and is open.
    bool IsEditorShown() const;
    // Removes the window's listeners, closes and deletes it.
    void DeleteEditorWindow();

    // The menu's commands: shows or hides the editor (reporting a missing plug-in); centres the window, opening it
    // first when needed.
    void ToggleEditor();
    void CenterEditor();

private:
    // The title prefix of the editor window: the display prefix, then the custom name and " / " when there is one.
    std::string GetEditorTitlePrefix() const;
    // Writes the show-editor parameter in a gesture with the guard off; within a skin capture when asked.
    void WriteShowEditorParam(double value, bool skinCapture);
    void AddWindowMovedListener();
    void RemoveWindowMovedListener();
    void AddPositionListeners();
    void RemovePositionListeners();
    void OnEditorWindowClosed();
    void OnEditorWindowMoved();
    void OnShowEditorChanged();
    void OnAliveChanged();
    void OnRootWidgetMovedToWindow();

    CLoadAudioPluginAction& m_Shell;
    std::unique_ptr<CPluginEditorWindow> m_pEditorWindow;
    // The generic editor of the plug-in held and the factory that made it.
    Plugin::IPluginEditor* m_pGenericEditor;
    CGenericPluginEditorFactory* m_pGenericEditorFactory;
    // False while the control writes the show-editor parameter itself.
    bool m_ShowEditorGuard;
    bool m_WindowMovedListening;
    bool m_PositionListening;

    Core::TCommand<CShellEditorControl> m_AliveChangedCommand;
    Core::TCommand<CShellEditorControl> m_ShowEditorChangedCommand;
    Core::TCommand<CShellEditorControl> m_PositionChangedCommand;
    Core::TCommand<CShellEditorControl> m_RootWidgetMovedCommand;
    Core::TCommand<CShellEditorControl> m_EditorWindowClosedCommand;
    Core::TCommand<CShellEditorControl> m_EditorWindowMovedCommand;
};

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
