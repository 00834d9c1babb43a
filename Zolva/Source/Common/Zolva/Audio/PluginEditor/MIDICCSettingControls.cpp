/*
 * Describes the values a MIDI CC setting can take and prepares the controls that edit them. The
 * Set...Info functions fill parameter descriptions with type, limits and default, while the curve
 * and caption functions supply the matching texts. Channel and curve depend on the direction, so
 * callers must pass the same output flag to the description, the list and the caption of one
 * table. Nothing is kept between calls.
 */
#include "Zolva/Audio/PluginEditor/MIDICCSettingControls.h"

#include "Zolva/Widgets/Texts/CGUIParamTextControl.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/GUI/Widgets/CDropDownListWidgetBase.h"
#include "Zolva/Graphics/GUIWidgets/CTextControlGraphics.h"
#include "Zolva/Graphics/Text/CTextDrawer.h"

#include <cstring>

namespace Zolva {
namespace Audio {
namespace Plugin {
namespace MIDICCSettingControls {

namespace {

// The input order; outputs read it backwards.
const char* const kMIDICCCurveNames[kCurveCount] = {"Fast 5", "Fast 4", "Fast 3", "Fast 2", "Fast 1",
                                                     "Fast",   "Linear", "Slow",   "Slow 1", "Slow 2",
                                                     "Slow 3", "Slow 4", "Slow 5"};

void SetIntegerInfo(DataModel::Objects::CParamInfo& info, int min, int max, int defaultValue)
{
    info.SetType(DataModel::Objects::ParamTypeInteger);
    info.SetMax(max);
    info.SetMin(min);
    info.SetDefaultValue(defaultValue);
}

} // namespace

void SetBooleanInfo(DataModel::Objects::CParamInfo& info)
{
    info.SetType(DataModel::Objects::ParamTypeBoolean);
    info.SetMax(1);
    info.SetMin(0);
    info.SetDefaultValue(0);
}

void SetChannelInfo(DataModel::Objects::CParamInfo& info, bool output)
{
    // Inputs accept 0 up to kMaxChannel and start at 0; outputs begin at 1 and start there.
    // GetChannelRangeCaption states these limits as fixed text, so the two must change together.
    const int min = output ? 1 : 0;
    SetIntegerInfo(info, min, kMaxChannel, min);
}

void SetNumberInfo(DataModel::Objects::CParamInfo& info, int defaultNumber)
{
    SetIntegerInfo(info, 0, kMaxNumber, defaultNumber);
}

void SetCurveInfo(DataModel::Objects::CParamInfo& info)
{
    SetIntegerInfo(info, 0, kCurveCount - 1, kLinearCurve);
}

void SetRangeInfo(DataModel::Objects::CParamInfo& info, const DataModel::Objects::IConstParamInfo& param,
                  double defaultValue)
{
    // Copied first, because the copy brings the parameter's own default, which the next line
    // replaces; the other way round the given default would be lost.
    info.CopyFrom(param);
    info.SetDefaultValue(defaultValue);
}

const char* GetResponseCurveName(int curve, bool output)
{
    // An index out of range gives null, so callers with a stored curve must check before using the
    // text.
    if (curve < 0 || curve >= kCurveCount)
        return nullptr;
    // With the 13 names, curve 0 is "Fast 5" on an input and 12 - 0 = 12, "Slow 5", on an output;
    // curve 6 is "Linear" for both.
    return kMIDICCCurveNames[output ? kCurveCount - 1 - curve : curve];
}

void FillResponseCurveList(GUI::Widgets::CDropDownListWidgetBase& list, bool output)
{
    // No name is longer than the first, "Fast 5" with 6 characters, so the second argument comes
    // to 12. A longer name would need another measure.
    list.PrepareItems(kCurveCount, 2 * static_cast<int>(std::strlen(kMIDICCCurveNames[0])));
    // Items are added in curve order, so an item's position equals its curve index in either
    // direction.
    for (int curve = 0; curve < kCurveCount; ++curve)
        list.AddItem(GetResponseCurveName(curve, output));
}

const char* GetChannelRangeCaption(bool output)
{
    return output ? "(1-16)" : "(0-16)";
}

void ConfigureRangeTextControl(DataModel::GUIWidgets::CGUIParamTextControl& control,
                               const DataModel::Objects::IConstParamInfo& param, const Graphics::IFont& font,
                               const GUI::ICursor* cursor)
{
    DataModel::Objects::CParamDataToText& toText = control.GetTextViewer().GetValueToText();
    const char* unit = param.GetUnit();
    // A null or empty unit takes the template without the unit, which avoids a trailing space.
    toText.SetTextTemplate(unit && *unit ? "{text_value} {unit}" : "{text_value}");
    toText.SetUseUnitPrefixes(true);
    control.GetTextViewer().UpdateText();
    Graphics::CTextDrawer& drawer = control.GetTextGraphics().GetTextDrawer();
    drawer.SetFont(font);
    Graphics::CTextFormat format;
    format.SetSingleLine(true);
    format.SetVAlign(Core::Align::VAlignCenter);
    format.SetHAlign(Core::Align::HAlignRight);
    drawer.SetTextFormat(format);
    // The width is fixed at 70 before the text is measured; the height is then fitted to the font
    // and taken over from the drawer, so the font and format must be set earlier.
    control.SetSize(Core::C2DSize(70, control.GetSize().GetHeight()));
    drawer.SetFitToText(false, true);
    drawer.UpdateFitSize();
    control.SetSize(Core::C2DSize(70, drawer.GetSize().GetHeight()));
    control.SetPixelRange(100);
    control.SetCursor(cursor);
}

} // namespace MIDICCSettingControls
} // namespace Plugin
} // namespace Audio
} // namespace Zolva
