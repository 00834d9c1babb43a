// The static and text elements: LOAD_FONT, IMAGE_GROUP_BOX, WIDGET, TEXT, TEXT_FIELD, TEXT_EDIT_BOX and IMAGE.

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Widgets/GroupBox/CGUIImageGroupBox.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysStringEditBox.h"
#include "Zolva/Widgets/Texts/CGUIStringEditableViewer.h"
#include "Zolva/Widgets/Texts/CGUIStringViewer.h"
#include "Zolva/Graphics/Bitmaps/ISharedBitmap.h"
#include "Zolva/Graphics/Drawers/C2DEmptyGraphics.h"
#include "Zolva/Graphics/Fonts/FontFunctions.h"
#include "Zolva/Graphics/Images/ISharedImage.h"
#include "Zolva/Graphics/Surfaces/CTextFormat.h"
#include "Zolva/Graphics/Text/CTextDrawer.h"
#include "Zolva/GUI/LightWidgets/CBitmapLightWidget.h"
#include "Zolva/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Zolva/GUI/LightWidgets/CTextLightWidget.h"
#include "Zolva/SkinEngine/Factory/TModelPlaceholder.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include <algorithm>
#include <memory>

namespace Zolva {
namespace AppEngine {

namespace {

// "width" and "height" of an element whose sizes default to -1 (absent).
Core::C2DSize ReadStaticElementSize(const Containers::IConstNamedAttributes& attributes)
{
    return Core::C2DSize(Containers::GetIntAttribute(attributes, "width", -1),
                         Containers::GetIntAttribute(attributes, "height", -1));
}

// The size with negative dimensions as 0.
Core::C2DSize NonNegativeStaticSize(const Core::C2DSize& size)
{
    return Core::C2DSize(std::max(0, size.GetWidth()), std::max(0, size.GetHeight()));
}

} // namespace

Core::C2DSize CSkinUIElementsHandler::FitTextElementSize(Graphics::CTextDrawer& drawer,
                                                        const Containers::IConstNamedAttributes& attributes)
{
    const Core::C2DSize given = ReadStaticElementSize(attributes);
    const bool widthGiven = given.GetWidth() != -1;
    const bool heightGiven = given.GetHeight() != -1;
    if (!widthGiven)
    {
        Graphics::CTextFormat format = drawer.GetTextFormat();
        format.SetWordBreak(false);
        drawer.SetTextFormat(format);
    }
    drawer.SetFitToText(!widthGiven, !heightGiven);
    const Core::C2DSize extent = drawer.GetTextExtent(widthGiven ? given.GetWidth() : 0);
    return Core::C2DSize(widthGiven ? given.GetWidth() : extent.GetWidth(),
                         heightGiven ? given.GetHeight() : extent.GetHeight());
}

bool CSkinUIElementsHandler::BeginLoadFont(const Containers::IConstNamedAttributes& attributes)
{
    const char* value = attributes.GetValue("file");
    std::unique_ptr<char[]> path(value && *value ? m_pParser->GetFilePathAttribute(attributes, "file", nullptr, nullptr)
                                                 : nullptr);
    if (!path)
    {
        if (m_pMessageLog)
            m_pMessageLog->AddMessage(Core::IMessageLog::kError, "Cannot load font. \"file\" attribute missing.", 0);
        return false;
    }
    Graphics::UnloadFontFile(path.get());
    const bool loaded = Graphics::LoadFontFile(path.get());
    m_pSkinData->AddFontFile(path.get());
    if (!loaded && m_pMessageLog)
    {
        // Not an error: the skin still shows, its texts in the inherited face.
        Core::CCharString message("Could not load font ");
        message.Append(path.get());
        m_pMessageLog->AddMessage(Core::IMessageLog::kWarning, message.GetString(), 0);
    }
    return true;
}

bool CSkinUIElementsHandler::BeginImageGroupBox(const Containers::IConstNamedAttributes& attributes)
{
    OpenStyleScope(attributes);
    DataModel::GUIWidgets::CGUIImageGroupBox* box = new DataModel::GUIWidgets::CGUIImageGroupBox;
    DataModel::GUIWidgets::CImageGroupBoxGraphics& drawer = box->GetGroupBoxGraphics();
    static const char* const suffixes[DataModel::GUIWidgets::CImageGroupBoxGraphics::PartCount] = {
        "_top_left", "_top", "_top_right", "_left", "_center", "_right", "_bottom_left", "_bottom", "_bottom_right"};
    for (int part = 0; part < DataModel::GUIWidgets::CImageGroupBoxGraphics::PartCount; ++part)
    {
        const char* parts[] = {"image", suffixes[part]};
        Graphics::ISharedImage* loaded = nullptr;
        Graphics::ISharedBitmap* loadedMask = nullptr;
        const bool transparent = LoadImageAttribute(attributes, parts, 2, loaded, loadedMask);
        std::unique_ptr<Graphics::ISharedImage> image(loaded);
        std::unique_ptr<Graphics::ISharedBitmap> mask(loadedMask);
        if (!image)
            continue;
        if (transparent)
            drawer.SetAlphaImage(part, *image, mask.get(), 255);
        else
            drawer.SetImage(part, *image, mask.get());
    }
    if (Containers::IsAttributeValue(attributes, "stretch", "true"))
        drawer.SetDrawMode(Graphics::ImageDrawModeStretch);

    const Core::C2DSize given = ReadStaticElementSize(attributes);
    const bool result = AttachLightWidget(box, attributes, false, NonNegativeStaticSize(given),
                                          given.GetWidth() == -1, given.GetHeight() == -1, true);
    if (given.GetWidth() != -1 && given.GetHeight() != -1)
        drawer.SetSize(given);
    return result;
}

bool CSkinUIElementsHandler::BeginWidget(const Containers::IConstNamedAttributes& attributes)
{
    OpenStyleScope(attributes);
    Graphics::C2DEmptyGraphics* drawer =
        new Graphics::C2DEmptyGraphics(true, Containers::IsAttributeValue(attributes, "mouse_sensitive", "true"));
    GUI::LightWidgets::CGraphicsLightWidget* widget = new GUI::LightWidgets::CGraphicsLightWidget(drawer, true);
    const Core::C2DSize given = ReadStaticElementSize(attributes);
    const bool result = AttachLightWidget(widget, attributes, false, NonNegativeStaticSize(given),
                                          given.GetWidth() == -1, given.GetHeight() == -1, true);
    if (given.GetWidth() != -1 && given.GetHeight() != -1)
        drawer->SetSize(given);
    return result;
}

bool CSkinUIElementsHandler::BeginText(const Containers::IConstNamedAttributes& attributes)
{
    OpenStyleScope(attributes);
    GUI::ILightWidget* widget = nullptr;
    Graphics::CTextDrawer* drawer = nullptr;
    const char* stringId = attributes.GetValue("string_id");
    if (stringId && *stringId)
    {
        DataModel::GUIWidgets::CGUIStringViewer* viewer = new DataModel::GUIWidgets::CGUIStringViewer(
            TModelPlaceholder<DataModel::Objects::IConstCaptureString>::Get(m_ModelFactory.GetModel()), true);
        ConnectConstString(viewer->GetStringViewer(), attributes);
        widget = viewer;
        drawer = &viewer->GetTextDrawer();
    }
    else
    {
        GUI::LightWidgets::CTextLightWidget* caption = new GUI::LightWidgets::CTextLightWidget(true);
        const char* value = attributes.GetValue("value");
        caption->m_Caption.SetValue(value ? value : "");
        widget = caption;
        drawer = &caption->m_TextDrawer;
    }
    ApplyTextAttributes(*drawer, attributes);
    const Core::C2DSize size = FitTextElementSize(*drawer, attributes);
    return AttachLightWidget(widget, attributes, false, size, false, false, true);
}

bool CSkinUIElementsHandler::BeginTextField(const Containers::IConstNamedAttributes& attributes)
{
    OpenStyleScope(attributes);
    DataModel::GUIWidgets::CGUIStringEditableViewer* field = new DataModel::GUIWidgets::CGUIStringEditableViewer(
        TModelPlaceholder<DataModel::Objects::ICaptureString>::Get(m_ModelFactory.GetModel()), true);
    DataModel::Controls::CStringControl& control = field->GetStringControl();
    ConnectString(control, attributes);
    ApplyTextAttributes(field->GetTextDrawer(), attributes);
    const Core::C2DSize size = FitTextElementSize(field->GetTextDrawer(), attributes);
    const bool result = AttachLightWidget(field, attributes, true, size, false, false, true);
    m_pSkinData->AddControl(&control);
    return result;
}

bool CSkinUIElementsHandler::BeginTextEditBox(const Containers::IConstNamedAttributes& attributes)
{
    OpenStyleScope(attributes);
    DataModel::GUIWidgets::CGUISysStringEditBox* box = new DataModel::GUIWidgets::CGUISysStringEditBox(
        TModelPlaceholder<DataModel::Objects::ICaptureString>::Get(m_ModelFactory.GetModel()));
    DataModel::Controls::CStringControl& control = box->GetStringControl();
    ConnectString(control, attributes);
    const bool result = ApplyEditBoxAttributes(*box, attributes);
    m_pSkinData->AddControl(&control);
    return result;
}

bool CSkinUIElementsHandler::BeginImage(const Containers::IConstNamedAttributes& attributes)
{
    OpenStyleScope(attributes);
    GUI::LightWidgets::CBitmapLightWidget* widget = new GUI::LightWidgets::CBitmapLightWidget;
    Graphics::CImageGraphics& drawer = widget->m_ImageGraphics;
    Graphics::ISharedImage* loaded = nullptr;
    Graphics::ISharedBitmap* loadedMask = nullptr;
    const bool transparent = LoadImage(attributes, "image", loaded, loadedMask);
    std::unique_ptr<Graphics::ISharedImage> image(loaded);
    std::unique_ptr<Graphics::ISharedBitmap> mask(loadedMask);
    if (image)
    {
        if (transparent)
            drawer.SetAlphaImage(*image, mask.get(), 255);
        else
            drawer.SetImage(*image, mask.get());
    }
    const bool repeat = Containers::IsAttributeValue(attributes, "repeat", "true");
    if (repeat)
        drawer.SetDrawMode(Graphics::ImageDrawModeRepeat);
    if (Containers::IsAttributeValue(attributes, "stretch", "true"))
        drawer.SetDrawMode(Graphics::ImageDrawModeStretch);

    drawer.SizeToImage();
    const Core::C2DSize given = ReadStaticElementSize(attributes);
    const Core::C2DSize imageSize = drawer.GetSize();
    const Core::C2DSize size(given.GetWidth() != -1 ? given.GetWidth() : imageSize.GetWidth(),
                             given.GetHeight() != -1 ? given.GetHeight() : imageSize.GetHeight());
    return AttachLightWidget(widget, attributes, false, size, given.GetWidth() == -1 && repeat,
                             given.GetHeight() == -1 && repeat, true);
}

} // namespace AppEngine
} // namespace Zolva
