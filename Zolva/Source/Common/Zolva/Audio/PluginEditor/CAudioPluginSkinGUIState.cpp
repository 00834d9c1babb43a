// The editor state: its keys in the instance state, presets, the host's chunk and undo snapshots.

#include "Zolva/Audio/PluginEditor/CAudioPluginSkinGUI.h"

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

const char kEditorStateVersionKey[] = "version";
const char kEditorStateUseDefaultKey[] = "useDefault";
const char kEditorStateSkinFileKey[] = "skinFile";
const char kEditorStateChangedKey[] = "changedSincePresetLoaded";
const char kEditorStateSkinKey[] = "skin";
const int kEditorStateVersion = 1;

typedef Core::TArgCommand<CAudioPluginSkinGUI, CAudioPluginSkinGUI::CTempState*> TempStateCommand;

} // namespace

bool CAudioPluginSkinGUI::WriteState(Serialization::IWriteDataStream& stream) const
{
    bool result = stream.WriteInt(kEditorStateVersionKey, kEditorStateVersion);
    result = stream.WriteBool(kEditorStateUseDefaultKey, m_UseGlobalSkin) && result;
    if (!m_UseGlobalSkin)
    {
        Core::CCharString portable;
        MakePortableSkinPath(m_SkinFilePath.GetString(), m_Connections.GetDataPath(), m_DataFolder.GetString(),
                             portable);
        result = stream.WriteString(kEditorStateSkinFileKey, portable.GetString()) && result;
    }
    const bool changed = m_ChangedSincePresetLoaded.load();
    result = stream.WriteBool(kEditorStateChangedKey, changed) && result;
    result = WriteSkinState(stream, kEditorStateSkinKey) && result;
    return result;
}

bool CAudioPluginSkinGUI::ReadState(const Serialization::IReadDataStream& stream)
{
    if (ReadEditorState(stream))
        LoadSkin();
    ReadSkinState(stream, kEditorStateSkinKey);
    return true;
}

bool CAudioPluginSkinGUI::ReadEditorState(const Serialization::IReadDataStream& stream)
{
    const Core::CCharString previousPath = m_SkinFilePath;
    const bool previousUseGlobal = m_UseGlobalSkin;
    const bool incremental = stream.IsIncremental();

    int version = 0;
    if (!stream.ReadInt(kEditorStateVersionKey, version))
        version = 0;

    bool useGlobal = m_UseGlobalSkin;
    const bool useDefaultRead = stream.ReadBool(kEditorStateUseDefaultKey, useGlobal);
    if (useDefaultRead)
        m_UseGlobalSkin = useGlobal;

    if ((useDefaultRead || incremental) && !m_UseGlobalSkin)
    {
        std::unique_ptr<char[]> text;
        if (stream.ReadString(kEditorStateSkinFileKey, text))
        {
            Core::CCharString path;
            ResolvePortableSkinPath(text.get(), m_Connections.GetDataPath(), m_DataFolder.GetString(), path);
            if (path != m_SkinFilePath)
            {
                // A skin outside the skins folders loads only once the user agreed (LoadSkin asks).
                m_SkinFilePath = path;
                m_SkinPathUnconfirmed =
                    !IsInsideSkinsFolder(path.GetString(), m_Connections.GetDataPath(), m_DataFolder.GetString());
            }
        }
    }
    if (m_UseGlobalSkin)
    {
        Core::CCharString global;
        if (GetGlobalSkinFile(global))
            m_SkinFilePath = global;
        m_SkinPathUnconfirmed = false;
    }

    if (version >= 1 || incremental)
    {
        bool changed = m_ChangedSincePresetLoaded.load();
        stream.ReadBool(kEditorStateChangedKey, changed);
        SetChangedSincePresetLoaded(changed);
    }

    if (!m_SkinShown.load())
        return false;
    if (m_UseGlobalSkin != previousUseGlobal)
        return true;
    return m_SkinFilePath != previousPath;
}

void CAudioPluginSkinGUI::SetSkinPath(const char* path)
{
    System::CFilePath normalised(path ? path : "");
    normalised.Normalize();
    if (m_SkinFilePath == normalised.GetString())
        return;
    m_SkinFilePath.Assign(path ? path : "");
    m_SkinPathUnconfirmed = false;
    m_UseGlobalSkin = false;
    SetChangedSincePresetLoaded(true);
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
        state->m_ReloadNeeded = ReadEditorState(stream);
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
    if (m_SkinWindow.IsCreated() && state->m_ReloadNeeded)
        LoadSkin();
    ApplySkinState(state->m_SkinState, state->m_Incremental);
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
