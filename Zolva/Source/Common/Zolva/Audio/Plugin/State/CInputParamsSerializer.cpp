/*
 * Saves and restores the host input parameters under keys built from their index, so a stored
 * value finds its parameter by position alone. Reading hands ReadListElements a callback that
 * restores one parameter per call.
 */
#include "Zolva/Audio/Plugin/State/CInputParamsSerializer.h"

#include "Zolva/Audio/Plugin/State/StateKeys.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/DataModel/Objects/Descriptors/HoldParamValue.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

bool CAudioPluginInternalsBase::CInputParamsSerializer::Serialize(Serialization::IWriteDataStream& stream) const
{
    const int count = m_pParams ? m_pParams->GetCount() : 0;
    // An empty list writes nothing, not even the count, and still succeeds.
    if (count < 1)
        return true;
    bool result = stream.WriteInt("count", count);
    Core::CCharString key;
    // The write stands left of &&, so a failed element does not stop the later ones from being
    // written.
    for (int i = 0; i < count; ++i)
        result = stream.WriteDouble(MakeIndexKey(key, "p", i), m_pParams->GetItem(i).GetValue()) && result;
    return result;
}

bool CAudioPluginInternalsBase::CInputParamsSerializer::DeSerialize(const Serialization::IReadDataStream& stream)
{
    const int count = m_pParams ? m_pParams->GetCount() : 0;
    return ReadListElements(stream, count, "p", [&](int i, const char* key, bool incremental) {
        double value = 0.0;
        const bool found = stream.ReadDouble(key, value);
        if (!found && incremental)
            return;
        DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>& param = m_pParams->GetItem(i);
        const DataModel::Objects::IConstParamInfo& info = param.GetInfo();
        param.BeginCapture();
        // GetValue is evaluated before SetValue runs, so the fallback is the value from before
        // this element's restore. A default goes through the same hold as a stored value.
        param.SetValue(DataModel::Objects::HoldParamValue(found ? value : info.GetDefaultValue(), info,
                                                          param.GetValue()));
        param.EndCapture();
    });
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
