#pragma once

#include "Zolva/Core/Core/Events/TIConnect.h"
#include "Zolva/DataModel/Controls/CParamViewerConfig.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The binding face of a widget axis that follows a parameter descriptor (grids, rulers): Connect makes the axis
// configuration follow the descriptor (which notifies its configuration change). Connecting the placeholder
// descriptor again unbinds it. The configuration is not owned; GUI thread only.
class CAxisConnection : public Core::TIConnect<const Objects::IConstParamInfo>
{
public:
    explicit CAxisConnection(Controls::CParamViewerConfig& config) : m_Config(config) {}

    void Connect(const Objects::IConstParamInfo& paramInfo) override { m_Config.SetParamInfo(paramInfo); }

private:
    Controls::CParamViewerConfig& m_Config;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
