/*
 * Turns four skin elements into a font registration or a text widget. For the widget elements the
 * work runs in a fixed order: open the style scope, build the widget on a model placeholder, queue
 * its connection, then apply attributes and attach. Connections are queued by id, so the widget
 * exists before its model string is bound to it. Each begin method reports failure through its
 * return value but still leaves its scope open for EndWidgetElement to close.
 */
#include "Zolva/SkinEngine/GUI/Handler/Creators/CTextElementCreator.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinWidgetAttach.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/GUI/LightWidgets/CBitmapLightWidget.h"
#include "Zolva/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Zolva/GUI/LightWidgets/CTextLightWidget.h"
#include "Zolva/Graphics/Bitmaps/ISharedBitmap.h"
#include "Zolva/Graphics/Drawers/C2DEmptyGraphics.h"
#include "Zolva/Graphics/Fonts/FontFunctions.h"
#include "Zolva/Graphics/Images/ISharedImage.h"
#include "Zolva/Graphics/Surfaces/CTextFormat.h"
#include "Zolva/Graphics/Text/CTextDrawer.h"
#include "Zolva/SkinEngine/Factory/TModelPlaceholder.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"
#include "Zolva/Widgets/GroupBox/CGUIImageGroupBox.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysStringEditBox.h"
#include "Zolva/Widgets/Texts/CGUIStringEditableViewer.h"
#include "Zolva/Widgets/Texts/CGUIStringViewer.h"
#include <algorithm>
#include <memory>

namespace Zolva {
namespace AppEngine {

// LOAD_FONT opens no scope and no widget, hence its null end handler. The widget elements list
// string_id so that the pre-pass records the model strings they use.
const CTextElementCreator::SElement CTextElementCreator::kElements[] = {
    {"LOAD_FONT", &CTextElementCreator::BeginLoadFont, nullptr, {}},
    {"TEXT", &CTextElementCreator::BeginText, &CTextElementCreator::EndWidgetElement, {"string_id"}},
    {"TEXT_FIELD", &CTextElementCreator::BeginTextField, &CTextElementCreator::EndWidgetElement, {"string_id"}},
    {"TEXT_EDIT_BOX", &CTextElementCreator::BeginTextEditBox, &CTextElementCreator::EndWidgetElement, {"string_id"}},
};

bool CTextElementCreator::BeginLoadFont(const Containers::IConstNamedAttributes& attributes)
{
    const char* value = attributes.GetValue("file");
    // A missing and an empty "file" both give a null path, so one check below covers them and a
    // path the parser cannot supply. The unique_ptr owns the returned array and frees it on every
    // return.
    std::unique_ptr<char[]> path(
        value && *value ? Handler().GetParser().GetFilePathAttribute(attributes, "file", nullptr, nullptr) : nullptr);
    if (!path)
    {
        if (Handler().GetMessageLog())
            Handler().GetMessageLog()->AddMessage(Core::IMessageLog::kError,
                                                  "Cannot load font. \"file\" attribute missing.", 0);
        return false;
    }
    // Unloading first keeps a second LOAD_FONT of the same file from stacking another load on the
    // first.
    Graphics::UnloadFontFile(path.get());
    const bool loaded = Graphics::LoadFontFile(path.get());
    // The path is registered even when the load failed; only the warning below depends on the
    // result.
    Handler().GetSkinData().AddFontFile(path.get());
    if (!loaded && Handler().GetMessageLog())
    {
        // Not an error: the skin still shows, its texts in the inherited face.
        Core::CCharString message("Could not load font ");
        message.Append(path.get());
        Handler().GetMessageLog()->AddMessage(Core::IMessageLog::kWarning, message.GetString(), 0);
    }
    return true;
}

bool CTextElementCreator::BeginText(const Containers::IConstNamedAttributes& attributes)
{
    Handler().OpenStyleScope(attributes);
    GUI::ILightWidget* widget = nullptr;
    Graphics::CTextDrawer* drawer = nullptr;
    bool admitted = true;
    const char* stringId = attributes.GetValue("string_id");
    // An empty string_id counts as absent here, so string_id="" with value="Gain" shows the
    // caption "Gain".
    if (stringId && *stringId)
    {
        DataModel::GUIWidgets::CGUIStringViewer* viewer = new DataModel::GUIWidgets::CGUIStringViewer(
            TModelPlaceholder<DataModel::Objects::IConstCaptureString>::Get(Factory().GetModel()), true);
        Handler().GetConnections().ConnectConstString(viewer->GetStringViewer(), attributes);
        widget = viewer;
        drawer = &viewer->GetTextDrawer();
    }
    else
    {
        GUI::LightWidgets::CTextLightWidget* caption = new GUI::LightWidgets::CTextLightWidget(true);
        const char* value = attributes.GetValue("value");
        // A text past the skin's budget of laid-out text is left out (and the skin refused).
        admitted = Handler().AdmitLaidOutText(value);
        // A missing or refused text becomes an empty caption. The widget is still built and
        // attached, so the element keeps its normal begin and end.
        caption->m_Caption.SetValue(value && admitted ? value : "");
        widget = caption;
        drawer = &caption->m_TextDrawer;
    }
    Handler().ApplyTextAttributes(*drawer, attributes);
    // The drawer must have its text attributes before the size is fitted, because the fit works
    // from that drawer.
    const Core::C2DSize size = Handler().FitTextElementSize(*drawer, attributes);
    // The attach stands left of the && so that it runs even when the text was refused; the refusal
    // then only turns the result to false.
    return Handler().GetWidgetAttach().AttachLightWidget(widget, attributes, false, size, false, false, true) &&
           admitted;
}

bool CTextElementCreator::BeginTextField(const Containers::IConstNamedAttributes& attributes)
{
    Handler().OpenStyleScope(attributes);
    DataModel::GUIWidgets::CGUIStringEditableViewer* field = new DataModel::GUIWidgets::CGUIStringEditableViewer(
        TModelPlaceholder<DataModel::Objects::ICaptureString>::Get(Factory().GetModel()), true);
    DataModel::Controls::CStringControl& control = field->GetStringControl();
    Handler().GetConnections().ConnectString(control, attributes);
    Handler().ApplyTextAttributes(field->GetTextDrawer(), attributes);
    const Core::C2DSize size = Handler().FitTextElementSize(field->GetTextDrawer(), attributes);
    const bool result =
        Handler().GetWidgetAttach().AttachLightWidget(field, attributes, true, size, false, false, true);
    // The control is registered whatever the attach returned, and the attach result is kept to be
    // returned afterwards.
    Handler().GetSkinData().AddControl(&control);
    return result;
}

bool CTextElementCreator::BeginTextEditBox(const Containers::IConstNamedAttributes& attributes)
{
    Handler().OpenStyleScope(attributes);
    DataModel::GUIWidgets::CGUISysStringEditBox* box = new DataModel::GUIWidgets::CGUISysStringEditBox(
        TModelPlaceholder<DataModel::Objects::ICaptureString>::Get(Factory().GetModel()));
    DataModel::Controls::CStringControl& control = box->GetStringControl();
    Handler().GetConnections().ConnectString(control, attributes);
    // Unlike the other two widget elements, the box has no text drawer to set up and no size
    // fitted here; this one call takes the box and all its attributes, and its result becomes the
    // element's.
    const bool result = Handler().ApplyEditBoxAttributes(*box, attributes);
    Handler().GetSkinData().AddControl(&control);
    return result;
}

} // namespace AppEngine
} // namespace Zolva
