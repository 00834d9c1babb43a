// The two passes of a skin load.

#include "Zolva/SkinEngine/GUI/CSkinUIFactory.h"

#include "Zolva/Core/Core/Commands/TArgReturnCommand.h"
#include "Zolva/Core/Core/Commands/TReturnCommand.h"
#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/SkinEngine/GUI/ISkinWindow.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"

namespace Zolva {
namespace AppEngine {

namespace {

const char* const kSkinRootElement = "SKIN";

} // namespace

// The window's skin data must exist by now, since GetSkinUI is called while the elements handler
// is built. Reset then gives that handler its first state, before any handlers are registered.
CSkinUIFactory::CSkinUIFactory(Core::IMessageLog* messageLog, CSkinParser& parser, ISkinWindow& window,
                               GUI::CResourcesManager& resourcesManager)
    : m_pMessageLog(messageLog), m_pParser(&parser), m_PreParsed(false), m_pWindow(&window), m_WindowlessRoot(false),
      m_pPictureBudget(std::make_shared<CSkinPictureBudget>()),
      m_ElementsHandler(messageLog, parser, window.GetSkinUI(), resourcesManager, nullptr)
{
    Reset();
    RegisterSkinHandlers();
    m_ElementsHandler.RegisterElementHandlers();
}

CSkinUIFactory::~CSkinUIFactory()
{
    Reset();
}

void CSkinUIFactory::Reset()
{
    // Everything in the handler state starts afresh except the two budgets, which live in this
    // object and are linked in again. Their contents are not cleared here; the window does that in
    // Unload.
    CSkinUIElementsHandler::CHandlerState state;
    state.m_pPictureBudget = m_pPictureBudget.get();
    state.m_pTextBudget = &m_TextBudget;
    m_ElementsHandler.SetHandlerState(state);
    m_ElementsHandler.Reset();
}

const char* CSkinUIFactory::GetSkinFormatVersion()
{
    return "2.0";
}

void CSkinUIFactory::RegisterSkinHandlers()
{
    m_pParser->AddElementHandler(
        kSkinRootElement,
        new Core::TArgReturnCommand<CSkinUIFactory, bool, const Containers::IConstNamedAttributes&>(
            this, &CSkinUIFactory::OnSkinBegin));
    m_pParser->AddElementEndHandler(kSkinRootElement,
                                    new Core::TReturnCommand<CSkinUIFactory, bool>(this, &CSkinUIFactory::OnSkinEnd));
}

bool CSkinUIFactory::RunPrePass(const char* path)
{
    m_pParser->Reset();
    m_pParser->SetRootElementName(kSkinRootElement);
    LogMessage(Core::IMessageLog::kInfo, "Pre-Parsing the model...");
    m_ElementsHandler.RegisterPreParseHandlers();
    // In this pass the root element gets a handler of its own, which notes the right-click action
    // among the required objects.
    m_pParser->AddElementHandler(
        kSkinRootElement,
        new Core::TArgReturnCommand<CSkinUIFactory, bool, const Containers::IConstNamedAttributes&>(
            this, &CSkinUIFactory::PreParseSkinElement));
    // Must precede ParseFile, so that the variables are known to the parser while it reads the
    // file.
    m_ElementsHandler.GetModelFactory().ExportVariablesToParser();
    return m_pParser->ParseFile(path);
}

bool CSkinUIFactory::PreParseSkinElement(const Containers::IConstNamedAttributes& attributes)
{
    const char* action = attributes.GetValue("right_click_action");
    // A missing or empty attribute requires nothing and does not fail the pre-pass.
    if (action && *action)
        m_ElementsHandler.GetModelFactory().RequireObjectFromAttribute(attributes, "right_click_action");
    return true;
}

bool CSkinUIFactory::PreParse(const char* path)
{
    m_PreParsed = true;
    // A pre-pass that succeeded lets the next Parse skip its own; after a failed one, Parse runs
    // it again.
    m_PreParsed = RunPrePass(path);
    return m_PreParsed;
}

bool CSkinUIFactory::Parse(const char* path)
{
    bool result = true;
    if (!m_PreParsed)
    {
        m_PreParsed = true;
        result = RunPrePass(path);
        m_PreParsed = result;
    }
    if (result)
    {
        LogMessage(Core::IMessageLog::kInfo, "Parsing the skin...");
        // The pre-pass left its own handlers in the parser, so the parser is reset and the
        // handlers, root name and variables of the full pass are set again.
        m_pParser->Reset();
        m_pParser->SetRootElementName(kSkinRootElement);
        RegisterSkinHandlers();
        m_ElementsHandler.RegisterElementHandlers();
        m_ElementsHandler.GetModelFactory().ExportVariablesToParser();
        result = m_pParser->ParseFile(path);
    }
    // Covers a failed pre-pass as well as a failed parse. The Error also raises the count that
    // LoadSkin compares.
    if (!result)
        LogMessage(Core::IMessageLog::kError, "Fatal error: skin parsing failed");
    // The pre-pass counts for one Parse: the next call runs a new one unless PreParse comes first.
    m_PreParsed = false;
    return result;
}

void CSkinUIFactory::LogMessage(int type, const char* text)
{
    // The log is optional; without one the messages are dropped.
    if (m_pMessageLog)
        m_pMessageLog->AddMessage(type, text, 0);
}

bool CSkinUIFactory::AddCustomWidgetFactory(const char* elementName, ICustomWidgetFactory* factory, bool owned)
{
    m_ElementsHandler.AddCustomWidgetParser(elementName, factory, owned);
    return true;
}

} // namespace AppEngine
} // namespace Zolva
