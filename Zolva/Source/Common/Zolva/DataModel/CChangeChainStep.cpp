#include "Zolva/DataModel/CChangeChainStep.h"

#include "Zolva/Core/Core/IMessageLog.h"

#include <string>

namespace Zolva {
namespace DataModel {

namespace {

// Each step that is allowed adds at most two entries (an origin or a source, and its target).
constexpr int kMaxPath = 2 * CChangeChainStep::kMaxDepth;

thread_local int t_Depth = 0;
thread_local CChangeChainStep::CEnd t_Path[kMaxPath];
thread_local int t_PathLength = 0;
// A refused step of the running change has been reported.
thread_local bool t_Reported = false;
// The single-report scopes alive.
thread_local int t_SingleReports = 0;

void EndChangeIfIdle()
{
    if (t_Depth == 0 && t_SingleReports == 0)
        t_Reported = false;
}

int FindOnPath(const void* object)
{
    if (!object)
        return -1;
    for (int i = 0; i < t_PathLength; ++i)
        if (t_Path[i].m_pObject == object)
            return i;
    return -1;
}

void Push(const CChangeChainStep::CEnd& end, int& pushed)
{
    if (!end.m_pObject || t_PathLength >= kMaxPath)
        return;
    t_Path[t_PathLength++] = end;
    ++pushed;
}

// True once per change: the caller writes the change's one Error.
bool TakeReport()
{
    if (t_Reported)
        return false;
    t_Reported = true;
    return true;
}

std::string NameOf(const CChangeChainStep::CEnd& end)
{
    return end.m_pName && *end.m_pName ? end.m_pName : "(unnamed)";
}

} // namespace

CChangeChainStep::CChangeChainStep(Core::IMessageLog* log) : CChangeChainStep(log, CEnd{}, CEnd{}) {}

CChangeChainStep::CChangeChainStep(Core::IMessageLog* log, const CEnd& from, const CEnd& to)
    : m_Allowed(t_Depth < kMaxDepth), m_ClosesLoop(false), m_Pushed(0), m_pLog(log), m_To(to)
{
    if (m_Allowed)
    {
        if (from.m_pObject && (t_PathLength == 0 || t_Path[t_PathLength - 1].m_pObject != from.m_pObject))
            Push(from, m_Pushed);
        if (FindOnPath(to.m_pObject) >= 0)
        {
            // The change would come back to an object it passed: the caller reports it when it matters.
            // The source stays on the path until the step is left, so that the loop's report can name it.
            m_Allowed = false;
            m_ClosesLoop = true;
            return;
        }
        Push(to, m_Pushed);
        ++t_Depth;
        return;
    }
    if (!TakeReport())
        return;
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
    t_PathLength -= m_Pushed;
    if (m_Allowed)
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

void CChangeChainStep::ReportLoop() const
{
    if (m_ClosesLoop)
        ReportLoop(m_pLog, m_To);
}

bool CChangeChainStep::IsOnPath(const void* object)
{
    return FindOnPath(object) >= 0;
}

void CChangeChainStep::ReportLoop(Core::IMessageLog* log, const CEnd& to)
{
    const int first = FindOnPath(to.m_pObject);
    if (first < 0 || !TakeReport() || !log)
        return;
    std::string loop;
    for (int i = first; i < t_PathLength; ++i)
        loop += NameOf(t_Path[i]) + " -> ";
    loop += NameOf(to);
    const std::string text = "A change came back to an object it had passed, through a loop of links and formula "
                             "objects: " + loop + ". It was not followed further, and '" + NameOf(to) +
                             "' keeps its value.";
    log->AddMessage(Core::IMessageLog::kError, text.c_str(), 0);
}

int CChangeChainStep::GetDepth()
{
    return t_Depth;
}

} // namespace DataModel
} // namespace Zolva
