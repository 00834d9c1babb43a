#pragma once

#include "Zolva/Audio/DSP/Adapters/TMidSideFromStereoFilterBase.h"
#include "Zolva/DataModel/Objects/ValueTexts/CEnumToText.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// The left/right or mid/side adapter over a two-channel filter T, switched by its one input parameter
// "Stereo Mode" ("L-R" 0: the channels pass unchanged; "Mid-Side" 1: the inner filter works on mid and side).
// The mode term is the parameter value - 1, so a change of the mode inside a block glides with the parameter.
// The inner descriptors' marks "(L)" and "(R)" read "(1)" and "(2)".
template <class T>
class TMSLRFromStereoFilter : public TMidSideFromStereoFilterBase<T>
{
    typedef TMidSideFromStereoFilterBase<T> Base;

public:
    // With `modeParamLast` "Stereo Mode" ends the input parameter list; otherwise it is parameter 0.
    explicit TMSLRFromStereoFilter(bool modeParamLast = false) : Base("(1)", "(2)", modeParamLast)
    {
        SetUpModeParam();
    }
    TMSLRFromStereoFilter(const TMSLRFromStereoFilter& other) : IFilter(), Base(other) { SetUpModeParam(); }

    IFilter* Clone() const override { return new TMSLRFromStereoFilter(*this); }

    // Term 0 is the mode value - 1, a ramp term the value's change per sample. A list too short for the mode
    // parameter reads as its default (term 0) or as no change.
    void SetModeTerm(const Zolva::Containers::IConstValueVector<double>& values, int term) override
    {
        if (term < 0 || term >= Base::kModeTermsCount)
            return;
        const bool present = this->m_ModeParamIndex < values.GetCount();
        if (term == 0)
        {
            const double mode = present ? values.GetValue(this->m_ModeParamIndex)
                                        : this->m_OwnParams.GetItem(0).GetDefaultValue();
            this->m_ModeTerms[0] = mode - 1.0;
        }
        else
            this->m_ModeTerms[term] = present ? values.GetValue(this->m_ModeParamIndex) : 0.0;
    }

private:
    void SetUpModeParam()
    {
        using Zolva::DataModel::Objects::CEnumToText;
        this->m_OwnParams.SetElement(0, new typename Base::CParamInfo(0, 0.0, 1.0, 0.0, "Stereo Mode", "",
                                                                      "Left-Right or Mid-Side",
                                                                      new CEnumToText("L-R;Mid-Side", 0)));
    }
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
