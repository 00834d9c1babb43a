// The editor state: its keys in the instance state, presets, the host's chunk and undo snapshots.

#include "Zolva/Audio/PluginEditor/CAudioPluginSkinGUI.h"

#include "Zolva/Audio/PluginEditor/CEditorChangeTracker.h"
#include "Zolva/Audio/PluginEditor/CEditorSkinLoader.h"
#include "Zolva/Audio/PluginEditor/CStateDeSerializer.h"
#include "Zolva/Audio/PluginEditor/CTempState.h"
#include "Zolva/Audio/PluginEditor/PortableSkinPath.h"
#include "Zolva/Core/Core/CAutoLock.h"
#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/Core/Core/Commands/TArgCommandWrapper.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Core/System/CFilePath.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

// WriteState and the two readers share these names with every state already saved: under a changed
// key an old entry would count as missing.
const char kEditorStateVersionKey[] = "version";
const char kEditorStateUseDefaultKey[] = "useDefault";
const char kEditorStateSkinFileKey[] = "skinFile";
const char kEditorStateChangedKey[] = "changedSincePresetLoaded";
const char kEditorStateSkinKey[] = "skin";
// A stream without a version is read as version 0, and ReadEditorState takes the changed flag from
// such a stream only when it is incremental.
const int kEditorStateVersion = 1;

typedef Core::TArgCommand<CAudioPluginSkinGUI, CAudioPluginSkinGUI::CTempState*> TempStateCommand;

} // namespace

// Each write stands to the left of "&& result", so it runs even after an earlier one failed: the
// stream gets as much as possible, and one failure still makes the whole call return false.
bool CAudioPluginSkinGUI::WriteState(Serialization::IWriteDataStream& stream) const
{
    const CEditorSkinLoader::SSkinChoice& choice = m_pSkinLoader->GetChoice();
    bool result = stream.WriteInt(kEditorStateVersionKey, kEditorStateVersion);
    result = stream.WriteBool(kEditorStateUseDefaultKey, choice.useGlobal) && result;
    // The skin file is stored only for a preset with its own skin; under the global skin the
    // reader takes the path from the global setting instead.
    if (!choice.useGlobal)
    {
        Core::CCharString portable;
        MakePortableSkinPath(choice.path.GetString(), m_Connections.GetDataPath(), m_DataFolder.GetString(),
                             portable);
        result = stream.WriteString(kEditorStateSkinFileKey, portable.GetString()) && result;
    }
    const bool changed = m_pChangeTracker->IsChangedSincePresetLoaded();
    result = stream.WriteBool(kEditorStateChangedKey, changed) && result;
    result = WriteSkinState(stream, kEditorStateSkinKey) && result;
    return result;
}

// The reload comes before the skin's state, so that the values land in the newly loaded skin and
// not in the one it replaces. Missing entries are no failure here: the result is true in each
// case.
bool CAudioPluginSkinGUI::ReadState(const Serialization::IReadDataStream& stream)
{
    if (ReadEditorState(stream))
        m_pSkinLoader->LoadSkin();
    ReadSkinState(stream, kEditorStateSkinKey);
    return true;
}

