#pragma once

#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureParam.h"
#include "Zolva/DataModel/TCaptureObjectTimeLink.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The parameter time link: glides the target parameter from its value to the source's along the line
// start + (end - start) * t, the last step (t = 1) writing the end value itself (see TCaptureObjectTimeLink). A
// transition starts only when the two values differ (a comparison involving NaN counts as equal) and ends when the
// target holds the end value; a target that clamps the end value stops at t = 1 short of it. What the skin model
// factory builds for glides and what the parameter animator owns.
class CCaptureParamTimeLink : public TCaptureObjectTimeLink<IConstCaptureParam, ICaptureParam>
{
    typedef TCaptureObjectTimeLink<IConstCaptureParam, ICaptureParam> Base;

public:
    explicit CCaptureParamTimeLink(System::ITimerProvider& timerProvider, IConstCaptureParam* source = nullptr,
                                   ICaptureParam* target = nullptr);
    ~CCaptureParamTimeLink() override;

protected:
    bool StartTransition() override;
    bool ApplyTransition(double t) override;

private:
    double m_StartValue;
    double m_EndValue;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
