// The image and invisible action buttons.

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Widgets/Buttons/CGUIImageActionButton.h"
#include "Zolva/Widgets/Invisible/CGUIInvisibleActionButton.h"
#include "Zolva/SkinEngine/GUI/Handler/ControlElementSupport.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"

namespace Zolva {
namespace AppEngine {

namespace {

// "execute_on_mouse_down" exactly "true".
bool IsActionButtonRunAtPress(const Containers::IConstNamedAttributes& attributes)
{
    return Containers::IsAttributeValue(attributes, "execute_on_mouse_down", "true");
}

} // namespace

// Builds a button that takes its size from its images: the state images are loaded and the drawer
// fitted first, because that size is what AttachLightWidget receives. Returns false if publishing
// the pushed state or placing the widget failed, but both steps run in either case.
bool CSkinUIElementsHandler::BeginImageActionButton(const Containers::IConstNamedAttributes& attributes)
{
    OpenStyleScope(attributes);
    DataModel::GUIWidgets::CGUIImageActionButton* button =
        new DataModel::GUIWidgets::CGUIImageActionButton(m_ModelFactory.GetModel().GetMissingAction());
    // The button is constructed on the model's missing action; this call then connects its control
    // according to the attributes.
    ConnectAction(button->GetActionControl(), attributes);
    DataModel::GUIWidgets::CPushableImageWidgetGraphics& drawer = button->GetImageGraphics();
    ApplyStateImages(drawer.GetImageDrawer(), attributes);
    drawer.FitSize();
    const bool pushedResult = ExposePushedState(button->GetPushableState(), attributes);
    button->GetUserControl().SetExecuteOnMouseDown(IsActionButtonRunAtPress(attributes));
    const bool placed = AttachLightWidget(button, attributes, true, drawer.GetSize(), false, false, true);
    // Runs whatever pushedResult and placed say, so a false return does not mean that the control
    // was left out of the skin data.
    m_pSkinData->AddControl(&button->GetActionControl());
    return pushedResult && placed;
}

// Follows the sequence of the image button, but with no picture to measure the size comes from the
// element's box.
bool CSkinUIElementsHandler::BeginInvisibleActionButton(const Containers::IConstNamedAttributes& attributes)
{
    OpenStyleScope(attributes);
    DataModel::GUIWidgets::CGUIInvisibleActionButton* button =
        new DataModel::GUIWidgets::CGUIInvisibleActionButton(m_ModelFactory.GetModel().GetMissingAction());
    ConnectAction(button->GetActionControl(), attributes);
    const ControlElements::SElementBox box = ControlElements::ReadElementBox(attributes);
    button->SetSize(box.m_Size);
    const bool pushedResult = ExposePushedState(button->GetPushableState(), attributes);
    button->GetUserControl().SetExecuteOnMouseDown(IsActionButtonRunAtPress(attributes));
    // The auto flags read with the box travel with its size; the image button passes false for
    // both, as its drawer supplies the size.
    const bool placed =
        AttachLightWidget(button, attributes, true, box.m_Size, box.m_AutoWidth, box.m_AutoHeight, true);
    m_pSkinData->AddControl(&button->GetActionControl());
    return pushedResult && placed;
}

} // namespace AppEngine
} // namespace Zolva
