#pragma once

#include "Zolva/Audio/PluginEditor/CAudioPluginSkinGUI.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// An editor state read on a thread other than the GUI thread, kept until the GUI thread applies it
// (CAudioPluginSkinGUI::ApplyTempState): whether the skin must be reloaded, whether the stream was incremental (an
// undo snapshot, in which missing keys keep their values), and a copy of the skin window's state as the stream held
// it. The editor's own fields were already updated when it was made. Owned by the posted command that applies it,
// so it is freed also when that command is discarded.
class CAudioPluginSkinGUI::CTempState
{
public:
    CTempState() : m_ReloadNeeded(false), m_Incremental(false) {}

    bool m_ReloadNeeded;
    bool m_Incremental;
    // The skin window's keys as read ("state"; absent when the stream had none).
    Serialization::CMemDataObject m_SkinState;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
