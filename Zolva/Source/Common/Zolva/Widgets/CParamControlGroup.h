#pragma once

#include "Zolva/Widgets/WidgetsForward.h"

#include <initializer_list>
#include <vector>

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The parameter controls that one user gesture edits together (a knob's one, a pad's x, y and z, a zoom
// selector's two zooms and two offsets), in a fixed order that every operation follows. Holds references only:
// the controls are members of the widget and outlive the group. GUI thread only.
class CParamControlGroup
{
public:
    CParamControlGroup(std::initializer_list<Controls::CParamControl*> controls);

    void BeginCaptures() const;
    void ResetToDefaults() const;
    void EndCaptures() const;
    // One reset gesture: every begin, every reset, every end.
    void ResetInGesture() const;
    // Per control in turn, a begin and its reset: the gesture stays open until EndCaptures (the right button's
    // reset, from its press to its release).
    void BeginAndResetEach() const;
    void SetFineModes(bool fine) const;

private:
    std::vector<Controls::CParamControl*> m_Controls;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
