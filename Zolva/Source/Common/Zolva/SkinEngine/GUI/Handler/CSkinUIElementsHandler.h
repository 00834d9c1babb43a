#pragma once

#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinAttributeVocabulary.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinElementConnections.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinElementProperties.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinImageLoader.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinTextBudget.h"
#include "Zolva/SkinEngine/GUI/Handler/ISkinWidgetOpenList.h"
#include "Zolva/SkinEngine/GUI/Handler/SkinElementForwards.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Zolva {
namespace AppEngine {

class CCustomWidgetParser;
class CSkinElementCreator;
class CSkinWidgetAttach;
class CSkinParser;
class CSkinUICollectionItemFactory;
class ICustomWidgetFactory;
class ISkinCollectionItemFactory;
class ISkinUI;

// Receives the user-interface elements of a skin from the skin parser and turns them into widgets, layout cells,
// menus and 3D objects; the model elements of the same document go to its model factory, which it owns and with
// which it registers the built-in action types. It keeps the nesting of the document in stacks, queues the opening
// of every created widget and opens them all in one step at the end of the parse (Finish), in document order, once
// the model is finished and the base container's automatic relayout is back on.
//
// One handler serves one load of one skin: the skin loader embeds one, and each item of a skin collection builds
// its content with a nested one whose model factory works on the enclosing skin's model.
//
// Everything the element handlers create is registered with the skin data, which owns it; the stacks only refer
// to it. The handler owns its model factory, its queued open commands and its fonts. Used by one thread, the one
// that loads the skin; no lock.
class CSkinUIElementsHandler : public ISkinWidgetOpenList
{
public:
    // The parents of the next widget: a native parent or a windowless one (either may be null).
    struct SWidgetPair
    {
        SWidgetPair(GUI::IWidget* widget = nullptr, GUI::ILightWidget* lightWidget = nullptr)
            : m_pWidget(widget), m_pLightWidget(lightWidget)
        {}
        bool operator==(const SWidgetPair& other) const
        {
            return m_pWidget == other.m_pWidget && m_pLightWidget == other.m_pLightWidget;
        }

        GUI::IWidget* m_pWidget;
        GUI::ILightWidget* m_pLightWidget;
    };

    // The values that apply to the next element: where its cell goes, its parent widgets, its font and colour.
    // The default state has no container, table, parents, previous sibling, 3D container, picture or text budget, the
    // process-wide default font with weight 400 and no underline, text colour 0 and windowless mode on.
    class CHandlerState
    {
    public:
        CHandlerState();
        CHandlerState(const CHandlerState& other);
        CHandlerState& operator=(const CHandlerState& other);
        ~CHandlerState();

        Graphics::CSharedFont& GetFont() { return *m_pFont; }
        const Graphics::CSharedFont& GetFont() const { return *m_pFont; }
        // Replaces the font with a copy of the given one.
        void SetFont(const Graphics::CSharedFont& font);

        // The cell that receives new cells, and the cell after which they are inserted.
        Layout::IGroupLayoutCell* m_pContainer;
        Layout::ILayoutCell* m_pInsertionPoint;
        // The current table and its current row.
        Layout::CTableLayoutCell* m_pTable;
        Layout::ITableLayoutRow* m_pCurrentRow;
        SWidgetPair m_ParentWidgets;
        SWidgetPair m_PreviousSibling;
        GUI::OpenGL::I3DObject* m_p3DContainer;
        std::uint32_t m_TextColor;
        // Elements become windowless widgets unless they ask otherwise.
        bool m_WindowlessMode;
        // The skin's picture budget (not owned); null: each handler's image loader has its own.
        CSkinPictureBudget* m_pPictureBudget;
        // The skin's budget of laid-out text (not owned); null: texts are not counted.
        CSkinTextBudget* m_pTextBudget;

    private:
        std::unique_ptr<Graphics::CSharedFont> m_pFont;
    };

    // Builds the model factory on the skin data's model (directed at the parent skin data's model when there is
    // one), resets, registers the twelve built-in action types ("DisplayFileOpenDialog" to "SaveObject") and the
    // element handlers. The log may be null; none of
    // the arguments is owned.
    CSkinUIElementsHandler(Core::IMessageLog* messageLog, CSkinParser& parser, ISkinUI& skinData,
                           GUI::CResourcesManager& resourcesManager, ISkinUI* parentSkinData);
    // Reset, then the fonts, the model factory, the lists and the stacks go.
    ~CSkinUIElementsHandler() override;
    CSkinUIElementsHandler(const CSkinUIElementsHandler&) = delete;
    CSkinUIElementsHandler& operator=(const CSkinUIElementsHandler&) = delete;

