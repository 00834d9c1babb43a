/*
 * Turns a custom element into an application object in two passes. The pre-pass makes a throwaway
 * object whose lookups mark model objects as required; the main pass makes a second object, wraps
 * it in a widget, queues its link command and attaches it to the layout. The objects of the two
 * passes are separate, so nothing an object stores in itself during the first reaches the second.
 */
#include "Zolva/SkinEngine/GUI/CustomWidgets/CCustomWidgetParser.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/CCustomWidgetConnect.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/CCustomWidgetWrapper.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/CPreProGuiConnect.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/IAppGui.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/IAppGuiGraphics.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinWidgetAttach.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"

#include <memory>

namespace Zolva {
namespace AppEngine {

CCustomWidgetParser::CCustomWidgetParser(CSkinUIElementsHandler& elementsHandler, const char* elementName,
                                         const ICustomWidgetFactory* factory, bool owned)
    : m_Factory(factory, owned), m_pElementsHandler(&elementsHandler), m_ElementName(elementName)
{}

bool CCustomWidgetParser::PreParseElement(const Containers::IConstNamedAttributes& attributes)
{
    IAppGui* appGui = m_Factory.Get() ? m_Factory->CreateAppGui(attributes) : nullptr;
    if (!appGui)
        return false;
    // The wrapper owns the object from here on and deletes it when it goes.
    std::unique_ptr<CCustomWidgetWrapper> wrapper(new CCustomWidgetWrapper(appGui));
    CPreProGuiConnect view(m_pElementsHandler->GetModelFactory(), *wrapper);
    Core::IMessageLog* previous = appGui->SetMessageLog(nullptr);
    appGui->Connect(view);
    // Disconnected whatever Connect answered, and while the view still exists, because the view is
    // valid only inside this function.
    appGui->Disconnect();
    appGui->SetMessageLog(previous);
    return true;
}

bool CCustomWidgetParser::BeginElement(const Containers::IConstNamedAttributes& attributes)
{
    // Opened before the factory is asked, so the scope is open even when no object is made.
    m_pElementsHandler->OpenStyleScope(attributes);
    IAppGui* appGui = m_Factory.Get() ? m_Factory->CreateAppGui(attributes) : nullptr;
    CCustomWidgetWrapper* wrapper = new CCustomWidgetWrapper(appGui);
    CSkinModelFactory& modelFactory = m_pElementsHandler->GetModelFactory();
    // Only queued here: the object connects when the command is executed.
    modelFactory.AddLinkCommand(new CCustomWidgetConnect(modelFactory, *wrapper));

    int width = Containers::GetIntAttribute(attributes, "width", -1);
    int height = Containers::GetIntAttribute(attributes, "height", -1);
    IAppGuiGraphics* graphics = appGui ? appGui->GetGraphics() : nullptr;
    const int defaultWidth = graphics ? graphics->GetWidth() : 0;
    const int defaultHeight = graphics ? graphics->GetHeight() : 0;
    // With no "width", height="40" and a delegate width of 120 the size is 120 x 40 and neither
    // side is automatic. With a delegate width of -1 the width stays -1 and is passed on as
    // automatic.
    if (width == -1)
        width = defaultWidth;
    if (height == -1)
        height = defaultHeight;
    // The widget takes the size at once (the delegate hears a negative side as 0), so that a cell that does not
    // fix its size still starts from it.
    const Core::C2DSize size(width, height);
    wrapper->SetSize(size);
    const bool mouseSensitive = appGui && appGui->GetMouseHandler();
    // The last flag looks at the delegate's own size, so it is true for a delegate side of -1 even
    // when the attributes fix both sides.
    m_pElementsHandler->GetWidgetAttach().AttachLightWidget(wrapper, attributes, mouseSensitive, size, width == -1,
                                                            height == -1, defaultWidth == -1 || defaultHeight == -1);
    modelFactory.GetModel().AddConnection(wrapper, false);
    return appGui != nullptr;
}

} // namespace AppEngine
} // namespace Zolva
