/*
 * Forwards each operation to the listed controls, in the order given to the constructor; captures
 * also end in that order, not in reverse.
 */
#include "Zolva/Widgets/CParamControlGroup.h"

#include "Zolva/DataModel/Controls/CParamControl.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The pointers are used without a test, so none may be null. An empty list turns every operation
// into a no-op.
CParamControlGroup::CParamControlGroup(std::initializer_list<Controls::CParamControl*> controls)
    : m_Controls(controls)
{
}

void CParamControlGroup::BeginCaptures() const
{
    for (Controls::CParamControl* control : m_Controls)
        control->BeginCapture();
}

void CParamControlGroup::ResetToDefaults() const
{
    for (Controls::CParamControl* control : m_Controls)
        control->ResetToDefault();
}

void CParamControlGroup::EndCaptures() const
{
    for (Controls::CParamControl* control : m_Controls)
        control->EndCapture();
}

void CParamControlGroup::ResetInGesture() const
{
    BeginCaptures();
    ResetToDefaults();
    EndCaptures();
}

// For controls A and B the order is begin A, reset A, begin B, reset B, whereas ResetInGesture
// begins both before it resets either.
void CParamControlGroup::BeginAndResetEach() const
{
    for (Controls::CParamControl* control : m_Controls)
    {
        control->BeginCapture();
        control->ResetToDefault();
    }
}

void CParamControlGroup::SetFineModes(bool fine) const
{
    for (Controls::CParamControl* control : m_Controls)
        control->SetFineMode(fine);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
