// The editor's skin load: the fallback chain from the preset's skin to the chosen, global and factory skins, each
// failure shown in a message box and logged with its file.

#include "Zolva/Audio/PluginEditor/CAudioPluginSkinGUI.h"

#include "Zolva/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/GUI/Dialogs/CFileOpenDialog.h"
#include "Zolva/GUI/Mac/MessageBoxes.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

// Finds a skin that opens, working down from the preset's file until one does. The stages share
// m_SkinFilePath and m_UseGlobalSkin: each puts its candidate into the path and then calls
// OpenSkin, so after a success the path names the skin in use. ConfirmSkinPath must run before the
// first open, as it may swap the path. A skin picked by hand in global mode is also written to the
// default settings.
const char kSkinLoadFailedText[] = "Could not load skin. Please choose a valid skin file or cancel.";
const char kGlobalSkinText[] = "Loading global skin.";
const char kGlobalSkinFailedText[] = "Could not load global skin. Loading factory default skin instead.";
const char kFactorySkinFailedText[] = "Could not load factory default skin. Please reinstall the software.";
const char kSkinErrorTitle[] = "Error";
const char kSkinInformationTitle[] = "Information";
const char kSkinFilter[] = "Skin Files (*.xml)";
const char kSkinPattern[] = "*.xml";
const char kUnconfirmedSkinTitle[] = "Load a skin from outside the skins folders?";
const char kUnconfirmedSkinText[] =
    "This state uses a skin that is not in a skins folder. Skins can run scripts and load plug-ins: load it only "
    "if you trust it.";
// The confirmation box's buttons: the first (the default) keeps the global skin.
const int kUnconfirmedSkinLoadButton = 1;

} // namespace

bool CAudioPluginSkinGUI::LoadSkin()
{
    // An empty path switches the editor to the global skin. If no global file can be found, the
    // path stays as it is and the open below decides.
    if (m_SkinFilePath.IsEmpty() || m_UseGlobalSkin)
    {
        Core::CCharString global;
        if (GetGlobalSkinFile(global))
            m_SkinFilePath = global;
        m_UseGlobalSkin = true;
        m_SkinPathUnconfirmed = false;
    }
    // The result is not needed here: on a refusal the method has already switched to the global
    // skin, so OpenSkin goes on with that one.
    ConfirmSkinPath();
    if (OpenSkin())
        return true;

    ReportSkinFailure(kSkinLoadFailedText, kSkinErrorTitle, m_SkinFilePath.GetString());
    bool loaded = ChooseSkinFile();
    // Only a skin the user chose becomes the global skin, never one the fallback reached.
    const bool chosen = loaded;
    // Skipped in global mode, where the global skin was the first one tried; the chain then goes
    // straight to the factory skin.
    if (!loaded && !m_UseGlobalSkin)
    {
        m_UseGlobalSkin = true;
        GUI::ShowInfoMessageBox(GetMessageParent(), kGlobalSkinText, kSkinInformationTitle);
        m_MessageLog.AddMessage(Core::IMessageLog::kInfo, kGlobalSkinText, 0);
        Core::CCharString global;
        if (GetGlobalSkinFile(global))
            m_SkinFilePath = global;
        loaded = OpenSkin();
        if (!loaded)
            ReportSkinFailure(kGlobalSkinFailedText, kSkinErrorTitle, m_SkinFilePath.GetString());
    }
    if (!loaded)
    {
        Core::CCharString factory;
        if (GetFactorySkinFile(factory))
            m_SkinFilePath = factory;
        loaded = OpenSkin();
        if (!loaded)
            ReportSkinFailure(kFactorySkinFailedText, kSkinErrorTitle, m_SkinFilePath.GetString());
    }
    // If the preset's skin fails, the user cancels and the global skin fails too, the factory skin
    // may load, but chosen is false and the stored global skin stays. The file is saved only when
    // it differs from the stored one.
    if (loaded && chosen && m_UseGlobalSkin)
    {
        IAudioPluginDefaultSettings* settings = m_Connections.GetDefaultSettings();
        Core::CCharString global;
        if (settings && GetGlobalSkinFile(global) && global != m_SkinFilePath)
        {
            settings->SetSkinFile(m_SkinFilePath.GetString());
            settings->Save();
        }
    }
    return loaded;
}

// Repeats the dialog until a file opens or the user cancels. After a cancel the path still names
// the last failed pick, so the caller has to set it again.
bool CAudioPluginSkinGUI::ChooseSkinFile()
{
    // Copied because each pick overwrites the member; every round thus starts from the file that
    // was set at the beginning.
    const Core::CCharString remembered = m_SkinFilePath;
    for (;;)
    {
        GUI::Dialogs::CFileOpenDialog dialog;
        dialog.SetTitle(m_UseGlobalSkin ? "Choose global skin" : "Choose skin for current preset");
        dialog.SetFilter(kSkinFilter, kSkinPattern);
        if (!remembered.IsEmpty() && System::CFilePath::FileExists(remembered.GetString()))
            dialog.SetInitialFile(remembered.GetString());
        char* path = nullptr;
        if (!dialog.Show(nullptr, path))
            return false;
        // The string takes over the dialog's buffer, so it is not deleted here.
        m_SkinFilePath.Attach(path);
        m_SkinPathUnconfirmed = false;
        if (OpenSkin())
            return true;
        ReportSkinFailure(kSkinLoadFailedText, kSkinErrorTitle, m_SkinFilePath.GetString());
    }
}

// Returns true when the path may be opened as it stands, and false when it was replaced by the
// global skin. Only an unconfirmed path outside global mode leads to a question.
bool CAudioPluginSkinGUI::ConfirmSkinPath()
{
    if (!m_SkinPathUnconfirmed || m_UseGlobalSkin)
    {
        m_SkinPathUnconfirmed = false;
        return true;
    }
    GUI::SMessageBoxDescription box;
    box.m_pTitle = kUnconfirmedSkinTitle;
    Core::CCharString text(kUnconfirmedSkinText);
    text.Append("\n\n");
    text.Append(m_SkinFilePath);
    // The box keeps a pointer into this local string, which must live until the box has closed.
    box.m_pText = text.GetString();
    box.m_Buttons[0] = "Use Global Skin";
    box.m_Buttons[1] = "Load Skin";
    box.m_ButtonCount = 2;
    box.m_Kind = 3;
    // Cleared before the box opens, so the same path is asked about only once, whatever the
    // answer.
    m_SkinPathUnconfirmed = false;
    // Only the second button, index 1, loads the skin; every other result falls through to the
    // global one.
    if (GUI::ShowMessageBox(&box) == kUnconfirmedSkinLoadButton)
        return true;

    // Logged before the path is replaced, so that the entry names the refused file.
    Core::CCharString entry("Refused to load a skin outside the skins folders: ");
    entry.Append(m_SkinFilePath);
    m_MessageLog.AddMessage(Core::IMessageLog::kWarning, entry.GetString(), 0);
    m_UseGlobalSkin = true;
    Core::CCharString global;
    if (GetGlobalSkinFile(global))
        m_SkinFilePath = global;
    return false;
}

// The user sees only the text, while the log entry also gets the file, or "(none)" when it is null
// or empty.
void CAudioPluginSkinGUI::ReportSkinFailure(const char* text, const char* title, const char* file)
{
    GUI::ShowErrorMessageBox(GetMessageParent(), text, title);
    Core::CCharString entry(text);
    entry.Append(" File: ");
    entry.Append(file && *file ? file : "(none)");
    m_MessageLog.AddMessage(Core::IMessageLog::kError, entry.GetString(), 0);
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
