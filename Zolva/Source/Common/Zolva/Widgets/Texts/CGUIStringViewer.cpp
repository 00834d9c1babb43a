/*
 * Connects a read-only string viewer to a text drawer and offers that drawer as the widget's
 * graphics.
 */
#include "Zolva/Widgets/Texts/CGUIStringViewer.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUIStringViewer::CGUIStringViewer(Objects::IConstCaptureString& placeholder, bool transparent)
    : m_StringViewer(placeholder), m_TextDrawer(m_StringViewer)
{
    m_TextDrawer.SetTransparent(transparent);
    ConnectGraphics();
}

CGUIStringViewer::~CGUIStringViewer()
{
    // Disconnects the drawer while it is still alive.
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
