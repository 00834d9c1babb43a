#pragma once

// The framework types that the elements handler, its creators and its shared steps name in their declarations.

#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureString.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureCurve.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureString.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureSurface.h"
#include "Zolva/Graphics/Layout/ELayoutType.h"

namespace Zolva {
namespace Containers {
class IConstNamedAttributes;
}
namespace Core {
class IMessageLog;
}
namespace Core {
class C2DSize;
class CRGBColor;
template <class I>
class TIConnect;
} // namespace Core
namespace Graphics {
class CFont;
class CSharedFont;
class CMultiImageDrawer;
class CTextDrawer;
class IFontDescription;
class ISharedBitmap;
class ISharedImage;
} // namespace Graphics
namespace DataModel {
namespace Objects {
class IConstAction;
} // namespace Objects
namespace Controls {
class CParamControl;
class CParamViewerConfig;
class ICurveViewer;
class ISurfaceViewer;
class IParamViewer;
class IParamViewerConfig;
} // namespace Controls
} // namespace DataModel
namespace GUI {
class CBaseWidgetLayoutCell;
class CLightWidgetLayoutCell;
class CWidget;
class CWidgetLayoutCell;
class IChildCreate;
class ILightWidget;
class IMenu;
class IWidget;
class IWidgetBase;
class CCursor;
class CResourcesManager;
namespace Widgets {
class CTextEditBoxBase;
class CTooltipBase;
} // namespace Widgets
namespace OpenGL {
class I3DObject;
}
} // namespace GUI
namespace Layout {
class CGroupLayoutCell;
class IGroupLayoutCell;
class ILayoutCell;
class ILayoutOptions;
class ITableLayoutRow;
class CTableLayoutCell;
} // namespace Layout
} // namespace Zolva

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {
class CPushableWidgetState;
} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva

namespace Zolva {
namespace AppEngine {
class CSkinElementProperties;
class CSkinModelFactory;
class CSkinParser;
class ISkinUI;
} // namespace AppEngine
} // namespace Zolva
