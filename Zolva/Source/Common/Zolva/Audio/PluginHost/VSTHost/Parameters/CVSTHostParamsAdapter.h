#pragma once

#include <atomic>

#include "VST2/AEffect.h"
#include "Zolva/Audio/PluginHost/VSTHost/Parameters/CVSTHostParamAdapter.h"
#include "Zolva/Core/Containers/IVector.h"
#include "Zolva/Core/Core/Vectors/TNCDynamicVector.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"

namespace Zolva {
namespace Audio {
namespace VSTHost {

// The parameters of a hosted VST 2 plug-in instance as the framework's live parameters: adapter i is the
// plug-in's parameter i, for the numParams the instance announces at construction. Built once; the count never
// changes and the adapters never move. Not synchronised: built on the owner's thread before anybody else uses it.
class CVSTHostParamsAdapter
    : public CoreUtilities::TDynamicCollection<CVSTHostParamAdapter, DataModel::Objects::ICaptureParam,
                                               Containers::IVector<DataModel::Objects::ICaptureParam>,
                                               Core::TNCDynamicVector<CVSTHostParamAdapter>>
{
public:
    // A plug-in that announces a negative count or more than this lies about itself: its collection stays empty
    // and IsRefused says so.
    static const int kMaxParameterCount = 100000;

    // Over the instance (not owned) and the host callback the adapters notify through; empty for null.
    CVSTHostParamsAdapter(AEffect* effect, audioMasterCallback host);
    ~CVSTHostParamsAdapter() override;
    CVSTHostParamsAdapter(const CVSTHostParamsAdapter&) = delete;
    CVSTHostParamsAdapter& operator=(const CVSTHostParamsAdapter&) = delete;

    // Adapter i, 0 <= i < GetCount() (callers check the range).
    CVSTHostParamAdapter& GetAdapter(int index) { return m_Vector[index]; }
    // Whether the index names an adapter.
    bool IsValidIndex(int index) const { return index >= 0 && index < GetCount(); }
    // True when the instance announced a parameter count outside 0 to kMaxParameterCount.
    bool IsRefused() const { return m_Refused; }

    // The audio thread's reports (audioMasterAutomate, audioMasterBeginEdit, audioMasterEndEdit from inside a
    // block) for the adapter at a valid index, without waiting (CVSTHostParamAdapter::TryNotifyValueChanged and
    // the others); a notification left pending is remembered for RetryPendingNotifications.
    void TryNotifyValueChanged(int index);
    void TryNotifyEditBegun(int index);
    void TryNotifyEditEnded(int index);
    // At the end of every block (audio thread): makes the pending notifications whose lock is free. Costs one
    // atomic read while nothing is pending; never waits, allocates or logs.
    void RetryPendingNotifications();

private:
    void KeepPending(bool delivered);

    bool m_Refused;
    std::atomic<bool> m_AnyPending;
};

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva
