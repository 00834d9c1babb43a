#pragma once

#include <string>

namespace Zolva {
namespace Audio {
namespace PluginHost {

class CLoadAudioPluginAction;

// The plug-in shell's load and relocate dialogs: a file dialog for the kind's files, a choice among the file's
// plug-ins when it holds several, the chosen plug-in loaded into a new value stored (in one gesture) into the
// shell's plug-in property, with the custom name and this plug-in's mapping assignments cleared and the editor
// opened; an error box (with a root widget) when it does not load. Every file picked counts as the user's pick
// (NotePickedPluginPath). Nothing happens for a kind that is not built in or without a plug-in property.
//
// Threads: the model thread (the dialogs are modal). Owned by the shell, which must outlive it.
class CShellLoadDialogs
{
public:
    // The texts of the load and relocate dialogs and boxes.
    static constexpr const char* kBitnessSuffix = " (32-bit)";
    static constexpr const char* kBitnessText = "32-bit ";
    static constexpr const char* kChoiceMessage = "Please select the plug-in to insert:";
    static constexpr const char* kLoadErrorTitle = "Error Loading the Plug-In";
    static constexpr const char* kRelocateErrorTitle = "Error Relocating the Plug-In";

    // What differs between the kinds of the load dialog (a table of the dialogs' source).
    struct SLoadKind;

    explicit CShellLoadDialogs(CLoadAudioPluginAction& shell);

    CShellLoadDialogs(const CShellLoadDialogs&) = delete;
    CShellLoadDialogs& operator=(const CShellLoadDialogs&) = delete;

    void LoadVST();
    void LoadVST3();
    void LoadAU();
    // For a VST 2 value whose plug-in is missing: asks for the file that now holds the same plug-in until one does
    // (stored in one gesture) or the user cancels; another plug-in's file gives an error box and the dialog again.
    void Relocate();

private:
    // The load dialog of one kind.
    void RunLoad(const SLoadKind& kind);
    // The start folder of the VST 2 dialogs: the VST path string's value when bound and not empty, else the VST 2
    // plug-ins folder.
    std::string GetVSTStartFolder() const;

    CLoadAudioPluginAction& m_Shell;
};

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
