#pragma once

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/DataModel/Controls/IParamViewerConfig.h"

namespace Zolva {
namespace DataModel {
namespace Controls {

// The viewer configuration of one axis: follows one parameter descriptor (not owned, never null) and keeps its
// range, factors and default positions count in step with it through the descriptor's change event. Starts
// linear over the descriptor's range, with the parameter curve in use, response curve 6 (linear), no reversal,
// zoom 1, offset 0, the positions zoom off (base 1, no maximum) and the descriptor's default positions count.
//
// Default positions count by value type: real -1 (continuous); integer (int)(maximum - minimum + 1); boolean and
// trigger 2; any other type -1. A non-real descriptor limits the count to its default, and every change
// notification of such a descriptor resets the count to its default.
//
// Zoom and offset are finite: non-finite requests are ignored. Step and type rounding never casts a value that
// an int cannot hold; a clipped position is always within 0..1 (a position that is not a number clips to 0).
//
// Not synchronised: used on the thread that notifies the descriptor; listeners run synchronously inside the
// operation that notifies. Conversions allocate nothing. Not copyable. The descriptor must outlive the
// configuration or be replaced with SetParamInfo before it dies.
class CParamViewerConfig : public virtual IParamViewerConfig
{
public:
    explicit CParamViewerConfig(const Objects::IConstParamInfo& paramInfo);
    // Stops following the descriptor; listeners still registered on the events are forgotten, not deleted.
    ~CParamViewerConfig() override;

    CParamViewerConfig(const CParamViewerConfig&) = delete;
    CParamViewerConfig& operator=(const CParamViewerConfig&) = delete;

    void SetReverse(bool reverse) override;
    bool IsReverse() const override;
    Core::IEventProvider& GetReverseChangedEvent() override;

    const Objects::IConstParamInfo* GetParamInfo() const override;
    void SetResponseCurve(int kind) override;
    // A null function is taken as Identity.
    void SetMappingFunctions(const Math::IFunction* mapping, const Math::IFunction* inverse) override;
    void SetLogScale(bool logScale) override;
    void SetUseParameterCurve(bool use) override;
    // A request equal to the current zoom does nothing; any other is raised to at least 1, stored and notified
    // (zoom changed, then configuration changed), so a request below 1 at zoom 1 still notifies.
    void SetZoom(double zoom) override;
    double GetZoom() const override;
    void SetOffset(double offset) override;
    double GetOffset() const override;
    void EnablePositionsZoom(bool enable) override;
    bool IsPositionsZoomEnabled() const override;
    void SetPositionsZoomBaseFactor(int base) override;
    void SetMaxPositionsZoom(int maximum) override;
    // ApplyPositionsCount, then configuration changed when the stored count changed.
    void SetPositionsCount(int count) override;
    int GetPositionsCount() const override;
    // (count - 1) * factor + 1, at most the largest int.
    int GetZoomedPositionsCount() const override;
    double GetVisiblePositionsCount() const override;
    void ResetPositionsCount() override;
    double GetDefaultPosition(bool clip) const override;
    double GetStartPosition(bool clip) const override;
    double GetEndPosition(bool clip) const override;
    double ValueToPosition(double value, bool clip) const override;
    double PositionToValue(double position) const override;
    Core::IEventProvider& GetConfigChangedEvent() override;
    Core::IEventProvider& GetZoomChangedEvent() override;
    Core::IEventProvider& GetOffsetChangedEvent() override;
    Core::IEventProvider& GetParamInfoChangedEvent() override;

    // Limits the count to what the descriptor allows and stores it (0 becomes 1, below -1 becomes -1), without
    // notifying.
    virtual void ApplyPositionsCount(int count);

    // Follows another descriptor: moves the listener, re-reads the descriptor (configuration changed), then
    // notifies descriptor replaced.
    void SetParamInfo(const Objects::IConstParamInfo& paramInfo);

    bool IsLogScale() const { return m_LogScale; }
    bool IsUsingParameterCurve() const { return m_UseParameterCurve; }
    int GetPositionsZoomBaseFactor() const { return static_cast<int>(m_PositionsZoomBase); }
    int GetMaxPositionsZoom() const { return static_cast<int>(m_MaxPositionsZoom); }
    const Math::IFunction* GetMappingFunction() const { return m_pMapping; }
    const Math::IFunction* GetInverseMappingFunction() const { return m_pInverse; }
    // The multiplier of the steps while zoomed: 1 unless the positions zoom is on (see the class comment).
    double GetPositionsZoomFactor() const;

    // The default positions count of a descriptor, as described above.
    static int GetDefaultPositionsCount(const Objects::IConstParamInfo& paramInfo);

protected:
    // True while the followed descriptor's range differs from the copy this configuration computes positions
    // with: the descriptor is in the middle of notifying a change that has not reached this configuration yet.
    bool IsRangeBehindDescriptor() const;

private:
    // Run by the followed descriptor's change event.
    void OnParamInfoChanged();
    // The normalised value (0 at the minimum, 1 at the maximum) of a value by the current scale.
    double Normalize(double value) const;
    // The value at a normalised value by the current scale.
    double Denormalize(double normalized) const;

    int m_PositionsCount;
    bool m_Reverse;
    bool m_LogScale;
    const Objects::IConstParamInfo* m_pParamInfo;
    Core::CEventProvider m_ReverseChangedEvent;
    Core::CEventProvider m_ZoomChangedEvent;
    Core::CEventProvider m_OffsetChangedEvent;
    Core::CEventProvider m_ConfigChangedEvent;
    Core::CEventProvider m_ParamInfoChangedEvent;
    const Math::IFunction* m_pMapping;
    const Math::IFunction* m_pInverse;
    double m_Zoom;
    double m_Offset;
    double m_PositionsZoomBase;
    double m_MaxPositionsZoom;
    double m_Min;
    double m_Max;
    double m_LinearFactor;
    double m_LogFactor;
    double m_Ratio;
    double m_ZoomShift;
    double m_ReciprocalZoom;
    Core::TCommand<CParamViewerConfig> m_ParamInfoListener;
    bool m_PositionsZoomEnabled;
    bool m_UseParameterCurve;
};

} // namespace Controls
} // namespace DataModel
} // namespace Zolva
