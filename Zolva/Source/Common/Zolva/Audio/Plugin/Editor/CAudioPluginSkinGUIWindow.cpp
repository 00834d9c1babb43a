// The editor's use of its skin window.

#include "Zolva/Audio/Plugin/Editor/CAudioPluginSkinGUI.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

void CAudioPluginSkinGUI::AttachWindowListeners() {}
void CAudioPluginSkinGUI::DetachWindowListeners() {}
void CAudioPluginSkinGUI::SetWindowHistoryManager(Serialization::IHistoryManager*) {}
void CAudioPluginSkinGUI::RegisterPluginAction() {}
void CAudioPluginSkinGUI::UnregisterPluginAction() {}
void CAudioPluginSkinGUI::ReapplyWindowOpacity() {}
bool CAudioPluginSkinGUI::IsSkinCaptured() const { return false; }
// Puts nothing into the stream yet answers true, so a caller that tests the result carries on;
// ReadSkinState likewise takes nothing from its stream.
bool CAudioPluginSkinGUI::WriteSkinState(Serialization::IWriteDataStream&, const char*) const { return true; }
void CAudioPluginSkinGUI::ReadSkinState(const Serialization::IReadDataStream&, const char*) {}
void CAudioPluginSkinGUI::ApplySkinState(const Serialization::CMemDataObject&, bool) {}
bool CAudioPluginSkinGUI::OpenSkin() { return false; }
void CAudioPluginSkinGUI::DefineSkinVariables() {}
double CAudioPluginSkinGUI::GetOpacity() const { return 1.0; }
// The return type needs a live event, so this hands out the size event: a listener added here runs
// on size notifications and has to be removed from that same event.
Core::IEventProvider& CAudioPluginSkinGUI::GetOpacityChangedEvent() { return m_SizeChangedEvent; }
// False tells the caller that nothing was registered: the factory pointer is neither stored nor
// deleted, whatever the flag, so it stays with the caller.
bool CAudioPluginSkinGUI::RegisterActionFactory(const char*, AppEngine::ICustomActionFactory*, bool) { return false; }
bool CAudioPluginSkinGUI::RegisterWidgetFactory(const char*, AppEngine::ICustomWidgetFactory*, bool) { return false; }
void CAudioPluginSkinGUI::DisableSkinModel() {}
void CAudioPluginSkinGUI::EnableSkinModel() {}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
