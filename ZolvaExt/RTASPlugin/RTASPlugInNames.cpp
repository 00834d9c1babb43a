#include "ZolvaExt/RTASPlugin/RTASPlugInNames.h"

#include "Zolva/Core/CoreUtilities/AbbreviateText.h"

namespace ZolvaExt {
namespace RTASPlugin {

namespace {

// The host's name lengths after the full name's 31.
const int kShortNameLengths[] = {16, 12, 8, 4};
const int kFullNameLength = 31;

// Drops " (Stereo)", turns " (Mono)" into `mono` and " (Dual)" into " Dual", then the same without the space before.
void ShortenEditionSuffix(Zolva::Core::CCharString& text, const char* mono)
{
    text.Replace(" (Stereo)", "");
    text.Replace(" (Mono)", mono);
    text.Replace(" (Dual)", " Dual");
    text.Replace("(Stereo)", "");
    text.Replace("(Mono)", mono);
    text.Replace("(Dual)", " Dual");
}

} // namespace

Zolva::Core::CCharString CleanShortName(const Zolva::Core::CCharString& text)
{
    Zolva::Core::CCharString cleaned(text);
    ShortenEditionSuffix(cleaned, "");
    return cleaned;
}

Zolva::Core::CCharString BuildPlugInNames(const Zolva::Audio::DSP::IConstFilterProductInfo& productInfo)
{
    Zolva::Core::CCharString fullName(productInfo.GetName());
    ShortenEditionSuffix(fullName, " M");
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
