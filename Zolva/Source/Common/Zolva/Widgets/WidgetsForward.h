#pragma once

// The classes that the widgets' headers name by pointer or reference only, declared once here instead of in a
// block of their own at the top of each header. Declarations only: nothing is defined or included.

namespace Zolva {
namespace Core {
class IMessageLog;
} // namespace Core

namespace System {
class ITimerProvider;
} // namespace System

namespace Graphics {
class IFont;
class ISharedBitmap;
class ISharedImage;
} // namespace Graphics

namespace GUI {
class CMenuBase;
class CWindow;
class IKeyEvent;
class ILightWidget;
class ISystemObject;
namespace Widgets {
class CTextEditBoxBase;
} // namespace Widgets
} // namespace GUI

namespace DataModel {
namespace Controls {
class CActionControl;
class CParamControl;
class IParamControl;
class IParamViewer;
} // namespace Controls

namespace GUIWidgets {
class CGUISysParamFineEditDialog;
class CPushableWidgetState;
} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
