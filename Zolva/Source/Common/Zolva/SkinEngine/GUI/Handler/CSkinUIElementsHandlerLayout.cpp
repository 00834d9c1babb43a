// The layout elements (COLUMN, ROW, CELL, LAYER_STACK, TABLE, TABLE_ROW) and the placement of every element's cell
// in its parent.

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Graphics/Fonts/CSharedFont.h"
#include "Zolva/Graphics/Layout/CGroupLayoutCell.h"
#include "Zolva/Graphics/Layout/CLayoutOptions.h"
#include "Zolva/Graphics/Layout/CTableLayoutCell.h"
#include "Zolva/SkinEngine/GUI/Handler/LayoutAttributeValues.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"

#include <cstdlib>
#include <cstring>

namespace Zolva {
namespace AppEngine {

bool CSkinUIElementsHandler::EndWidgetElement()
{
    PopWidgetPair();
    PopElementScope();
    return true;
}

} // namespace AppEngine
} // namespace Zolva
