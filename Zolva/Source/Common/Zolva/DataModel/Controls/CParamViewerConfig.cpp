/*
 * Converts parameter values to control positions and back, over a range copied from the parameter
 * descriptor. A value is normalised, passed through the inverse mapping, reversed, snapped to a
 * step and then zoomed; PositionToValue undoes the zoom first, snaps, and works back to a value
 * rounded for the parameter type. OnParamInfoChanged refreshes the copied range and its factors,
 * on which both directions rely, and the setters store the new state before they notify listeners.
 */
#include "Zolva/DataModel/Controls/CParamViewerConfig.h"

#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/DataModel/ResponseCurves.h"
#include "Zolva/Math/FunctionsLibrary/ScalarFunctions.h"
#include "Zolva/Math/FunctionsLibrary/SharedFunctions.h"

#include <climits>
#include <cmath>

namespace Zolva {
namespace DataModel {
namespace Controls {

namespace {

// Truncation toward zero as a step index, without a cast: NaN and infinities pass through, and -0 becomes 0.
double TruncateStep(double x)
{
    return std::trunc(x) + 0.0;
}

// Truncation toward zero to an int, saturated at the ends of the int range; NaN gives `notANumber`.
int SaturatingTruncate(double x, int notANumber)
{
    if (x != x)
        return notANumber;
    if (x >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (x <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(x);
}

double ClipPosition(double position)
{
    if (!(position > 0.0))
        return 0.0; // also a position that is not a number
    return position > 1.0 ? 1.0 : position;
}

bool IsFinite(double x)
{
    return std::isfinite(x);
}

} // namespace

CParamViewerConfig::CParamViewerConfig(const Objects::IConstParamInfo& paramInfo)
    : m_PositionsCount(-1), m_Reverse(false), m_LogScale(false), m_pParamInfo(&paramInfo), m_pMapping(nullptr),
      m_pInverse(nullptr), m_Zoom(1.0), m_Offset(0.0), m_PositionsZoomBase(1.0), m_MaxPositionsZoom(-1.0),
      m_Min(0.0), m_Max(0.0), m_LinearFactor(0.0), m_LogFactor(0.0), m_Ratio(1.0), m_ZoomShift(0.0),
      m_ReciprocalZoom(1.0), m_ParamInfoListener(this, &CParamViewerConfig::OnParamInfoChanged),
      m_PositionsZoomEnabled(false), m_UseParameterCurve(true)
{
    GetMappingFunctions(ResponseCurveLinear, m_pMapping, m_pInverse);
    m_pParamInfo->GetEventProvider().AddListener(m_ParamInfoListener);
    // Called directly to load the range and count for the first time; the count is still -1, so
    // the descriptor's default is taken.
    OnParamInfoChanged();
}

CParamViewerConfig::~CParamViewerConfig()
{
    m_pParamInfo->GetEventProvider().RemoveListener(&m_ParamInfoListener);
}

void CParamViewerConfig::SetReverse(bool reverse)
{
    if (reverse == m_Reverse)
        return;
    m_Reverse = reverse;
    m_ReverseChangedEvent.Notify();
    m_ConfigChangedEvent.Notify();
}

bool CParamViewerConfig::IsReverse() const
{
    return m_Reverse;
}

Core::IEventProvider& CParamViewerConfig::GetReverseChangedEvent()
{
    return m_ReverseChangedEvent;
}

const Objects::IConstParamInfo* CParamViewerConfig::GetParamInfo() const
{
    return m_pParamInfo;
}

void CParamViewerConfig::SetResponseCurve(int kind)
{
    GetMappingFunctions(kind, m_pMapping, m_pInverse);
    m_ConfigChangedEvent.Notify();
}

void CParamViewerConfig::SetMappingFunctions(const Math::IFunction* mapping, const Math::IFunction* inverse)
{
    const Math::IFunction* identity = &Math::FunctionsLibrary::GetIdentityFunction();
    m_pMapping = mapping ? mapping : identity;
    m_pInverse = inverse ? inverse : identity;
    m_ConfigChangedEvent.Notify();
}

void CParamViewerConfig::SetLogScale(bool logScale)
{
    if (logScale == m_LogScale)
        return;
    m_LogScale = logScale;
    m_ConfigChangedEvent.Notify();
}

void CParamViewerConfig::SetUseParameterCurve(bool use)
{
    if (use == m_UseParameterCurve)
        return;
    m_UseParameterCurve = use;
    m_ConfigChangedEvent.Notify();
}

void CParamViewerConfig::SetZoom(double zoom)
{
    if (zoom == m_Zoom || !IsFinite(zoom))
        return;
    if (zoom < 1.0)
        zoom = 1.0;
    m_Zoom = zoom;
    // Cached for both conversions. Zoom 4 with offset 0.5 gives a shift of 1.5, so an unzoomed
    // position p is shown at 4p - 1.5 and the visible window runs from 0.375 to 0.625.
    m_ZoomShift = (zoom - 1.0) * m_Offset;
    m_ReciprocalZoom = 1.0 / zoom;
    m_ZoomChangedEvent.Notify();
    m_ConfigChangedEvent.Notify();
}

double CParamViewerConfig::GetZoom() const
{
    return m_Zoom;
}

void CParamViewerConfig::SetOffset(double offset)
{
    if (offset == m_Offset || !IsFinite(offset))
        return;
    m_Offset = offset;
    m_ZoomShift = (m_Zoom - 1.0) * offset;
    m_OffsetChangedEvent.Notify();
    m_ConfigChangedEvent.Notify();
}

double CParamViewerConfig::GetOffset() const
{
    return m_Offset;
}

void CParamViewerConfig::EnablePositionsZoom(bool enable)
{
    if (enable == m_PositionsZoomEnabled)
        return;
    m_PositionsZoomEnabled = enable;
    m_ConfigChangedEvent.Notify();
}

bool CParamViewerConfig::IsPositionsZoomEnabled() const
{
    return m_PositionsZoomEnabled;
}

void CParamViewerConfig::SetPositionsZoomBaseFactor(int base)
{
    if (static_cast<double>(base) == m_PositionsZoomBase)
        return;
    m_PositionsZoomBase = base;
    m_ConfigChangedEvent.Notify();
}

void CParamViewerConfig::SetMaxPositionsZoom(int maximum)
{
    if (static_cast<double>(maximum) == m_MaxPositionsZoom)
        return;
    m_MaxPositionsZoom = maximum;
    m_ConfigChangedEvent.Notify();
}

void CParamViewerConfig::SetPositionsCount(int count)
{
    const int previous = m_PositionsCount;
    ApplyPositionsCount(count);
    // Stored counts are compared, not the request, since limiting can turn a new request into the
    // count already held.
    if (m_PositionsCount != previous)
        m_ConfigChangedEvent.Notify();
}

int CParamViewerConfig::GetPositionsCount() const
{
    return m_PositionsCount;
}

// With base 2 and zoom 5 the factor is 4; with base 1 and zoom 5.7 it is 5. A maximum of 3 lowers
// either to 3.
double CParamViewerConfig::GetPositionsZoomFactor() const
{
    if (!m_PositionsZoomEnabled || m_Zoom < 1.0)
        return 1.0;
    double factor;
    if (m_PositionsZoomBase <= 1.0)
        factor = std::floor(m_Zoom);
    else
    {
        // The largest power of the base not above the zoom; the logarithms only give the first guess, which
        // rounding may leave one power off.
        const double exponent = std::floor(std::log(m_Zoom) / std::log(m_PositionsZoomBase));
        factor = std::pow(m_PositionsZoomBase, exponent);
        if (factor > m_Zoom)
            factor = std::pow(m_PositionsZoomBase, exponent - 1.0);
        else if (std::pow(m_PositionsZoomBase, exponent + 1.0) <= m_Zoom)
            factor = std::pow(m_PositionsZoomBase, exponent + 1.0);
    }
    // Here -1 stands for no maximum; a maximum of 0 or another negative is raised back to 1 by the
    // return below.
    if (m_MaxPositionsZoom != -1.0 && factor > m_MaxPositionsZoom)
        factor = m_MaxPositionsZoom;
    return factor < 1.0 ? 1.0 : factor;
}

// A whole factor keeps every original step on the finer grid, ends included: 5 positions at factor
// 4 give 4 * 4 + 1 = 17, and old step 1 becomes new step 4.
int CParamViewerConfig::GetZoomedPositionsCount() const
{
    const int count = m_PositionsCount;
    if (count <= 0)
        return count;
    // Exact below 2^53; anything near that is far beyond the int range and saturates.
    const double zoomed = static_cast<double>(count - 1) * std::trunc(GetPositionsZoomFactor()) + 1.0;
    return SaturatingTruncate(zoomed, INT_MAX);
}

double CParamViewerConfig::GetVisiblePositionsCount() const
{
    const int count = m_PositionsCount;
    if (count <= 0)
        return count;
    return static_cast<double>(count - 1) * GetPositionsZoomFactor() * m_ReciprocalZoom + 1.0;
}

void CParamViewerConfig::ResetPositionsCount()
{
    SetPositionsCount(GetDefaultPositionsCount(*m_pParamInfo));
}

double CParamViewerConfig::GetDefaultPosition(bool clip) const
{
    return ValueToPosition(m_pParamInfo->GetDefaultValue(), clip);
}

// Reversal mirrors the positions, so the value is swapped to keep the start at the low end.
// Unclipped, the start can fall below 0 once the view is zoomed.
double CParamViewerConfig::GetStartPosition(bool clip) const
{
    return ValueToPosition(m_Reverse ? m_Max : m_Min, clip);
}

double CParamViewerConfig::GetEndPosition(bool clip) const
{
    return ValueToPosition(m_Reverse ? m_Min : m_Max, clip);
}

// Log scale takes precedence over the descriptor's mapper, and the mapper over the linear formula.
// In log scale from 20 to 2000, the value 200 gives log(10) / log(100) = 0.5. A minimum of 0 has
// no logarithmic position and gives 0.
double CParamViewerConfig::Normalize(double value) const
{
    if (m_LogScale)
        return m_Min == 0.0 ? 0.0 : std::log(value / m_Min) * m_LogFactor;
    const Objects::IParamPositionMapper* mapper = m_pParamInfo->GetPositionMapper();
    if (m_UseParameterCurve && mapper)
        return mapper->ValueToPosition(value);
    return (value - m_Min) * m_LinearFactor;
}

// Chooses the scale by the same tests in the same order as Normalize, so a change to one needs the
// matching change in the other. In log scale from 20 to 2000, 0.5 gives 20 * 100^0.5 = 200.
double CParamViewerConfig::Denormalize(double normalized) const
{
    if (m_LogScale)
        return m_Min * std::pow(m_Ratio, normalized);
    const Objects::IParamPositionMapper* mapper = m_pParamInfo->GetPositionMapper();
    if (m_UseParameterCurve && mapper)
        return mapper->PositionToValue(normalized);
    return m_Min + normalized * (m_Max - m_Min);
}

// Snapping comes before the zoom, so steps stay fixed to the range while the view moves. On a
// linear real range of 0 to 10 with 5 positions, zoom 2, offset 0.5 and the positions zoom off, 7
// normalises to 0.7, snaps to step 3 (0.75) and is shown at 0.75 * 2 - 0.5 = 1.
double CParamViewerConfig::ValueToPosition(double value, bool clip) const
{
    double position = m_pInverse->GetValue(Normalize(value));
    if (m_Reverse)
        position = 1.0 - position;
    if (m_PositionsCount != -1)
    {
        const int count = GetZoomedPositionsCount();
        if (count >= 2)
            position = TruncateStep(position * (count - 1) + 0.5) / (count - 1);
        else
            position = 0.0;
    }
    position = position * m_Zoom - m_ZoomShift;
    return clip ? ClipPosition(position) : position;
}

// Snaps before reversal and mapping, on the same grid that ValueToPosition uses. With the settings
// of the example there, position 1 gives (1 + 0.5) / 2 = 0.75, which is step 3 and the value 7.5.
// A count of -1 skips the snapping.
double CParamViewerConfig::PositionToValue(double position) const
{
    double normalized = (position + m_ZoomShift) * m_ReciprocalZoom;
    const int count = GetZoomedPositionsCount();
    if (count >= 2)
        normalized = TruncateStep(normalized * (count - 1) + 0.5) / (count - 1);
    else if (count == 1)
        normalized = 0.0;
    const double value = Denormalize(m_pMapping->GetValue(m_Reverse ? 1.0 - normalized : normalized));
    switch (m_pParamInfo->GetType())
    {
    case Objects::ParamTypeReal:
        return value;
    case Objects::ParamTypeBoolean:
    case Objects::ParamTypeTrigger:
        // Exactly halfway goes to the minimum: over 0 to 1, 0.5 gives 0 and 0.51 gives 1.
        return value > m_Min + (m_Max - m_Min) / 2.0 ? m_Max : m_Min;
    default:
        // Integers and unknown types: halves away from zero.
        return Math::FunctionsLibrary::Round(value);
    }
}

Core::IEventProvider& CParamViewerConfig::GetConfigChangedEvent()
{
    return m_ConfigChangedEvent;
}

Core::IEventProvider& CParamViewerConfig::GetZoomChangedEvent()
{
    return m_ZoomChangedEvent;
}

Core::IEventProvider& CParamViewerConfig::GetOffsetChangedEvent()
{
    return m_OffsetChangedEvent;
}

Core::IEventProvider& CParamViewerConfig::GetParamInfoChangedEvent()
{
    return m_ParamInfoChangedEvent;
}

void CParamViewerConfig::ApplyPositionsCount(int count)
{
    if (m_pParamInfo->GetType() != Objects::ParamTypeReal)
    {
        // For an integer range of 0 to 10 the limit is 11: a request for 20 or -1 becomes 11, and
        // 5 stays. A type whose default is -1 ends up continuous whatever the request.
        const int limit = GetDefaultPositionsCount(*m_pParamInfo);
        if (count < 0 || count > limit)
            count = limit;
    }
    if (count == m_PositionsCount)
        return;
    if (count == 0)
        m_PositionsCount = 1;
    else if (count < -1)
        m_PositionsCount = -1;
    else
        m_PositionsCount = count;
}

void CParamViewerConfig::SetParamInfo(const Objects::IConstParamInfo& paramInfo)
{
    // Must precede the reassignment: the listener has to leave the descriptor it was added to, and
    // the destructor knows just the current one.
    m_pParamInfo->GetEventProvider().RemoveListener(&m_ParamInfoListener);
    m_pParamInfo = &paramInfo;
    m_pParamInfo->GetEventProvider().AddListener(m_ParamInfoListener);
    OnParamInfoChanged();
    m_ParamInfoChangedEvent.Notify();
}

int CParamViewerConfig::GetDefaultPositionsCount(const Objects::IConstParamInfo& paramInfo)
{
    switch (paramInfo.GetType())
    {
    case Objects::ParamTypeInteger:
        // A range too wide for an int saturates; one that is not a number is continuous.
        return SaturatingTruncate(paramInfo.GetMax() - paramInfo.GetMin() + 1.0, -1);
    case Objects::ParamTypeBoolean:
    case Objects::ParamTypeTrigger:
        return 2;
    default:
        return -1;
    }
}

bool CParamViewerConfig::IsRangeBehindDescriptor() const
{
    // NaN bounds compare as equal to NaN bounds.
    auto same = [](double a, double b) { return a == b || (a != a && b != b); };
    return !same(m_Min, m_pParamInfo->GetMin()) || !same(m_Max, m_pParamInfo->GetMax());
}

void CParamViewerConfig::OnParamInfoChanged()
{
    const int defaultCount = GetDefaultPositionsCount(*m_pParamInfo);
    // A count set on a real descriptor survives a change of its range, and a stepped count
    // survives a move from an integer descriptor to a real one: 11 stays 11.
    if (m_PositionsCount != -1 && defaultCount == -1)
        ApplyPositionsCount(m_PositionsCount);
    else
        ApplyPositionsCount(defaultCount);

    m_Min = m_pParamInfo->GetMin();
    m_Max = m_pParamInfo->GetMax();
    // An empty range gives a factor of 0, so the linear scale places its values at 0 rather than
    // dividing by zero.
    m_LinearFactor = m_Max != m_Min ? 1.0 / (m_Max - m_Min) : 0.0;
    m_LogFactor = 0.0;
    if (m_Min != 0.0)
    {
        m_Ratio = m_Max / m_Min;
        // A ratio of 1 would divide by log(1) = 0, so the factor keeps the 0 set above.
        if (m_Ratio != 1.0)
            m_LogFactor = 1.0 / std::log(m_Ratio);
    }
    // Sent last, because listeners run inside this call and may convert at once with the new
    // range.
    m_ConfigChangedEvent.Notify();
}

} // namespace Controls
} // namespace DataModel
} // namespace Zolva
