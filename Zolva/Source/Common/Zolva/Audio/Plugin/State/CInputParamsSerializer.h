#pragma once

#include "Zolva/Audio/Plugin/Internals/CAudioPluginInternalsBase.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// The "inputParams" content of the instance state: "count", then "p<i>" = the value of host input parameter i.
// Reading goes by the parameters the instance has now: a parameter whose key is missing returns to its default in
// a complete read and is kept in an incremental one; each restored value is held to its descriptor
// (HoldParamValue: a value that is not a number keeps the parameter's) and is one capture gesture. Made on the
// stack of the state writer or reader; owns nothing.
class CAudioPluginInternalsBase::CInputParamsSerializer : public virtual Serialization::ISerializable
{
public:
    explicit CInputParamsSerializer(CaptureParams* params) : m_pParams(params) {}

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // False when "count" is missing from a complete stream (the caller then resets every parameter).
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
    CaptureParams* m_pParams;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
