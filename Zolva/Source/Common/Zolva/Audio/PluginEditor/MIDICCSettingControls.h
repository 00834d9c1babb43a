#pragma once

// What the control setup panel and the CC settings pane share: the parameters through which they edit a MIDI CC
// setting, the ranges of its fields, the names of the response curves and the look of the range text controls.

#include "Zolva/Audio/Plugin/IConstMIDICCMessage.h"
#include "Zolva/Audio/Plugin/IMIDICCSetting.h"
#include "Zolva/Core/Core/Events/IEventProvider.h"
#include "Zolva/Core/Core/Values/TIValue.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/ResponseCurves.h"
#include "Zolva/DataModel/TCaptureValueWrapper.h"
#include "Zolva/DataModel/TConstCaptureValueWrapper.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {
class CGUIParamTextControl;
} // namespace GUIWidgets
} // namespace DataModel
namespace GUI {
class ICursor;
namespace Widgets {
class CDropDownListWidgetBase;
} // namespace Widgets
} // namespace GUI
namespace Graphics {
class IFont;
} // namespace Graphics
namespace Audio {
namespace Plugin {
namespace MIDICCSettingControls {

// One field of a setting as a parameter; the setting's changed event is the parameter's change event.
typedef DataModel::TCaptureValueWrapper<IMIDICCSetting, DataModel::Objects::IConstParamInfo,
                                        DataModel::Objects::CParamInfo, bool, bool, Core::IEventProvider>
    CSettingFlagParam;
typedef DataModel::TCaptureValueWrapper<IMIDICCSetting, DataModel::Objects::IConstParamInfo,
                                        DataModel::Objects::CParamInfo, int, int, Core::IEventProvider>
    CSettingIntegerParam;
typedef DataModel::TCaptureValueWrapper<IMIDICCSetting, DataModel::Objects::IConstParamInfo,
                                        DataModel::Objects::CParamInfo, DataModel::EResponseCurve, int,
                                        Core::IEventProvider>
    CSettingCurveParam;
typedef DataModel::TCaptureValueWrapper<IMIDICCSetting, DataModel::Objects::IConstParamInfo,
                                        DataModel::Objects::CParamInfo, double, double, Core::IEventProvider>
    CSettingRangeParam;
// A flag of the editor (a direction's use-global setting) as a boolean parameter, with the flag's change event.
typedef DataModel::TCaptureValueWrapper<Core::TIValue<bool>, DataModel::Objects::IConstParamInfo,
                                        DataModel::Objects::CParamInfo, bool, bool, Core::IEventProvider>
    CFlagValueParam;
// A field of the last received CC message as a read-only parameter, with the message's change event.
typedef DataModel::TConstCaptureValueWrapper<IConstMIDICCMessage, DataModel::Objects::IConstParamInfo,
                                             DataModel::Objects::CParamInfo, int, Core::IEventProvider>
    CMessageFieldParam;

// The number of response curves, the curve "Linear" and the channel range's bounds.
const int kCurveCount = 13;
const int kLinearCurve = 6;
const int kMaxChannel = 16;
const int kMaxNumber = 127;
const int kDefaultNumber = 65;

// Boolean, 0 to 1, default 0.
void SetBooleanInfo(DataModel::Objects::CParamInfo& info);
// Integer, from 1 on outputs and 0 on inputs (any channel) to 16, default its minimum.
void SetChannelInfo(DataModel::Objects::CParamInfo& info, bool output);
// Integer, 0 to 127, with the default given.
void SetNumberInfo(DataModel::Objects::CParamInfo& info, int defaultNumber);
// Integer, 0 to 12, default 6 ("Linear").
void SetCurveInfo(DataModel::Objects::CParamInfo& info);
// A copy of the parameter's descriptor with the default given (its minimum or maximum).
void SetRangeInfo(DataModel::Objects::CParamInfo& info, const DataModel::Objects::IConstParamInfo& param,
                  double defaultValue);

// The display name of a response curve (0 to 12) in the direction: on inputs "Fast 5" for 0 up to "Slow 5" for
// 12, on outputs the reverse; "Linear" is 6 in both. Null outside the range.
const char* GetResponseCurveName(int curve, bool output);
// Fills the list with the 13 curve names of the direction, in curve order.
void FillResponseCurveList(GUI::Widgets::CDropDownListWidgetBase& list, bool output);

// The sub-caption of the channel column: "(1-16)" on outputs, "(0-16)" on inputs.
const char* GetChannelRangeCaption(bool output);

// The look of a minimum or maximum text control: "{text_value} {unit}" (or "{text_value}" for a parameter
// without unit) with unit prefixes, the font, one line centred vertically and aligned right, 70 pixels wide with
// the height of the text, 100 pixels of drag for the whole range, and the cursor (not owned).
void ConfigureRangeTextControl(DataModel::GUIWidgets::CGUIParamTextControl& control,
                               const DataModel::Objects::IConstParamInfo& param, const Graphics::IFont& font,
                               const GUI::ICursor* cursor);

} // namespace MIDICCSettingControls
} // namespace Plugin
} // namespace Audio
} // namespace Zolva
