// The tables of element handlers of the two passes, and COLLECTION and FOREACH.

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"

#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/Commands/TArgReturnCommand.h"
#include "Zolva/Core/Core/Commands/TReturnCommand.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/CCustomWidgetParser.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/CActionButtonElementCreator.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/CButtonElementCreator.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/CColorMapElementCreator.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/CGraphElementCreator.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/CImageElementCreator.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/CKnobElementCreator.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/CLayoutElementCreator.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/CMenuElementCreator.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/CMeterElementCreator.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/CPadElementCreator.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/CParamTextElementCreator.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/CRulerElementCreator.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/CSliderElementCreator.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/CTextElementCreator.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/CTooltipElementCreator.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/CView3DElementCreator.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include <memory>

namespace Zolva {
namespace AppEngine {

namespace {

// Ties element names to the code that handles them, for a pre-parse pass and a main pass.
// CreateElementCreators makes one creator for each row of the table and stores it in m_Creators;
// the two Register methods then let the model factory, the creators and the custom widget parsers
// add their handlers to the skin parser. Creators and custom parsers must therefore be in their
// lists before a Register method runs, as later additions are not picked up. COLLECTION and
// FOREACH simply pass their attributes on to the model factory.
typedef std::unique_ptr<CSkinElementCreator> (*CreatorMaker)(CSkinUIElementsHandler&);

// Gives every creator class a function of the same signature, so that classes with different
// constructors' types can share one table. The creator keeps the handler it is given here.
template <class Creator>
std::unique_ptr<CSkinElementCreator> MakeCreator(CSkinUIElementsHandler& handler)
{
    return std::unique_ptr<CSkinElementCreator>(new Creator(handler));
}

// The element families, in registration order: a new family is a creator of its own and one row here.
const CreatorMaker kElementCreators[] = {
    &MakeCreator<CLayoutElementCreator>,
    &MakeCreator<CTextElementCreator>,
    &MakeCreator<CImageElementCreator>,
    &MakeCreator<CParamTextElementCreator>,
    &MakeCreator<CTooltipElementCreator>,
    &MakeCreator<CRulerElementCreator>,
    &MakeCreator<CGraphElementCreator>,
    &MakeCreator<CColorMapElementCreator>,
    &MakeCreator<CButtonElementCreator>,
    &MakeCreator<CKnobElementCreator>,
    &MakeCreator<CSliderElementCreator>,
    &MakeCreator<CMeterElementCreator>,
    &MakeCreator<CPadElementCreator>,
    &MakeCreator<CActionButtonElementCreator>,
    &MakeCreator<CMenuElementCreator>,
    &MakeCreator<CView3DElementCreator>,
};

} // namespace

// Appends to m_Creators without clearing it, so a second call would add every family again.
void CSkinUIElementsHandler::CreateElementCreators()
{
    for (CreatorMaker make : kElementCreators)
        m_Creators.push_back(make(*this));
}

// Wraps a member function in a command bound to this object. The command holds a plain pointer, so
// the parser must not run it after this handler is destroyed.
void CSkinUIElementsHandler::AddBeginHandler(const char* name, bool (CSkinUIElementsHandler::*handler)(
                                                                   const Containers::IConstNamedAttributes&))
{
    m_pParser->AddElementHandler(
        name, new Core::TArgReturnCommand<CSkinUIElementsHandler, bool, const Containers::IConstNamedAttributes&>(
                  this, handler));
}

// The counterpart for end tags, whose handlers take no attributes; what they need must come from
// state left by the begin handler.
void CSkinUIElementsHandler::AddEndHandler(const char* name, bool (CSkinUIElementsHandler::*handler)())
{
    m_pParser->AddElementEndHandler(name, new Core::TReturnCommand<CSkinUIElementsHandler, bool>(this, handler));
}

// Fills the parser for the main pass. The order of the steps matters, because a later registration
// replaces an earlier one of the same name.
void CSkinUIElementsHandler::RegisterElementHandlers()
{
    // The model elements first: a user-interface element of the same name (COLLECTION, FOREACH) replaces them.
    m_ModelFactory.RegisterElementHandlers();
    AddBeginHandler("COLLECTION", &CSkinUIElementsHandler::OnCollectionBegin);
    AddBeginHandler("FOREACH", &CSkinUIElementsHandler::OnForEachBegin);
    AddEndHandler("COLLECTION", &CSkinUIElementsHandler::OnCollectionEnd);
    AddEndHandler("FOREACH", &CSkinUIElementsHandler::OnForEachEnd);
    for (const std::unique_ptr<CSkinElementCreator>& creator : m_Creators)
        creator->RegisterElements(*m_pParser);
    // The custom elements last, so that they may replace a built-in element of the same name.
    typedef Core::TArgReturnCommand<CCustomWidgetParser, bool, const Containers::IConstNamedAttributes&>
        CCustomWidgetBeginCommand;
    for (const std::unique_ptr<CCustomWidgetParser>& parser : m_CustomWidgetParsers)
    {
        // Bound to the custom parser itself, not to this handler. The pointer stays valid while
        // m_CustomWidgetParsers keeps the entry, even if the vector grows, because the parser
        // objects live on the heap.
        m_pParser->AddElementHandler(parser->GetElementName(),
                                     new CCustomWidgetBeginCommand(parser.get(), &CCustomWidgetParser::BeginElement));
        // All custom elements share this end step, which pops one widget pair and one element
        // scope, so the begin step has to leave exactly those open.
        AddEndHandler(parser->GetElementName(), &CSkinUIElementsHandler::EndWidgetElement);
    }
}

// Only stores the parser; its handlers are added when a Register method walks the list. The owned
// flag is passed on with the factory.
void CSkinUIElementsHandler::AddCustomWidgetParser(const char* elementName, const ICustomWidgetFactory* factory,
                                                   bool owned)
{
    m_CustomWidgetParsers.emplace_back(new CCustomWidgetParser(*this, elementName, factory, owned));
}

// Fills the parser for the pre-parse pass in the same order: model, built-in families, custom
// elements. The custom elements use PreParseElement here and get no end handler, unlike in the
// main pass.
void CSkinUIElementsHandler::RegisterPreParseHandlers()
{
    m_ModelFactory.RegisterPreParseHandlers();
    for (const std::unique_ptr<CSkinElementCreator>& creator : m_Creators)
        creator->RegisterPreParseElements(*m_pParser);
    for (const std::unique_ptr<CCustomWidgetParser>& parser : m_CustomWidgetParsers)
        m_pParser->AddElementHandler(
            parser->GetElementName(),
            new Core::TArgReturnCommand<CCustomWidgetParser, bool, const Containers::IConstNamedAttributes&>(
                parser.get(), &CCustomWidgetParser::PreParseElement));
}

// The factory's result is returned unchanged as the result of the element.
bool CSkinUIElementsHandler::OnCollectionBegin(const Containers::IConstNamedAttributes& attributes)
{
    return m_ModelFactory.ParseCollectionElement(attributes);
}

bool CSkinUIElementsHandler::OnForEachBegin(const Containers::IConstNamedAttributes& attributes)
{
    return m_ModelFactory.ParseForEachElement(attributes);
}

} // namespace AppEngine
} // namespace Zolva
