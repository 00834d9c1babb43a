/*
 * Keeps one process-wide set of window-system hooks and offers a yes-or-no call for each; a hook
 * that is not installed answers false, so the caller goes on without it.
 */
#include "CocoaStandIn/Windows.h"
#include "StandIn.h"

namespace CocoaStandIn {

namespace {

CocoaStandInInteraction s_Interaction = {nullptr, nullptr, nullptr};

} // namespace

bool TrackMenuInteractively(id menu, id view, NSRect rect, id& chosen)
{
    // Cleared first, so the caller reads nil unless a hook chose something.
    chosen = nil;
    return s_Interaction.m_TrackMenu && s_Interaction.m_TrackMenu(s_Interaction.m_Info, menu, view, rect, &chosen);
}

bool PumpModalInteractively(id window)
{
    return s_Interaction.m_PumpModal && s_Interaction.m_PumpModal(s_Interaction.m_Info, window);
}

} // namespace CocoaStandIn

extern "C" void CocoaStandInSetInteraction(const CocoaStandInInteraction* interaction)
{
    CocoaStandIn::s_Interaction = interaction ? *interaction : CocoaStandInInteraction{nullptr, nullptr, nullptr};
}
