// The root element SKIN: the window's texts, refresh priority, right-click action, background, root widget and
// root cell, opacity and window properties.

#include "Zolva/SkinEngine/GUI/CSkinUIFactory.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinWidgetAttach.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Geometry/CRGBColor.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/DataModel/Objects/ValueTexts/CParamValueToText.h"
#include "Zolva/Graphics/Drawers/CColorDrawer.h"
#include "Zolva/Graphics/Drawers/CImageGraphics.h"
#include "Zolva/Graphics/Images/ISharedImage.h"
#include "Zolva/Graphics/Layout/IGroupLayoutCell.h"
#include "Zolva/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Zolva/GUI/Widgets/CWidget.h"
#include "Zolva/SkinEngine/Factory/SkinConnectionCommands.h"
#include "Zolva/SkinEngine/GUI/Handler/ElementPropertyParams.h"
#include "Zolva/SkinEngine/GUI/ISkinWindow.h"
#include "Zolva/SkinEngine/GUI/SkinWindowProperties.h"
#include "Zolva/SkinEngine/GUI/SkinWindowSize.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"
#include "Zolva/SkinEngine/Objects/ISkinModelExposure.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace Zolva {
namespace AppEngine {

namespace {

// Turns an absent attribute into an empty text, so ApplyWindowTexts hands the window's setters a
// string in either case and a text left by an earlier skin is overwritten.
const char* SkinTextAttribute(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    const char* value = attributes.GetValue(name);
    return value ? value : "";
}

} // namespace

// Opens the SKIN element. The model element comes first, then the style scope, the window's
// attributes, the root and the window properties. A failing step only lowers the result: the later
// steps still run, so one pass can report several faults, and the caller learns of the failure
// from the returned value.
bool CSkinUIFactory::OnSkinBegin(const Containers::IConstNamedAttributes& attributes)
{
    bool result = m_ElementsHandler.GetModelFactory().OnModelElement(attributes);
    if (ISkinUI* parent = m_ElementsHandler.GetParentSkinData())
        m_ElementsHandler.GetSkinData().SetRefreshPriority(parent->GetRefreshPriority());
    // The root's font and colour are the defaults of every element of the skin.
    m_ElementsHandler.OpenStyleScope(attributes);
    ApplyWindowTexts(attributes);
    ApplyRefreshPriority(attributes);
    ApplyRightClickAction(attributes);

    Core::C2DSize rootSize;
    bool sizeFromContent = true;
    Graphics::I2DGraphics* background = CreateBackground(attributes, rootSize, sizeFromContent);
    const int width = Containers::GetIntAttribute(attributes, "width", -1);
    const int height = Containers::GetIntAttribute(attributes, "height", -1);
    // The value -1 marks a dimension as not given, and an explicit "-1" reads the same way. With
    // width="300", no height and a window of 640 x 480, the root size becomes 300 x 480. Either
    // attribute replaces the size that CreateBackground took from the image.
    if (width != -1 || height != -1)
    {
        // A missing dimension comes from the window, not from the background image.
        const Core::C2DSize windowSize = m_pWindow->GetSize();
        rootSize =
            Core::C2DSize(width != -1 ? width : windowSize.GetWidth(), height != -1 ? height : windowSize.GetHeight());
        // A size no window may have is refused; the root then takes its size from its content.
        Core::CCharString refusal = CheckSkinWindowSize(rootSize.GetWidth(), rootSize.GetHeight());
        // Catches a negative size that the check above let through: "-5" differs from the marker
        // -1, so it counts as given and arrives here as a real width.
        if (refusal.IsEmpty() && (rootSize.GetWidth() < 0 || rootSize.GetHeight() < 0))
            refusal = "a negative width or height";
        if (!refusal.IsEmpty())
        {
            Core::CCharString message("SKIN: the skin is refused: 'width' and 'height' ask for ");
            message.Append(refusal);
            LogMessage(Core::IMessageLog::kError, message.GetString());
            rootSize = Core::C2DSize();
            result = false;
        }
    }
    // A dimension follows the content only if neither an attribute nor the background fixed it.
    // With width="300" and no image, the width is fixed and the height is automatic. With a plain
    // image and no attributes, both are fixed to the image.
    const bool autoWidth = width == -1 && sizeFromContent;
    const bool autoHeight = height == -1 && sizeFromContent;
    // Windowless is the default: an absent "light_mode" or a value other than "false" selects it.
    const bool windowless = !Containers::IsAttributeValue(attributes, "light_mode", "false");
    // The call stands left of the && so that the root is built even when an earlier step has
    // already failed. The same order is used for PublishWindowProperties below.
    result = CreateRoot(attributes, background, rootSize, autoWidth, autoHeight, windowless) && result;

    const double initialOpacity = ApplyInitialOpacity(attributes);
    result = PublishWindowProperties(initialOpacity) && result;
    return result;
}

// Closes what OnSkinBegin opened, innermost first. A windowless root takes one more widget pair
// and one more element scope off the stacks than a system-widget root, so m_WindowlessRoot must
// still hold what CreateRoot set for this SKIN.
bool CSkinUIFactory::OnSkinEnd()
{
    m_ElementsHandler.PopWidgetPair();
    if (m_WindowlessRoot)
    {
        m_ElementsHandler.PopWidgetPair();
        m_ElementsHandler.PopElementScope();
    }
    m_ElementsHandler.PopElementScope();
    return m_ElementsHandler.Finish(false);
}

// The two flags have opposite defaults: information is shown only on "true", while warnings are
// shown unless the value is "false". The format version comes from the loader's own constant and
// not from an attribute.
void CSkinUIFactory::ApplyWindowTexts(const Containers::IConstNamedAttributes& attributes)
{
    m_pWindow->SetShowInfo(Containers::IsAttributeValue(attributes, "show_info", "true"));
    m_pWindow->SetShowWarnings(!Containers::IsAttributeValue(attributes, "show_warnings", "false"));
    m_pWindow->SetName(SkinTextAttribute(attributes, "name"));
    m_pWindow->SetAuthor(SkinTextAttribute(attributes, "author"));
    m_pWindow->SetComment(SkinTextAttribute(attributes, "comment"));
    m_pWindow->SetFormatVersion(GetSkinFormatVersion());
    m_pWindow->SetLanguageVersion(SkinTextAttribute(attributes, "language_version"));
}

// Without the attribute the window keeps the priority it has. "normal" gives 1 and "high" gives 2;
// other text gives 0, including an empty value and "High", because the comparison is
// case-sensitive.
void CSkinUIFactory::ApplyRefreshPriority(const Containers::IConstNamedAttributes& attributes)
{
    const char* priority = attributes.GetValue("refresh_priority");
    if (!priority)
        return;
    if (std::strcmp(priority, "normal") == 0)
        m_pWindow->SetRefreshPriority(1);
    else if (std::strcmp(priority, "high") == 0)
        m_pWindow->SetRefreshPriority(2);
    else
        m_pWindow->SetRefreshPriority(0);
}

// Distinguishes three cases: an absent attribute clears the window's action, an empty one sets the
// model's missing action, and a name is left to a link command that receives the objects
// dictionary. The last two also register a disconnect command carrying a null action, so that the
// window need not keep pointing at an action of a skin that has been disconnected.
void CSkinUIFactory::ApplyRightClickAction(const Containers::IConstNamedAttributes& attributes)
{
    const char* action = attributes.GetValue("right_click_action");
    if (!action)
    {
        m_pWindow->SetRightClickAction(nullptr);
        return;
    }
    CSkinModelFactory& modelFactory = m_ElementsHandler.GetModelFactory();
    ISkinUI& skin = m_ElementsHandler.GetSkinData();
    if (*action)
        modelFactory.AddLinkCommand(new TConnectRightClickActionCommand<ISkinWindow>(
            modelFactory.GetObjectsDictionary(), m_pWindow, &ISkinWindow::SetRightClickAction, action));
    else
        m_pWindow->SetRightClickAction(&skin.GetSkinModel().GetMissingAction());
    skin.AddDisconnectCommand(
        new TDisconnectRightClickActionCommand<ISkinWindow>(m_pWindow, &ISkinWindow::SetRightClickAction, nullptr));
}

// Returns a new drawer that the caller must pass on or delete. The image decides the size: a plain
// 800 x 600 image gives that root size with sizeFromContent false, whereas a repeated one gives an
// empty size with sizeFromContent true, since tiles can fill whatever area the content needs.
// Without an image the drawer is a plain colour, black by default.
Graphics::I2DGraphics* CSkinUIFactory::CreateBackground(const Containers::IConstNamedAttributes& attributes,
                                                        Core::C2DSize& rootSize, bool& sizeFromContent)
{
    Graphics::ISharedImage* loadedImage = nullptr;
    Graphics::ISharedBitmap* loadedMask = nullptr;
    const bool transparent =
        m_ElementsHandler.GetImageLoader().LoadImage(attributes, "background_image", loadedImage, loadedMask);
    // The loader returns raw pointers. These owners free both on each return path, including a
    // mask that arrived without an image.
    std::unique_ptr<Graphics::ISharedImage> image(loadedImage);
    std::unique_ptr<Graphics::ISharedBitmap> mask(loadedMask);
    if (!image)
    {
        sizeFromContent = true;
        rootSize = Core::C2DSize();
        return new Graphics::CColorDrawer(
            Containers::GetColorAttribute(attributes, "background_color", Core::CRGBColor(0, 0, 0)), true);
    }
    Graphics::CImageGraphics* drawer = new Graphics::CImageGraphics();
    if (transparent)
        drawer->SetAlphaImage(*image, mask.get(), 255);
    else
        drawer->SetImage(*image, mask.get());
    drawer->SizeToImage();
    drawer->SetDrawMode(Graphics::ImageDrawModeNormal);
    const bool repeat = Containers::IsAttributeValue(attributes, "repeat", "true");
    if (repeat)
        drawer->SetDrawMode(Graphics::ImageDrawModeRepeat);
    // Tested last, so stretching replaces repeating when both are "true"; the root size below
    // still depends on "repeat" alone.
    if (Containers::IsAttributeValue(attributes, "stretch", "true"))
        drawer->SetDrawMode(Graphics::ImageDrawModeStretch);
    rootSize = repeat ? Core::C2DSize() : drawer->GetImageSize();
    sizeFromContent = repeat;
    return drawer;
}

// Builds one of two shapes. Either the window itself is the root and draws the background, or the
// window holds a light widget that draws it and carries SKIN's attributes. Both end by making the
// window's cell the container for the elements that follow. The background is taken over in every
// case, so the caller must not use or delete it afterwards.
bool CSkinUIFactory::CreateRoot(const Containers::IConstNamedAttributes& attributes, Graphics::I2DGraphics* background,
                                const Core::C2DSize& rootSize, bool autoWidth, bool autoHeight, bool windowless)
{
    GUI::CWidget* windowWidget = dynamic_cast<GUI::CWidget*>(m_pWindow);
    if (!windowWidget)
    {
        // Nothing has taken the drawer yet, so it is deleted here; no widget pair has been pushed
        // at this point.
        delete background;
        LogMessage(Core::IMessageLog::kError, "SKIN: the skin window cannot hold a layout");
        return false;
    }
    std::vector<Layout::IGroupLayoutCell*>& containers = m_ElementsHandler.GetContainerStack();
    // Remembered before any cell is made, so that containers[depth] later names the first cell
    // added here, which is the window's. In the windowless shape the root's own cell may lie above
    // it, so the top of the stack would be the wrong one to take.
    const size_t depth = containers.size();
    bool result = true;
    if (!windowless || Containers::IsAttributeValue(attributes, "system_widget", "true"))
    {
        m_pWindow->SetGraphics(background);
        m_WindowlessRoot = false;
        result = m_ElementsHandler.GetWidgetAttach().ApplySystemWidgetAttributes(*m_pWindow, attributes) && result;
        result = m_ElementsHandler.GetWidgetAttach().CreateWidgetLayoutCell(*windowWidget, attributes, rootSize,
                                                                            autoWidth, autoHeight, true) != nullptr &&
                 result;
        // Pushed even when the cell could not be made, which gives OnSkinEnd a pair to pop.
        m_ElementsHandler.PushWidgetPair(CSkinUIElementsHandler::SWidgetPair(m_pWindow, nullptr));
    }
    else
    {
        m_WindowlessRoot = true;
        // The window's cell gets no attributes and sizes itself in both directions. SKIN's
        // attributes and size go to the light widget attached below, and would otherwise be
        // applied twice.
        const Containers::CNamedAttributes noAttributes;
        result = m_ElementsHandler.GetWidgetAttach().CreateWidgetLayoutCell(
                     *windowWidget, noAttributes, Core::C2DSize(), true, true, false) != nullptr &&
                 result;
        m_ElementsHandler.PushWidgetPair(CSkinUIElementsHandler::SWidgetPair(m_pWindow, nullptr));
        // The background takes no mouse input of its own: clicks beside the skin's widgets reach the window.
        GUI::LightWidgets::CGraphicsLightWidget* root = new GUI::LightWidgets::CGraphicsLightWidget(background, true);
        result = m_ElementsHandler.GetWidgetAttach().AttachLightWidget(root, attributes, false, rootSize, autoWidth,
                                                                       autoHeight, true) &&
                 result;
    }
    // The window's cell: the skin data holds it already (it has no parent); it stays still during the parse and
    // receives what the skin places at its top level.
    Layout::IGroupLayoutCell* rootCell = containers.size() > depth ? containers[depth] : nullptr;
    if (!rootCell)
        return false;
    rootCell->SetAutoUpdate(false);
    // The state is copied, changed in three fields and set again, so the remaining fields keep
    // their values.
    CSkinUIElementsHandler::CHandlerState state = m_ElementsHandler.GetHandlerState();
    state.m_pContainer = rootCell;
    state.m_pInsertionPoint = rootCell->GetInsertionCell();
    // This is not the same as m_WindowlessRoot: with system_widget="true" and no "light_mode", the
    // window is the root while the mode for its children stays windowless.
    state.m_WindowlessMode = windowless;
    m_ElementsHandler.SetHandlerState(state);
    return result;
}

// Accepts a fraction or a percentage and clamps to 0..1: "50%" is read as 50 and becomes 0.5,
// "0.5" stays 0.5, and "150%" becomes 1. A bare "50" has no percent sign, so it also ends at 1.
// When the attribute is absent or empty, the window's opacity is left alone.
double CSkinUIFactory::ApplyInitialOpacity(const Containers::IConstNamedAttributes& attributes)
{
    const char* text = attributes.GetValue("window.opacity");
    if (!text || !*text)
        return 1.0;
    const double value = std::strchr(text, '%')
                             ? Containers::GetFloatAttribute(attributes, "window.opacity", 100.0f) * 0.01
                             : Containers::GetFloatAttribute(attributes, "window.opacity", 1.0f);
    const double opacity = std::min(1.0, std::max(0.0, value));
    m_pWindow->SetWindowOpacity(opacity);
    return opacity;
}

// Makes a property only if the skin model requires its id. A refusal of the first does not keep
// the second from being tried.
bool CSkinUIFactory::PublishWindowProperties(double initialOpacity)
{
    CSkinModelFactory& modelFactory = m_ElementsHandler.GetModelFactory();
    ISkinModelExposure& required = modelFactory.GetRequiredIds();
    ISkinModel& model = m_ElementsHandler.GetSkinData().GetSkinModel();
    bool result = true;
    if (required.Contains("window.opacity"))
    {
        CSkinWindowOpacityProperty* property = new CSkinWindowOpacityProperty(
            m_pWindow, &ISkinWindow::GetWindowOpacity, &ISkinWindow::SetWindowOpacity, nullptr, nullptr);
        // Runs from 0 to 1 and shows two decimals, such as "0.50". The opacity already applied to
        // the window serves as the descriptor's initial value, so the two agree.
        SetElementPropertyDescriptor(property->GetDescriptor(), "Window Opacity", 0, 1,
                                     new DataModel::Objects::CParamValueToText("%.2f", false, "{value}"),
                                     initialOpacity, DataModel::Objects::ParamTypeReal);
        if (!model.AddConnectedParam("window.opacity", property, &required, true))
        {
            // The model keeps the refused property until it is cleared; it must not reach the window meanwhile.
            property->Disconnect();
            result = false;
        }
    }
    if (required.Contains("window.loaded"))
    {
        // Has a getter and an event but no setter, hence the const parameter below: the skin can
        // read the loaded state but not change it. The two texts stand for 0 and 1 in that order.
        CSkinWindowLoadedProperty* property =
            new CSkinWindowLoadedProperty(m_pWindow, &ISkinWindow::IsLoaded, &m_pWindow->GetLoadedEvent());
        SetElementPropertyDescriptor(property->GetDescriptor(), "Window Loaded", 0, 1,
                                     NewElementEnumTexts("Not loaded;Loaded"), 0, DataModel::Objects::ParamTypeBoolean);
        if (!model.AddConnectedConstParam("window.loaded", property, &required, true))
        {
            property->Disconnect();
            result = false;
        }
    }
    return result;
}

} // namespace AppEngine
} // namespace Zolva
