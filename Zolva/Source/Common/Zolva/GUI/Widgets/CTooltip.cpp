/*
 * Pairs the base tooltip with a text value it owns; the base reads that value when it answers a
 * request.
 */
#include "Zolva/GUI/Widgets/CTooltip.h"

namespace Zolva {
namespace GUI {
namespace Widgets {

// The holder is built first and destroyed last, because CTooltipBase uses the held text in both
// its constructor and its destructor.
CTooltip::CTooltip(bool balloon) : Core::THolder<DataModel::CCaptureText>(), CTooltipBase(GetHeld(), balloon) {}

CTooltip::~CTooltip() {}

void CTooltip::SetText(const char* text)
{
    GetHeld().SetValue(text);
}

const char* CTooltip::GetText() const
{
    return GetHeld().GetValue();
}

} // namespace Widgets
} // namespace GUI
} // namespace Zolva
