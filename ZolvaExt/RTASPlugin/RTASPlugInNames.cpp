#include "ZolvaExt/RTASPlugin/RTASPlugInNames.h"

#include "Zolva/Core/CoreUtilities/AbbreviateText.h"

namespace ZolvaExt {
namespace RTASPlugin {

namespace {

// The host's name lengths after the full name's 31.
const int kShortNameLengths[] = {16, 12, 8, 4};
const int kFullNameLength = 31;

} // namespace

Zolva::Core::CCharString CleanShortName(const Zolva::Core::CCharString& text)
{
    Zolva::Core::CCharString cleaned(text);
    cleaned.Replace(" (Stereo)", "");
    cleaned.Replace(" (Mono)", "");
    cleaned.Replace(" (Dual)", " Dual");
    cleaned.Replace("(Stereo)", "");
    cleaned.Replace("(Mono)", "");
    cleaned.Replace("(Dual)", " Dual");
    return cleaned;
}

Zolva::Core::CCharString BuildPlugInNames(const Zolva::Audio::DSP::IConstFilterProductInfo& productInfo)
{
    Zolva::Core::CCharString fullName(productInfo.GetName());
    fullName.Replace(" (Stereo)", "");
    fullName.Replace(" (Mono)", " M");
    fullName.Replace(" (Dual)", " Dual");
    fullName.Replace("(Stereo)", "");
    fullName.Replace("(Mono)", " M");
    fullName.Replace("(Dual)", " Dual");
    Zolva::Core::CCharString names = Zolva::CoreUtilities::AbbreviateText(fullName, kFullNameLength, true);

    const char* shortName = productInfo.GetShortName();
    const Zolva::Core::CCharString cleaned =
        CleanShortName(Zolva::Core::CCharString(shortName && *shortName ? shortName : productInfo.GetName()));
    for (int length : kShortNameLengths)
    {
        names.Append("\n");
        names.Append(Zolva::CoreUtilities::AbbreviateText(cleaned, length, true));
    }
    return names;
}

} // namespace RTASPlugin
} // namespace ZolvaExt
