/*
 * Ties the colour scale's drawer to its widget once both members exist, and unties it while they
 * are still alive.
 */
#include "Zolva/Widgets/CGUIColorScaleViewer.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUIColorScaleViewer::CGUIColorScaleViewer(const Objects::IConstParamInfo& paramInfo)
    : m_Config(paramInfo), m_Graphics(m_Config)
{
    ConnectGraphics();
    SetMouseSensitive(false);
}

CGUIColorScaleViewer::~CGUIColorScaleViewer()
{
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
