#pragma once

// A parameter time link on a clock that the test sets, for the time-link and animator tests (no sleeping).

#include "Zolva/DataModel/Objects/Links/CCaptureParamTimeLink.h"

namespace ZolvaTest {

class CClockedTimeLink : public Zolva::DataModel::Objects::CCaptureParamTimeLink
{
public:
    explicit CClockedTimeLink(Zolva::System::ITimerProvider& timers,
                              Zolva::DataModel::Objects::IConstCaptureParam* source = nullptr,
                              Zolva::DataModel::Objects::ICaptureParam* target = nullptr)
        : CCaptureParamTimeLink(timers, source, target)
    {
    }

    // The test's clock, in milliseconds.
    double m_NowMs = 0.0;

protected:
    void StartStopwatch() override { m_StartMs = m_NowMs; }
    double GetElapsedMilliseconds() const override { return m_NowMs - m_StartMs; }

private:
    double m_StartMs = 0.0;
};

} // namespace ZolvaTest
