/*
 * Forwards the host-side editor calls to the skin editor it was given, making it visible on
 * opening. The pointer is used unchecked, so it must be non-null and outlive this object.
 */
#include "Zolva/Audio/Plugin/GenericPlugin/CPluginEditor.h"

#include "Zolva/Audio/Plugin/IPluginGUI.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

Core::C2DSize CPluginEditor::GetSize() const
{
    return m_pEditor->GetSize();
}

Core::IEventProvider& CPluginEditor::GetSizeEvent()
{
    return m_pEditor->GetSizeChangedEvent();
}

bool CPluginEditor::Open(void* parentView)
{
    const bool opened = m_pEditor->Open(parentView);
    m_pEditor->SetVisible(true);
    return opened;
}

void CPluginEditor::Close()
{
    m_pEditor->Close();
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