    // The handlers of the main pass: the model factory's model elements first, then the user-interface elements.
    void RegisterElementHandlers();
    // The handlers of the pre-pass: the model factory's, then one per user-interface element that records the
    // model objects its attributes name as required. They never fail.
    void RegisterPreParseHandlers();

    // Registers a custom element: the element name goes to a parser over the factory (owned when told so), whose
    // handlers are registered by the two Register calls from then on (so a parser added between passes serves the
    // next pass). A name registered again gets a second parser, whose handlers replace the first's.
    void AddCustomWidgetParser(const char* elementName, const ICustomWidgetFactory* factory, bool owned);
    const std::vector<std::unique_ptr<CCustomWidgetParser>>& GetCustomWidgetParsers() const
    {
        return m_CustomWidgetParsers;
    }

    // Deletes the queued open commands unrun and empties every stack (the 3D containers, the open menu and the
    // open menu items included, so that nothing of an aborted parse reaches the next one); the item factories made
    // here forget the open list (a parse that stopped before Finish leaves none pointing at it); resets the model
    // factory.
    void Reset();
    // The base state becomes the state; its container's insertion point, its table's current row and the previous
    // sibling are restored from it, and the image loader counts against its picture budget.
    void SetHandlerState(const CHandlerState& state);
    // The base state, with the previous sibling, the insertion point and the current row read now.
    CHandlerState GetHandlerState() const;
    // The top of each stack, else the base state's value; the insertion point and current row of the chosen
    // container and table; the base windowless mode.
    CHandlerState GetCurrentState() const;

    // Pops the font, the text colour and the container stacks, each when not empty: what an element's begin
    // handler pushed for its scope.
    void PopElementScope();
    // The pair becomes the parent of the next widgets, which have no previous sibling yet.
    void PushWidgetPair(const SWidgetPair& pair);
    // The top pair becomes the previous sibling (an empty stack gives the base state's previous sibling).
    void PopWidgetPair();

    // Where open commands are queued; null selects the handler itself.
    void SetWidgetOpenList(ISkinWidgetOpenList* openList);
    ISkinWidgetOpenList& GetWidgetOpenList() const { return *m_pWidgetOpenList; }
    // The automatic-relayout value that Finish gives to the base container.
    void SetRelayoutAtFinish(bool relayout) { m_RelayoutAtFinish = relayout; }
    bool GetRelayoutAtFinish() const { return m_RelayoutAtFinish; }

    // The model root of a collection item: the model factory's model element, then the enclosing skin's refresh
    // priority for the item's skin data.
    bool OnItemModelElement(const Containers::IConstNamedAttributes& attributes);

    // The end of a parse: finishes the model (abort: in the model factory's template mode), switches the base
    // container's relayout to the relayout-at-finish value unless aborting, logs "Building widgets...", then runs
    // and deletes the queued open commands in queue order (aborting: deletes them unrun); last, the item factories
    // made here forget the open list, so that items built later open their own widgets. The model's result.
    bool Finish(bool abort);

    void AddOpenedWidget(GUI::IChildCreate* widget, Core::ICommand* command) override;
    void RemoveOpenedWidget(GUI::IChildCreate* widget) override;
    // The queued widgets, in queue order.
    std::vector<GUI::IChildCreate*> GetOpenedWidgets() const;

    // COLLECTION and FOREACH: the model factory's begin handlers, which create the collection and record the
    // element's content.
    bool OnCollectionBegin(const Containers::IConstNamedAttributes& attributes);
    bool OnForEachBegin(const Containers::IConstNamedAttributes& attributes);
    // COLLECTION and FOREACH ends: the recorded content becomes a user-interface item factory whose items start
    // from the current state, queue their widgets on this handler's open list until Finish, and are built by the
    // model factory's end handling, which takes the factory over. Content without elements makes no factory (true).
    bool OnCollectionEnd();
    bool OnForEachEnd();
    // The item factories made here and handed to a collection, until Finish or Reset makes them forget the open
    // list (not owned: each belongs to its collection).
    const std::vector<CSkinUICollectionItemFactory*>& GetItemFactories() const { return m_ItemFactories; }

    // A plain font and a shared font of the process-wide default description, made on first use and kept for the
    // handler's life.
    Graphics::CFont& GetDefaultFont();
    Graphics::CSharedFont& GetDefaultSharedFont();

