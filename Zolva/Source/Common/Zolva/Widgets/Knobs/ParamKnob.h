#pragma once

#include "Zolva/Core/Core/Geometry/C2DPoint.h"
#include "Zolva/Widgets/WidgetsForward.h"

#include <memory>

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// What the knob's mouse and keyboard controls share: the travel factor of the fine mode, one step of a stepped
// parameter, and the opening of the fine edit dialog. Plain functions; GUI thread only.
namespace ParamKnob {

// 1, or 1 / the control's fine ratio while its fine mode is on (the ratio is at least 1).
double GetFineFactor(const Controls::CParamControl& control);

// The part of the range one position of the control moves: 1 / (n - 1) for n visible positions above 1; 0 for a
// single position (which has nowhere to go); -1 for a continuous control (the caller moves by pixels instead).
double GetPositionStep(const Controls::CParamControl& control);

// Moves the control by wheel notches: one position per notch on a stepped control, else the fine factor over
// the range per notch (nothing for a range of 0); a single position writes nothing, since its position would
// snap the value to the first one. The caller brackets the gesture.
void MoveByNotches(Controls::CParamControl& control, int notches, double range);

// Begins the control's gesture and moves it by steps positions, each multiplied by the factor: a position of a
// stepped control, or the fine factor over the range of a continuous one (nothing for a range of 0); a single
// position writes nothing. The key's release ends the gesture.
void StepInGesture(Controls::CParamControl& control, double steps, double range, double factor);

// Replaces the dialog the opener holds by a new one on the control, owned by the window hosting the widget's
// tree, with its top-left corner at the screen point, brought to the front and shown. Without host the new
// dialog cannot be created: the opener then holds none.
void OpenFineEditDialog(std::unique_ptr<CGUISysParamFineEditDialog>& dialog, Controls::CParamControl& control,
                        GUI::ILightWidget& widget, const Core::C2DPoint& screenPoint);

// The character of a key event whose key is a character ('+', 'd' ...), else -1.
int GetKeyCharacter(const GUI::IKeyEvent& event);

} // namespace ParamKnob
} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
