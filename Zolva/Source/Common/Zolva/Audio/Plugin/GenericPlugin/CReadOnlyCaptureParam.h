#pragma once

#include "Zolva/DataModel/TICaptureObject.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstParamInfo.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// A read-only view of a capture parameter for code that takes parameter lists through the writable interface (the
// host parameter lists of the instance internals): reads, the descriptor and the three events are the source's;
// SetValue, BeginCapture and EndCapture do nothing. The generic plug-in hands its output parameters to the
// internals this way, so that only the filter's output values reach them. The source is not owned and must
// outlive the view; without a source the view reads 0, an empty descriptor and events nobody fires. Thread rules
// are the source's.
class CReadOnlyCaptureParam
    : public virtual DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>
{
public:
    typedef DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo> Param;

    CReadOnlyCaptureParam();
    ~CReadOnlyCaptureParam() override;

    CReadOnlyCaptureParam(const CReadOnlyCaptureParam&) = delete;
    CReadOnlyCaptureParam& operator=(const CReadOnlyCaptureParam&) = delete;

    void SetSource(Param* source) { m_pSource = source; }
    Param* GetSource() const { return m_pSource; }

    Core::IEventProvider& GetValueChangedEvent() override;
    double GetValue() const override;
    const DataModel::Objects::IConstParamInfo& GetInfo() const override;
    const DataModel::Objects::IConstParamInfo& GetInfo() override;
    // Refused: the value stays the source's.
    void SetValue(double value) override;
    void BeginCapture() override;
    void EndCapture() override;
    Core::IEventProvider& GetBeginCaptureEvent() override;
    Core::IEventProvider& GetEndCaptureEvent() override;
    bool IsCaptured() const override;

private:
    Param* m_pSource;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