// Takes over the skin choice and the changed flag, and returns whether the caller must reload the
// skin. It loads nothing itself, so DeSerializeFrom can call it off the GUI thread.
bool CAudioPluginSkinGUI::ReadEditorState(const Serialization::IReadDataStream& stream)
{
    CEditorSkinLoader::SSkinChoice& choice = m_pSkinLoader->GetChoice();
    const Core::CCharString previousPath = choice.path;
    const bool previousUseGlobal = choice.useGlobal;
    const bool incremental = stream.IsIncremental();

    int version = 0;
    if (!stream.ReadInt(kEditorStateVersionKey, version))
        version = 0;

    bool useGlobal = choice.useGlobal;
    const bool useDefaultRead = stream.ReadBool(kEditorStateUseDefaultKey, useGlobal);
    if (useDefaultRead)
        choice.useGlobal = useGlobal;

    // An incremental stream may bring a skin file without "useDefault"; it then counts only if the
    // current choice is not the global skin. A complete stream without "useDefault" leaves the
    // path alone.
    if ((useDefaultRead || incremental) && !choice.useGlobal)
    {
        std::unique_ptr<char[]> text;
        if (stream.ReadString(kEditorStateSkinFileKey, text))
        {
            Core::CCharString path;
            ResolvePortableSkinPath(text.get(), m_Connections.GetDataPath(), m_DataFolder.GetString(), path);
            // An equal path keeps its unconfirmed mark as it is, so a skin the user already agreed
            // to is not asked about again when an undo state names it.
            if (path != choice.path)
            {
                // A skin outside the skins folders loads only once the user agreed (LoadSkin asks).
                choice.path = path;
                choice.unconfirmed =
                    !IsInsideSkinsFolder(path.GetString(), m_Connections.GetDataPath(), m_DataFolder.GetString());
            }
        }
    }
    // Under the global skin the path follows the global file; if there is none, the previous path
    // stays.
    if (choice.useGlobal)
    {
        Core::CCharString global;
        if (m_pSkinLoader->GetGlobalSkinFile(global))
            choice.path = global;
        choice.unconfirmed = false;
    }

    if (version >= 1 || incremental)
    {
        bool changed = m_pChangeTracker->IsChangedSincePresetLoaded();
        stream.ReadBool(kEditorStateChangedKey, changed);
        m_pChangeTracker->SetChangedSincePresetLoaded(changed);
    }

    // The choice is already updated at this point. With no skin shown there is nothing to replace,
    // so no reload is asked for.
    if (!m_SkinShown.load())
        return false;
    if (choice.useGlobal != previousUseGlobal)
        return true;
    return choice.path != previousPath;
}

// Changes the choice only and loads nothing here. A null path counts as an empty one.
void CAudioPluginSkinGUI::SetSkinPath(const char* path)
{
    CEditorSkinLoader::SSkinChoice& choice = m_pSkinLoader->GetChoice();
    System::CFilePath normalised(path ? path : "");
    normalised.Normalize();
    if (choice.path == normalised.GetString())
        return;
    choice.path.Assign(path ? path : "");
    choice.unconfirmed = false;
    choice.useGlobal = false;
    // WriteState stores this flag, so it is set before the history saves its state.
    m_pChangeTracker->SetChangedSincePresetLoaded(true);
    if (Serialization::IHistoryManager* history = m_Connections.GetHistoryManager())
        history->SaveState();
}

bool CAudioPluginSkinGUI::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    Core::CAutoLock lock(m_GUILock);
    if (m_SkinShown.load() && !m_SkinWindow.IsOwnerThread())
    {
        // The fields now; the skin's reload and its state on the GUI thread. The posted command owns the copy, so
        // it is freed also when the command never runs.
        CTempState* state = new CTempState;
        // Everything the GUI thread will need is taken from the stream now, since the posted
        // command gets only the CTempState and not the stream.
        state->m_ReloadNeeded = ReadEditorState(stream);
        // Kept with the copy because ApplySkinState treats a missing window state differently for
        // complete and incremental streams.
        state->m_Incremental = stream.IsIncremental();
        CStateDeSerializer reader(state->m_SkinState);
        stream.ReadObject(kEditorStateSkinKey, reader);
        m_IsolationWidget.GetThreadInvoker().Post(
            new Core::TArgCommandWrapper<TempStateCommand>(this, &CAudioPluginSkinGUI::ApplyTempState, state, 1),
            true);
        return true;
    }
    return ReadState(stream);
}

void CAudioPluginSkinGUI::ApplyTempState(CTempState* state)
{
    Core::CAutoLock lock(m_GUILock);
    if (!state)
        return;
    // The window may have closed between the post and this call, so a reload needs it to exist
    // still. As in ReadState, the skin is loaded before its state is applied.
    if (m_SkinWindow.IsCreated() && state->m_ReloadNeeded)
        m_pSkinLoader->LoadSkin();
    ApplySkinState(state->m_SkinState, state->m_Incremental);
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
