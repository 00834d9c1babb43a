#pragma once

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Ownership/TOwnership.h"
#include "Zolva/DataModel/IReverse.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/DataModel/TMultipleCaptureObjectLink.h"
#include "Zolva/Graphics/Functions/MuxFunctions.h"
#include "Zolva/Math/Functions/IFunction.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The parameter multi-link: combines the sources' values with a mux function (MuxMax until told otherwise), passes
// the result through a response function (linear to begin with), and writes it into the targets; the source whose
// change is propagated is never written (see TMultipleCaptureObjectLink).
//
// Normalised mode: the sources' values are brought onto 0..1 with each source's own range before the mux, the
// result is clamped to 0..1 and spread over each target's own range. Reverse gives 1 - y, normalised or not.
//
// Trigger bounds: with a minimum or maximum in use, a source change whose value (normalised in normalised mode) lies
// outside the bounds writes nothing; enabling, adding a target and the setters then write only the targets whose
// own value lies outside the bounds.
//
// A link without sources writes nothing. The setters update the targets directly (see each), not through the
// propagation guard.
class CMultipleCaptureParamLink : public TMultipleCaptureObjectLink<IConstCaptureParam, ICaptureParam>,
                                  public virtual IReverse
{
    typedef TMultipleCaptureObjectLink<IConstCaptureParam, ICaptureParam> Base;

public:
    CMultipleCaptureParamLink();
    // Disables the link and removes its sources; deletes an owned response function.
    ~CMultipleCaptureParamLink() override;

    // Updates when the flag changes (if enabled and not trigger on modify), then notifies the reverse-changed event.
    void SetReverse(bool reverse) override;
    bool IsReverse() const override;
    Core::IEventProvider& GetReverseChangedEvent() override;

    // Updates if enabled and not trigger on modify. A null function leaves the targets unwritten.
    void SetMuxFunction(Graphics::MuxFunction function);
    // The mapping function of the response-curve kind, not owned; updates if enabled and not trigger on modify.
    void SetResponseCurve(int kind);
    // A null function is ignored. Updates unless trigger on modify, whether enabled or not.
    void SetResponseFunction(const Math::IFunction* function, bool owned);
    // Updates when the flag changes, if enabled and not trigger on modify.
    void SetNormalized(bool normalized);
    // The trigger bounds are only stored; they apply from the next update.
    void SetTriggerMin(double minimum);
    void SetTriggerMax(double maximum);
    void EnableTriggerMin(bool enable);
    void EnableTriggerMax(bool enable);

    // True for null; otherwise whether the parameter's value (normalised in normalised mode) lies within the bounds
    // in use (a NaN fails the minimum and passes the maximum).
    bool PassesTrigger(const IConstCaptureParam* param) const;
    // The mux of the sources' values through the response function, clamped in normalised mode and reversed.
    double ComputeMuxValue() const;

protected:
    void UpdateTargets(IConstCaptureParam* changed) override;

private:
    // Presents an item as the value of its source, for the iterator over the sources.
    struct CItemToValue
    {
        template <class To, class From>
        static To Convert(const From& position)
        {
            return *position->m_pSource;
        }
    };

    void UpdateIfEnabled();
    // Whether writing the combined value would change the target (clamped to its range as the target clamps it).
    bool WouldChange(ICaptureParam& target, double value) const;
    void WriteTarget(ICaptureParam& target, double value) const;

    Core::TOwnership<const Math::IFunction> m_ResponseFunction;
    bool m_Reverse;
    Graphics::MuxFunction m_pMuxFunction;
    Core::CEventProvider m_ReverseChangedEvent;
    bool m_Normalized;
    double m_TriggerMin;
    double m_TriggerMax;
    bool m_TriggerMinInUse;
    bool m_TriggerMaxInUse;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