    // The style scope of an element: a copy of the current font with the element's font attributes pushed on the
    // font stack, and "text_color" (default the current colour) pushed on the text-colour stack. The element's end
    // (PopElementScope) pops both, so children inherit them and siblings do not.
    void OpenStyleScope(const Containers::IConstNamedAttributes& attributes);
    // The top of the font stack (else the base state's font) and of the text-colour stack (else the base state's).
    const Graphics::CSharedFont& GetCurrentFont() const;
    Core::CRGBColor GetCurrentTextColor() const;
    // The current font and colour on a transparent background, "fit_text" (truncate, ellipsis, abbreviate; any
    // other value keeps the mode) and the format ("multiline", "word_break", "text_h_align", "text_v_align",
    // centred unless told otherwise). True.
    bool ApplyTextAttributes(Graphics::CTextDrawer& drawer, const Containers::IConstNamedAttributes& attributes);

    // The state that the items of a collection element start from: the tops of the stacks (GetCurrentState).
    CHandlerState CaptureHandlerState() const { return GetCurrentState(); }

    // "background_color" and "text_color" (default the tooltip's), "delay_ms" and "show_time_ms" (default -1),
    // "show_on_click" ("true"), and a font: the default font with the element's font attributes (not the style
    // scope's).
    void ApplyTooltipAttributes(GUI::Widgets::CTooltipBase& tooltip,
                                const Containers::IConstNamedAttributes& attributes);
    // The current text colour and font, "background_color", the editing colour ("background_edit_color", else
    // "background_color", else the box's), edges unless "show_edges" is "false", "change_on_type" ("true":
    // every keystroke commits), the system-widget attributes, then the box attached as a system widget of
    // "width" (100) x "height" (20) pixels. The attributes' result AND the attachment's.
    bool ApplyEditBoxAttributes(GUI::Widgets::CTextEditBoxBase& box,
                                const Containers::IConstNamedAttributes& attributes);

    // The size of a text element: "width" and "height" where given, else the drawer's text extent (at most
    // "width" wide, and at most kMaxFittedTextSide each way). Without a "width" the word-break flag is cleared (wrapping needs a width). The drawer fits
    // its text from now on in each dimension not given.
    // Counts the part of the text that is laid out in the skin's text budget: true when it fits (or there is no
    // budget); false when it does not, with the Error "<element>: the skin's texts would lay out more than <n>
    // bytes; the text is left out" for the first text refused (later ones are refused silently).
    bool AdmitLaidOutText(const char* text);
    Core::C2DSize FitTextElementSize(Graphics::CTextDrawer& drawer,
                                     const Containers::IConstNamedAttributes& attributes);

    // The end of a widget element: the top widget pair is popped (becoming the last closed widget), then the style
    // scope and the open cell are closed. True.
    bool EndWidgetElement();

    // Grid, curve graph and colour map elements. Each begin handler opens the element's style scope, builds its
    // widget on the skin model's placeholders, queues its connections, applies its viewer and drawer attributes,
    // publishes the drawer's id.x_extra_pixels and id.y_extra_pixels (and its other settings) and places the
    // widget, not mouse-sensitive unless "mouse_sensitive" is "true"; the widget is built and placed whatever
    // failed. They end with EndWidgetElement.
    //
    // The axes of a curve viewer (prefix + "x_" and prefix + "y_"; a null prefix is none), its orientation
    // ("orientation" "vertical", read without the prefix) and id.<prefix>orientation. The AND of the three.
    bool ApplyCurveViewerAttributes(DataModel::Controls::ICurveViewer& viewer,
                                    const Containers::IConstNamedAttributes& attributes, const char* prefix);

    // Action buttons and menus. The buttons are built on the skin model's placeholder action and run the action of
    // "action" (else "action_id") once the model is finished, at the release over them or, with
    // "execute_on_mouse_down" "true", at the press, each run inside one gesture of the skin; id.pushed. The menus
    // are native menus whose items are queued with the model's connections and made at the end of the parse, in
    // document order; a pop-up menu shows at the mouse position over the parent its open command gave it.
    //
    // The item of a MENU_ITEM, MENU_SEPARATOR or in-menu FILE_SELECT_MENU, queued with the connections.
    class CMenuItemConnect;

