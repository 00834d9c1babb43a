/*
 * Maps a parameter's plain value to a control position from 0 to 1 and back by asking the
 * plug-in's edit controller, so the plug-in's own curve decides the spacing. The position is
 * simply the normalised value, and without a controller both directions return 0.
 */
#include "Zolva/Audio/PluginHost/VST3Host/Parameters/CVST3HostParamAdapter.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

double CVST3HostParamAdapter::CVST3PositionMapper::ValueToPosition(double value) const
{
    ::VST3::IEditController* controller = m_Parameter.GetController();
    return controller ? controller->plainParamToNormalized(m_Parameter.GetParameterInfo().id, value) : 0.0;
}

double CVST3HostParamAdapter::CVST3PositionMapper::PositionToValue(double position) const
{
    ::VST3::IEditController* controller = m_Parameter.GetController();
    return controller ? controller->normalizedParamToPlain(m_Parameter.GetParameterInfo().id, position) : 0.0;
}

DataModel::Objects::IParamPositionMapper* CVST3HostParamAdapter::CVST3PositionMapper::Clone() const
{
    return new CVST3PositionMapper(m_Parameter);
}

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
