/*
 * Stateless helpers that turn skin attributes, widget states and positions into the values the
 * widgets work with. The attribute tests are case-sensitive and check for null before std::strcmp,
 * which must not receive it. Conversions to whole pixels and frames add 0.5 and go through
 * Math::TruncateToInt.
 */
#include "Zolva/Widgets/SkinWidget.h"

#include "Zolva/Core/Math/TruncateToInt.h"

#include <cstring>

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {
namespace SkinWidget {

EModifierIndex GetResetModifier(const char* resetModifierKey)
{
    return resetModifierKey && std::strcmp(resetModifierKey, "ctrl") == 0 ? ModifierControl : ModifierOption;
}

const char* GetStateImageSuffix(int state)
{
    switch (state)
    {
    case PushableWidget::StateDisabled:
        return "_disabled";
    case PushableWidget::StateNormal:
        return "";
    case PushableWidget::StateFocus:
        return "_focus";
    case PushableWidget::StateHover:
        return "_hover";
    case PushableWidget::StatePushed:
        return "_pushed";
    default:
        return nullptr;
    }
}

std::string GetStateImageFileName(const char* file, const char* suffix)
{
    std::string name(file ? file : "");
    const std::string::size_type dot = name.find_last_of('.');
    const std::string::size_type separator = name.find_last_of('/');
    // A dot before the last '/' belongs to a folder: "v1.2/knob" with "_hover" becomes
    // "v1.2/knob_hover", while "knob.png" becomes "knob_hover.png".
    if (dot == std::string::npos || (separator != std::string::npos && dot < separator))
        return name + (suffix ? suffix : "");
    return name.insert(dot, suffix ? suffix : "");
}

int GetStripFrame(int count, double position)
{
    // A value that is not a number is the only one unequal to itself, so the second test catches
    // it.
    if (count < 2 || !(position == position))
        return 0;
    // With 5 frames, position 0.5 gives 4 x 0.5 + 0.5 = 2.5, frame 2. The limits below matter for
    // positions outside 0..1.
    const int frame = Math::TruncateToInt(static_cast<double>(count - 1) * position + 0.5);
    return frame < 0 ? 0 : (frame > count - 1 ? count - 1 : frame);
}

int RoundPixel(double value)
{
    // Truncation goes toward zero, so -1.7 becomes -1.2 and then -1, not -2.
    return Math::TruncateToInt(value + 0.5);
}

double LimitPixel(double value)
{
    return value < -PixelLimit ? -PixelLimit : (value > PixelLimit ? PixelLimit : value);
}

int RoundLimitedPixel(double value)
{
    // The limit comes first, so the rounding only sees values inside the pixel limits.
    return RoundPixel(LimitPixel(value));
}

bool IsExactlyTrue(const char* value)
{
    return value && std::strcmp(value, "true") == 0;
}

bool IsNotExactlyFalse(const char* value)
{
    return !value || std::strcmp(value, "false") != 0;
}

bool IsHorizontalOrientation(const char* orientation)
{
    return orientation && std::strcmp(orientation, "horizontal") == 0;
}

int GetPenStyleCode(const char* penStyle)
{
    if (!penStyle)
        return 0;
    static const char* const kNames[] = {"dash", "dot", "dash_dot", "dash_dot_dot"};
    // The index is shifted by one because 0 is kept for a solid line.
    for (int code = 0; code < 4; ++code)
        if (std::strcmp(penStyle, kNames[code]) == 0)
            return code + 1;
    return 0;
}

} // namespace SkinWidget
} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
