#pragma once

#include "Zolva/Core/Core/Events/IEventProvider.h"
#include "Zolva/Core/Core/Geometry/Align.h"
#include "Zolva/Core/Core/Geometry/C2DPoint.h"
#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/Core/Core/Geometry/C2DVector.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/DataModel/Controls/CParamControl.h"
#include "Zolva/DataModel/Controls/IParamViewer.h"
#include "Zolva/DataModel/Controls/IParamViewerConfig.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/TCaptureValueSubStructWrapper.h"
#include "Zolva/DataModel/TCaptureValueWrapper.h"
#include "Zolva/DataModel/TConstCaptureValueSubStructWrapper.h"
#include "Zolva/DataModel/TConstCaptureValueWrapper.h"
#include "Zolva/Graphics/Layout/CGroupLayoutCell.h"
#include "Zolva/Graphics/Layout/ELayoutType.h"
#include "Zolva/Graphics/Layout/IGroupLayoutCell.h"
#include "Zolva/Graphics/Layout/ILayoutCell.h"
#include "Zolva/Graphics/Layout/ILayoutOptions.h"
#include "Zolva/GUI/Core/IObject.h"
#include "Zolva/GUI/Core/Widgets/IWidgetBase.h"
#include "Zolva/GUI/Layout/CBaseWidgetLayoutCell.h"

namespace Zolva {
namespace Containers {
class IConstNamedAttributes;
}
namespace DataModel {
namespace Objects {
class IParamValueToText;
}
} // namespace DataModel
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

// The parameters by which the elements handler publishes properties of the widgets, layout cells, layout options,
// viewer configurations and controls that skin elements create. Each reads its property through a getter of the
// object and writes it through a setter; those given the object's change event pass it on, the others notify
// their own event after every write. The skin model owns them and disconnects them before the objects go.

template <class S, class G, class EventProvider = Core::IEventProvider>
using TElementConstProperty = DataModel::TConstCaptureValueWrapper<S, DataModel::Objects::IConstParamInfo,
                                                                   DataModel::Objects::CParamInfo, G, EventProvider>;
template <class S, class G, class SetType = typename DataModel::TValueWrapperConversion<G>::DefaultSetType>
using TElementProperty = DataModel::TCaptureValueWrapper<S, DataModel::Objects::IConstParamInfo,
                                                         DataModel::Objects::CParamInfo, G, SetType,
                                                         Core::IEventProvider>;

// Mouse-over (read-only), focus and opacity of a widget.
typedef TElementConstProperty<GUI::IWidgetBase, bool> CWidgetMouseOverProperty;
typedef TElementProperty<GUI::IObject, bool> CWidgetFocusProperty;
typedef TElementProperty<GUI::IObject, float> CWidgetOpacityProperty;

// The widget-visible flag of a widget's layout cell.
typedef TElementProperty<GUI::CBaseWidgetLayoutCell, bool> CWidgetCellVisibleProperty;

// Layout type, spacing and reflow of a group.
typedef TElementProperty<Layout::CGroupLayoutCell, Layout::ELayoutType> CGroupLayoutTypeProperty;
typedef TElementProperty<Layout::CGroupLayoutCell, int> CGroupSpacingProperty;
typedef TElementProperty<Layout::CGroupLayoutCell, bool> CGroupReflowProperty;

// Alignment and flex of the options a parent holds for a child.
typedef TElementProperty<Layout::ILayoutOptions, Core::Align::EHAlign> COptionsHAlignProperty;
typedef TElementProperty<Layout::ILayoutOptions, Core::Align::EVAlign> COptionsVAlignProperty;
typedef TElementProperty<Layout::ILayoutOptions, float> COptionsFlexProperty;

// Margins, internal alignment and visibility of a cell.
typedef TElementProperty<Layout::IGroupLayoutCell, int> CCellMarginProperty;
typedef TElementProperty<Layout::IGroupLayoutCell, Core::Align::EHAlign> CCellHAlignProperty;
typedef TElementProperty<Layout::IGroupLayoutCell, Core::Align::EVAlign> CCellVAlignProperty;
typedef TElementProperty<Layout::ILayoutCell, bool> CCellDisplayProperty;

// One coordinate of a cell's size or size limits, position (read-only) and offset.
typedef DataModel::TCaptureValueSubStructWrapper<Layout::ILayoutCell, DataModel::Objects::IConstParamInfo,
                                                 DataModel::Objects::CParamInfo, Core::C2DSize, int, int,
                                                 Core::IEventProvider>
    CCellSizeProperty;
typedef DataModel::TConstCaptureValueSubStructWrapper<Layout::ILayoutCell, DataModel::Objects::IConstParamInfo,
                                                      DataModel::Objects::CParamInfo, Core::C2DPoint, int,
                                                      Core::IEventProvider>
    CCellPositionProperty;
typedef DataModel::TCaptureValueSubStructWrapper<Layout::ILayoutCell, DataModel::Objects::IConstParamInfo,
                                                 DataModel::Objects::CParamInfo, Core::C2DVector, int, int,
                                                 Core::IEventProvider>
    CCellOffsetProperty;

// Positions count, zoom and offset of a viewer configuration; a viewer's display position (read-only); a
// control's normalized value.
typedef TElementProperty<DataModel::Controls::IParamViewerConfig, int> CViewerCountProperty;
typedef TElementProperty<DataModel::Controls::IParamViewerConfig, double> CViewerWindowProperty;
typedef TElementConstProperty<DataModel::Controls::IParamViewer, double> CViewerValueProperty;
typedef TElementProperty<DataModel::Controls::CParamControl, double> CControlValueProperty;

// The id of an element's property: the element's id, ".", the prefix (null: none) and the suffix.
Core::CCharString ElementPropertyId(const char* id, const char* prefix, const char* suffix);
// An attribute name with a prefix (null: none).
Core::CCharString PrefixedElementAttribute(const char* prefix, const char* name);
// The element's "id" when present and not empty, else null.
const char* GetElementPropertyOwner(const Containers::IConstNamedAttributes& attributes);
// Fills a property's descriptor (a fresh real descriptor with range and default 0) in this order: name, minimum,
// maximum, value texts (owned; null keeps the descriptor's own "%.2f" texts), default and type.
void SetElementPropertyDescriptor(DataModel::Objects::CParamInfo& info, const char* name, double min, double max,
                                  DataModel::Objects::IParamValueToText* texts, double defaultValue, int type);
// The texts of an enumeration from 0 ("left;center;right"), and of whole numbers ("%.0f", "{value}"); new, for
// SetElementPropertyDescriptor.
DataModel::Objects::IParamValueToText* NewElementEnumTexts(const char* texts);
DataModel::Objects::IParamValueToText* NewElementIntegerTexts();

} // namespace AppEngine
} // namespace Zolva
