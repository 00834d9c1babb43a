#pragma once

namespace Zolva {
namespace AppEngine {

class CSkinModelFactory;
class CSkinParser;
class CSkinUIElementsHandler;

// The creator of one family of user-interface elements (knobs, buttons, menus, 3D objects...): it registers the
// begin and end handlers of its elements with the skin parser and builds their widgets, cells and objects. Its
// context is the elements handler that owns it: the model factory, the style scope, the identifier connections,
// the attach step and the document's stacks all stay there, so a creator keeps no state of its own and a new
// element family is one new creator and one row of the handler's creator table.
//
// Owned by its elements handler and used on the thread that loads the skin; the parser's commands refer to it
// for the handler's life.
class CSkinElementCreator
{
public:
    explicit CSkinElementCreator(CSkinUIElementsHandler& handler) : m_pHandler(&handler) {}
    virtual ~CSkinElementCreator() = default;
    CSkinElementCreator(const CSkinElementCreator&) = delete;
    CSkinElementCreator& operator=(const CSkinElementCreator&) = delete;

    // The begin and end handlers of the family's elements, for the main pass.
    virtual void RegisterElements(CSkinParser& parser) = 0;
    // The handlers of the pre-pass: one per element whose attributes name model objects, which it records as
    // required. They never fail.
    virtual void RegisterPreParseElements(CSkinParser& parser) = 0;

    // The shared end of a widget element (the elements handler's EndWidgetElement). True.
    bool EndWidgetElement();

protected:
    CSkinUIElementsHandler& Handler() const { return *m_pHandler; }
    CSkinModelFactory& Factory() const;

private:
    CSkinUIElementsHandler* m_pHandler;
};

} // namespace AppEngine
} // namespace Zolva
