#include "Zolva/DataModel/CChangeChainStep.h"

#include "Zolva/Core/Core/IMessageLog.h"

#include <string>

namespace Zolva {
namespace DataModel {

namespace {

thread_local int t_Depth = 0;
// A refused step of the running change has been reported.
thread_local bool t_Reported = false;
// The single-report scopes alive.
thread_local int t_SingleReports = 0;

void EndChangeIfIdle()
{
    if (t_Depth == 0 && t_SingleReports == 0)
        t_Reported = false;
}

} // namespace

CChangeChainStep::CChangeChainStep(Core::IMessageLog* log) : m_Allowed(t_Depth < kMaxDepth)
{
    if (m_Allowed)
    {
        ++t_Depth;
        return;
    }
    if (t_Reported)
        return;
    t_Reported = true;
    if (log)
    {
        const std::string text = "A change passed through more than " + std::to_string(kMaxDepth) +
                                 " links and formula objects in a row (a chain that long, or a loop of them): it "
                                 "was not followed further, and the objects beyond keep their values.";
        log->AddMessage(Core::IMessageLog::kError, text.c_str(), 0);
    }
}

CChangeChainStep::~CChangeChainStep()
{
    if (!m_Allowed)
        return;
    --t_Depth;
    EndChangeIfIdle();
}

CChangeChainStep::CSingleReport::CSingleReport()
{
    ++t_SingleReports;
}

CChangeChainStep::CSingleReport::~CSingleReport()
{
    --t_SingleReports;
    EndChangeIfIdle();
}

int CChangeChainStep::GetDepth()
{
    return t_Depth;
}

} // namespace DataModel
} // namespace Zolva
