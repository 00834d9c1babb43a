#pragma once

#include "Zolva/SkinEngine/GUI/Handler/CSkinPictureBudget.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"

namespace Zolva {
namespace Graphics {
class I2DGraphics;
}
namespace AppEngine {

class ICustomWidgetFactory;
class ISkinWindow;

// The skin loader of a skin window: drives the skin parser over one SKIN document in two passes, a pre-pass that
// only collects the model objects the document refers to and the real pass in which the elements handler and its
// model factory build the widget tree and the skin model, and handles the root element SKIN itself (the window's
// descriptive texts, background, root widget and root cell, refresh priority, right-click action, opacity and the
// two window properties "window.opacity" and "window.loaded").
//
// A successful PreParse spares the next Parse its pre-pass once; every Parse consumes that. Messages go to the
// log as Info ("Pre-Parsing the model...", "Parsing the skin...") and Error ("Fatal error: skin parsing failed").
// The log, parser and window are not owned and must outlive the loader. Used on the thread that loads the skin.
class CSkinUIFactory
{
public:
    // The elements handler over the window's skin data (no parent skin data), then Reset, SKIN's handlers and
    // the user-interface elements.
    CSkinUIFactory(Core::IMessageLog* messageLog, CSkinParser& parser, ISkinWindow& window,
                   GUI::CResourcesManager& resourcesManager);
    // Reset, then the elements handler goes.
    ~CSkinUIFactory();
    CSkinUIFactory(const CSkinUIFactory&) = delete;
    CSkinUIFactory& operator=(const CSkinUIFactory&) = delete;

    // Installs the default handler state (no container, table or parents, the default font of weight 400
    // without underline, black text, windowless mode on, the window's picture and text budgets) and resets the
    // elements handler. The budgets keep their counts: they last as long as the loaded skin.
    void Reset();
    // The pre-pass alone; its success is remembered for the next Parse.
    bool PreParse(const char* path);
    // The pre-pass (unless a successful PreParse ran since the last Parse), then the real pass.
    bool Parse(const char* path);
    // The element becomes a custom widget made by the factory (deleted with the loader when owned), known from
    // the next pass on. True.
    bool AddCustomWidgetFactory(const char* elementName, ICustomWidgetFactory* factory, bool owned);

    // The begin and end handlers of SKIN.
    bool OnSkinBegin(const Containers::IConstNamedAttributes& attributes);
    bool OnSkinEnd();

    // "2.0".
    static const char* GetSkinFormatVersion();

    // Whether a successful pre-pass waits for the next Parse.
    bool IsPreParsed() const { return m_PreParsed; }
    CSkinUIElementsHandler& GetElementsHandler() { return m_ElementsHandler; }
    const CSkinUIElementsHandler& GetElementsHandler() const { return m_ElementsHandler; }
    // The decoded pixels of the window's skin, its collection items included; the window clears it when the skin
    // unloads.
    CSkinPictureBudget& GetPictureBudget() { return *m_pPictureBudget; }
    // The text the window's skin lays out, its collection items included; the window clears it when the skin
    // unloads.
    CSkinTextBudget& GetTextBudget() { return m_TextBudget; }

private:
    // Parser reset, root element "SKIN", "Pre-Parsing the model...", the pre-parse handlers, the model
    // factory's variables; the parse's result.
    bool RunPrePass(const char* path);
    // The pre-pass handler of SKIN: the action named by "right_click_action" is required, so that the model
    // makes it. Never fails.
    bool PreParseSkinElement(const Containers::IConstNamedAttributes& attributes);
    // SKIN's begin and end handlers with the parser.
    void RegisterSkinHandlers();
    // The window's descriptive texts and report flags (SKIN's step 4).
    void ApplyWindowTexts(const Containers::IConstNamedAttributes& attributes);
    // "refresh_priority" and "right_click_action".
    void ApplyRefreshPriority(const Containers::IConstNamedAttributes& attributes);
    void ApplyRightClickAction(const Containers::IConstNamedAttributes& attributes);
    // The background drawer of the root; sets the root size and whether the root takes its size from its
    // content.
    Graphics::I2DGraphics* CreateBackground(const Containers::IConstNamedAttributes& attributes,
                                            Core::C2DSize& rootSize, bool& sizeFromContent);
    // The root widget and the root cell; the results of the marked steps.
    bool CreateRoot(const Containers::IConstNamedAttributes& attributes, Graphics::I2DGraphics* background,
                    const Core::C2DSize& rootSize, bool autoWidth, bool autoHeight, bool windowless);
    // "window.opacity" applied to the window; the initial opacity (1 when the attribute is absent or empty).
    double ApplyInitialOpacity(const Containers::IConstNamedAttributes& attributes);
    // "window.opacity" and "window.loaded", each when the skin model requires it; false when one was refused.
    bool PublishWindowProperties(double initialOpacity);
    // To the log, when there is one.
    void LogMessage(int type, const char* text);

    Core::IMessageLog* m_pMessageLog;
    CSkinParser* m_pParser;
    bool m_PreParsed;
    ISkinWindow* m_pWindow;
    bool m_WindowlessRoot;
    std::shared_ptr<CSkinPictureBudget> m_pPictureBudget;
    CSkinTextBudget m_TextBudget;
    CSkinUIElementsHandler m_ElementsHandler;
};

} // namespace AppEngine
} // namespace Zolva
