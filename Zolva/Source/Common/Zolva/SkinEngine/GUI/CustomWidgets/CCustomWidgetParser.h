#pragma once

#include "Zolva/Core/Core/Ownership/TOwnership.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/ICustomWidgetFactory.h"

namespace Zolva {
namespace AppEngine {

class CSkinUIElementsHandler;

// The element handlers of one registered custom element name. The pre-pass handler makes an application object
// only to let it look up its model objects through the pre-parse view (so that they become required) and deletes
// it at once; the main-pass handler places the object's windowless widget and queues its connection to the
// finished model. Owns the factory when told so; the elements handler is not owned. Used on the thread that loads
// the skin.
class CCustomWidgetParser
{
public:
    CCustomWidgetParser(CSkinUIElementsHandler& elementsHandler, const char* elementName,
                        const ICustomWidgetFactory* factory, bool owned);
    CCustomWidgetParser(const CCustomWidgetParser&) = delete;
    CCustomWidgetParser& operator=(const CCustomWidgetParser&) = delete;

    const char* GetElementName() const { return m_ElementName.GetString(); }
    const ICustomWidgetFactory* GetFactory() const { return m_Factory.Get(); }

    // Pass 1: false when the factory makes no object; otherwise the object connects through the pre-parse view
    // without a message log, is disconnected and deleted, and the answer is true.
    bool PreParseElement(const Containers::IConstNamedAttributes& attributes);
    // Pass 2: opens the style scope, wraps the factory's object (none gives an empty, mouse-insensitive widget),
    // queues its connection, attaches the widget with "width" and "height" (a missing one, or -1, takes the
    // object's drawing delegate's; 0 without object or delegate; -1 means automatic) and registers the widget's
    // disconnection with the skin model. False when the factory made no object.
    bool BeginElement(const Containers::IConstNamedAttributes& attributes);

private:
    Core::TOwnership<const ICustomWidgetFactory> m_Factory;
    CSkinUIElementsHandler* m_pElementsHandler;
    Core::CCharString m_ElementName;
};

} // namespace AppEngine
} // namespace Zolva