    // What the element creators use: the shared steps of the elements (published properties, identifier
    // connections, images, attribute vocabularies), the model factory and the document's stacks.
    CSkinElementProperties& GetElementProperties() { return m_ElementProperties; }
    CSkinElementConnections& GetConnections() { return m_Connections; }
    CSkinImageLoader& GetImageLoader() { return m_ImageLoader; }
    CSkinAttributeVocabulary& GetAttributeVocabulary() { return m_AttributeVocabulary; }
    CSkinWidgetAttach& GetWidgetAttach() { return *m_pWidgetAttach; }
    CSkinParser& GetParser() const { return *m_pParser; }
    Core::IMessageLog* GetMessageLog() const { return m_pMessageLog; }
    GUI::CResourcesManager& GetResourcesManager() const { return *m_pResourcesManager; }
    CSkinModelFactory& GetModelFactory() { return m_ModelFactory; }
    ISkinUI& GetSkinData() const { return *m_pSkinData; }
    ISkinUI* GetParentSkinData() const { return m_pParentSkinData; }
    CHandlerState& GetBaseState() { return m_BaseState; }
    const CHandlerState& GetBaseState() const { return m_BaseState; }
    std::vector<Layout::IGroupLayoutCell*>& GetContainerStack() { return m_ContainerStack; }
    std::vector<Layout::CTableLayoutCell*>& GetTableStack() { return m_TableStack; }
    std::vector<GUI::OpenGL::I3DObject*>& Get3DContainerStack() { return m_3DContainerStack; }
    std::vector<SWidgetPair>& GetWidgetPairStack() { return m_WidgetPairStack; }
    std::vector<std::unique_ptr<Graphics::CSharedFont>>& GetFontStack() { return m_FontStack; }
    std::vector<std::uint32_t>& GetTextColorStack() { return m_TextColorStack; }
    SWidgetPair& GetPreviousSibling() { return m_PreviousSibling; }
    GUI::IMenu*& GetOpenMenu() { return m_pOpenMenu; }
    std::vector<CMenuItemConnect*>& GetOpenMenuItemStack() { return m_OpenMenuItemStack; }
    // The POPUP_MENU elements refused inside an open menu whose end tag has not come yet.
    int& GetRefusedPopupMenus() { return m_RefusedPopupMenus; }

private:
    struct SOpenedWidget
    {
        GUI::IChildCreate* m_pWidget;
        Core::ICommand* m_pCommand;
    };

    void AddBeginHandler(const char* name,
                         bool (CSkinUIElementsHandler::*handler)(const Containers::IConstNamedAttributes&));
    void AddEndHandler(const char* name, bool (CSkinUIElementsHandler::*handler)());
    void DeleteOpenCommands();
    // The item factory of the recorded content of the ending COLLECTION or FOREACH, remembered and given the open
    // list; null when nothing was recorded.
    CSkinUICollectionItemFactory* CreateItemFactory();
    // Whether the model factory's collection of the element took the item factory (else it was deleted).
    bool IsItemFactoryAdopted(const ISkinCollectionItemFactory* factory) const;
    // Every item factory made here forgets the open list; the list is emptied.
    void ForgetItemFactories();
    // One creator per element family, made from the creator table at construction.
    void CreateElementCreators();

    CSkinParser* m_pParser;
    std::vector<Layout::IGroupLayoutCell*> m_ContainerStack;
    std::vector<Layout::CTableLayoutCell*> m_TableStack;
    std::vector<GUI::OpenGL::I3DObject*> m_3DContainerStack;
    std::vector<SWidgetPair> m_WidgetPairStack;
    std::vector<std::unique_ptr<Graphics::CSharedFont>> m_FontStack;
    std::vector<std::uint32_t> m_TextColorStack;
    SWidgetPair m_PreviousSibling;
    GUI::IMenu* m_pOpenMenu;
    // The POPUP_MENU elements refused inside an open menu whose end tag has not come yet.
    int m_RefusedPopupMenus;
    std::vector<CMenuItemConnect*> m_OpenMenuItemStack;
    std::vector<SOpenedWidget> m_OpenList;
    std::vector<CSkinUICollectionItemFactory*> m_ItemFactories;
    std::vector<std::unique_ptr<CCustomWidgetParser>> m_CustomWidgetParsers;
    std::vector<std::unique_ptr<CSkinElementCreator>> m_Creators;
    Core::IMessageLog* m_pMessageLog;
    GUI::CResourcesManager* m_pResourcesManager;
    std::unique_ptr<Graphics::CFont> m_pDefaultFont;
    std::unique_ptr<Graphics::CSharedFont> m_pDefaultSharedFont;
    CSkinModelFactory m_ModelFactory;
    ISkinUI* m_pSkinData;
    ISkinUI* m_pParentSkinData;
    ISkinWidgetOpenList* m_pWidgetOpenList;
    bool m_RelayoutAtFinish;
    CHandlerState m_BaseState;
    CSkinElementProperties m_ElementProperties;
    CSkinElementConnections m_Connections;
    CSkinImageLoader m_ImageLoader;
    CSkinAttributeVocabulary m_AttributeVocabulary;
    std::unique_ptr<CSkinWidgetAttach> m_pWidgetAttach;
};

} // namespace AppEngine
} // namespace Zolva
