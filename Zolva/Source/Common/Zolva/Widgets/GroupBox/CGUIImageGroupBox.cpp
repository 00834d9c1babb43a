/*
 * Joins a frame drawer to its widget for the widget's whole life and turns mouse input off.
 */
#include "Zolva/Widgets/GroupBox/CGUIImageGroupBox.h"

namespace Zolva
{
namespace DataModel
{
namespace GUIWidgets
{

CGUIImageGroupBox::CGUIImageGroupBox()
{
    ConnectGraphics();
    SetMouseSensitive(false);
}

CGUIImageGroupBox::~CGUIImageGroupBox()
{
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
