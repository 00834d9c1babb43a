/*
 * Carries the state of a skin parse from construction to the run of the queued open commands. The
 * base state set by SetHandlerState supplies the container, table, parents, font and colour
 * wherever the matching stack is empty, and GetCurrentState merges both into one copy. Pushes and
 * pops must pair up, since a pop takes whatever is on top. Finish empties the command queue once
 * the model is finished and the size is checked, while Reset drops the same queue unrun and clears
 * the stacks.
 */
#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"

#include "Zolva/SkinEngine/GUI/SkinWindowSize.h"

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/CCustomWidgetParser.h"
#include "Zolva/Graphics/Fonts/CFont.h"
#include "Zolva/Graphics/Fonts/CSharedFont.h"
#include "Zolva/Graphics/Fonts/FontFunctions.h"
#include "Zolva/Graphics/Layout/CTableLayoutCell.h"
#include "Zolva/Graphics/Layout/IGroupLayoutCell.h"
#include "Zolva/GUI/Resources/CResourcesManager.h"
#include "Zolva/SkinEngine/GUI/Actions/BuiltInActions.h"
#include "Zolva/SkinEngine/GUI/Collections/CSkinUICollectionItemFactory.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinPictureBudget.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinWidgetAttach.h"
#include "Zolva/SkinEngine/GUI/Handler/SkinWidgetBuffers.h"
#include "Zolva/SkinEngine/GUI/SkinData/CGUISkinData.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/CSkinElementCreator.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"

namespace Zolva {
namespace AppEngine {

namespace {

// The process-wide default font, weight 400, no underline.
std::unique_ptr<Graphics::CSharedFont> MakeHandlerDefaultFont()
{
    // A state holds no resources manager, so its font takes the font manager of the process-wide
    // one rather than the one given to a handler.
    std::unique_ptr<Graphics::CSharedFont> font(new Graphics::CSharedFont(
        GUI::CResourcesManager::GetInstance().GetFontManager(), Graphics::GetDefaultFontDescription()));
    font->SetWeight(400);
    font->SetUnderline(false);
    return font;
}

} // namespace

CSkinUIElementsHandler::CHandlerState::CHandlerState()
    : m_pContainer(nullptr), m_pInsertionPoint(nullptr), m_pTable(nullptr), m_pCurrentRow(nullptr),
      m_p3DContainer(nullptr), m_TextColor(0), m_WindowlessMode(true), m_pPictureBudget(nullptr),
      m_pTextBudget(nullptr),
      m_pFont(MakeHandlerDefaultFont())
{
}

// Written out because a unique_ptr holds the font: the copy gets a font object of its own, while
// containers, tables, widgets and budgets remain the same objects for both states.
CSkinUIElementsHandler::CHandlerState::CHandlerState(const CHandlerState& other)
    : m_pContainer(other.m_pContainer), m_pInsertionPoint(other.m_pInsertionPoint), m_pTable(other.m_pTable),
      m_pCurrentRow(other.m_pCurrentRow), m_ParentWidgets(other.m_ParentWidgets),
      m_PreviousSibling(other.m_PreviousSibling), m_p3DContainer(other.m_p3DContainer),
      m_TextColor(other.m_TextColor), m_WindowlessMode(other.m_WindowlessMode),
      m_pPictureBudget(other.m_pPictureBudget), m_pTextBudget(other.m_pTextBudget), m_pFont(new Graphics::CSharedFont(*other.m_pFont))
{
}

CSkinUIElementsHandler::CHandlerState& CSkinUIElementsHandler::CHandlerState::operator=(const CHandlerState& other)
{
    if (this == &other)
        return *this;
    m_pContainer = other.m_pContainer;
    m_pInsertionPoint = other.m_pInsertionPoint;
    m_pTable = other.m_pTable;
    m_pCurrentRow = other.m_pCurrentRow;
    m_ParentWidgets = other.m_ParentWidgets;
    m_PreviousSibling = other.m_PreviousSibling;
    m_p3DContainer = other.m_p3DContainer;
    m_TextColor = other.m_TextColor;
    m_WindowlessMode = other.m_WindowlessMode;
    m_pPictureBudget = other.m_pPictureBudget;
    m_pTextBudget = other.m_pTextBudget;
    SetFont(*other.m_pFont);
    return *this;
}

CSkinUIElementsHandler::CHandlerState::~CHandlerState() {}

void CSkinUIElementsHandler::CHandlerState::SetFont(const Graphics::CSharedFont& font)
{
    // The new font is built before reset deletes the old one, so passing this state's own font
    // works.
    m_pFont.reset(new Graphics::CSharedFont(font));
}

// The element properties and the connections are given m_ModelFactory, and the connections
// m_ElementProperties too, so the class must keep declaring them in that order.
CSkinUIElementsHandler::CSkinUIElementsHandler(Core::IMessageLog* messageLog, CSkinParser& parser,
                                               ISkinUI& skinData, GUI::CResourcesManager& resourcesManager,
                                               ISkinUI* parentSkinData)
    : m_pParser(&parser), m_pOpenMenu(nullptr), m_RefusedPopupMenus(0), m_pMessageLog(messageLog),
      m_pResourcesManager(&resourcesManager),
      m_ModelFactory(messageLog, parser, skinData.GetSkinModel(), nullptr), m_pSkinData(&skinData),
      m_pParentSkinData(parentSkinData), m_pWidgetOpenList(this), m_RelayoutAtFinish(true),
      m_ElementProperties(m_ModelFactory), m_Connections(m_ModelFactory, skinData, m_ElementProperties),
      m_ImageLoader(parser, resourcesManager, messageLog), m_AttributeVocabulary(parser, messageLog),
      m_pWidgetAttach(new CSkinWidgetAttach(*this))
{
    // The factory was constructed on the skin data's own model. With a parent it works on the
    // enclosing skin's model from here on, while the skin data set next remains the item's own.
    if (parentSkinData)
        m_ModelFactory.SetSkinModel(&parentSkinData->GetSkinModel());
    m_ModelFactory.SetSkinUI(&skinData);
    Reset();
    // The twelve built-in action types, owned by the model factory; a type it knows already keeps its factory.
    AddBuiltInCustomActionFactories(m_ModelFactory);
    CreateElementCreators();
    RegisterElementHandlers();
}

CSkinUIElementsHandler::~CSkinUIElementsHandler()
{
    // Done while all members still exist: it deletes the commands left in the queue and makes the
    // item factories, which belong to their collections, forget this handler's open list.
    Reset();
    m_pDefaultFont.reset();
    m_pDefaultSharedFont.reset();
}

Graphics::CFont& CSkinUIElementsHandler::GetDefaultFont()
{
    if (!m_pDefaultFont)
        m_pDefaultFont.reset(new Graphics::CFont(Graphics::GetDefaultFontDescription()));
    return *m_pDefaultFont;
}

Graphics::CSharedFont& CSkinUIElementsHandler::GetDefaultSharedFont()
{
    if (!m_pDefaultSharedFont)
        m_pDefaultSharedFont.reset(
            new Graphics::CSharedFont(m_pResourcesManager->GetFontManager(), Graphics::GetDefaultFontDescription()));
    return *m_pDefaultSharedFont;
}

void CSkinUIElementsHandler::DeleteOpenCommands()
{
    // The swap empties the member first, so a command whose destructor calls RemoveOpenedWidget
    // finds no entry there and nothing is deleted twice.
    std::vector<SOpenedWidget> openList;
    openList.swap(m_OpenList);
    for (const SOpenedWidget& entry : openList)
        delete entry.m_pCommand;
}

// The base state, the chosen open list and the custom widget parsers survive a reset. The previous
// sibling becomes empty rather than the base state's, until SetHandlerState restores it.
void CSkinUIElementsHandler::Reset()
{
    DeleteOpenCommands();
    m_ContainerStack.clear();
    m_TableStack.clear();
    m_WidgetPairStack.clear();
    m_PreviousSibling = SWidgetPair();
    m_TextColorStack.clear();
    m_FontStack.clear();
    // What the end handlers of an unfinished parse would have undone.
    m_3DContainerStack.clear();
    m_pOpenMenu = nullptr;
    m_RefusedPopupMenus = 0;
    m_OpenMenuItemStack.clear();
    // After a parse that stopped before Finish, the items built later open their own widgets.
    ForgetItemFactories();
    m_ModelFactory.Reset();
}

void CSkinUIElementsHandler::SetHandlerState(const CHandlerState& state)
{
    m_BaseState = state;
    m_ImageLoader.SetPictureBudget(state.m_pPictureBudget);
    // The container and table are shared with whoever captured the state, so their positions go
    // back to those noted in it; otherwise new cells would land wherever the last insertion left
    // off.
    if (state.m_pContainer)
        state.m_pContainer->SetInsertionPoint(state.m_pInsertionPoint);
    if (state.m_pTable)
        state.m_pTable->SetRowInsertionPoint(state.m_pCurrentRow);
    m_PreviousSibling = state.m_PreviousSibling;
}

// Leaves the stacks out, unlike GetCurrentState: an element still open does not change the
// container, table, font or colour returned here.
CSkinUIElementsHandler::CHandlerState CSkinUIElementsHandler::GetHandlerState() const
{
    CHandlerState state(m_BaseState);
    state.m_PreviousSibling = m_PreviousSibling;
    state.m_pInsertionPoint = state.m_pContainer ? state.m_pContainer->GetInsertionCell() : nullptr;
    state.m_pCurrentRow = state.m_pTable ? state.m_pTable->GetRowInsertionRow() : nullptr;
    return state;
}

// Each value falls back on its own: with a table open but no font pushed, the result has the top
// table and the base font.
CSkinUIElementsHandler::CHandlerState CSkinUIElementsHandler::GetCurrentState() const
{
    CHandlerState state(m_BaseState);
    if (!m_ContainerStack.empty())
        state.m_pContainer = m_ContainerStack.back();
    if (!m_TableStack.empty())
        state.m_pTable = m_TableStack.back();
    if (!m_WidgetPairStack.empty())
        state.m_ParentWidgets = m_WidgetPairStack.back();
    // Taken as it is, without a fallback: an empty pair means that no widget has been closed at
    // this level yet.
    state.m_PreviousSibling = m_PreviousSibling;
    if (!m_3DContainerStack.empty())
        state.m_p3DContainer = m_3DContainerStack.back();
    if (!m_TextColorStack.empty())
        state.m_TextColor = m_TextColorStack.back();
    if (!m_FontStack.empty())
        state.SetFont(*m_FontStack.back());
    // Read only after the container and table are chosen, because the copied positions belong to
    // the base ones.
    state.m_pInsertionPoint = state.m_pContainer ? state.m_pContainer->GetInsertionCell() : nullptr;
    state.m_pCurrentRow = state.m_pTable ? state.m_pTable->GetRowInsertionRow() : nullptr;
    return state;
}

// An element that ends here must have pushed on all three stacks; for one it left out, its
// parent's entry would be popped. The table, 3D and widget pair stacks are not touched.
void CSkinUIElementsHandler::PopElementScope()
{
    if (!m_FontStack.empty())
        m_FontStack.pop_back();
    if (!m_TextColorStack.empty())
        m_TextColorStack.pop_back();
    if (!m_ContainerStack.empty())
        m_ContainerStack.pop_back();
}

void CSkinUIElementsHandler::PushWidgetPair(const SWidgetPair& pair)
{
    m_WidgetPairStack.push_back(pair);
    // A new level: no widget closed in it yet. Closing it makes the pair the previous sibling again.
    m_PreviousSibling = SWidgetPair();
}

// Opening A, then B inside it, and closing B leaves A as the parent and B as the previous sibling
// of the next widget. Closing A then makes A the previous sibling one level up.
void CSkinUIElementsHandler::PopWidgetPair()
{
    if (m_WidgetPairStack.empty())
    {
        m_PreviousSibling = m_BaseState.m_PreviousSibling;
        return;
    }
    m_PreviousSibling = m_WidgetPairStack.back();
    m_WidgetPairStack.pop_back();
}

void CSkinUIElementsHandler::SetWidgetOpenList(ISkinWidgetOpenList* openList)
{
    // Only later commands are affected: those queued already stay in their list. Finish runs this
    // handler's own queue alone, so commands sent to another list are not run by it.
    m_pWidgetOpenList = openList ? openList : this;
}

bool CSkinUIElementsHandler::OnItemModelElement(const Containers::IConstNamedAttributes& attributes)
{
    // The result is that of the model element alone; the refresh priority is copied even when it
    // fails.
    const bool result = m_ModelFactory.OnModelElement(attributes);
    if (m_pParentSkinData)
        m_pSkinData->SetRefreshPriority(m_pParentSkinData->GetRefreshPriority());
    return result;
}

bool CSkinUIElementsHandler::Finish(bool abort)
{
    bool result = m_ModelFactory.FinishModel(abort);
    // Set before the size check and the opening of widgets, which both work on the laid-out
    // content. An aborted parse leaves the container's setting as it was.
    if (!abort && m_BaseState.m_pContainer)
        m_BaseState.m_pContainer->SetAutoUpdate(m_RelayoutAtFinish);
    // A skin laid out larger than a window may be opens none of its widgets.
    if (!abort && !m_pParentSkinData && m_BaseState.m_pContainer)
    {
        // Collection items have a parent skin and do not reach this check.
        const Core::C2DSize size = m_BaseState.m_pContainer->GetSize();
        const Core::CCharString refusal = CheckSkinWindowSize(size.GetWidth(), size.GetHeight());
        if (!refusal.IsEmpty())
        {
            if (m_pMessageLog)
            {
                Core::CCharString message("SKIN: the skin is refused: its content makes ");
                message.Append(refusal);
                m_pMessageLog->AddMessage(Core::IMessageLog::kError, message.GetString(), 0);
            }
            // From here the refusal runs like an aborted parse, though the model is finished
            // already: no buffers are counted and the queued commands are deleted unrun. The
            // result is false even if the model succeeded.
            abort = true;
            result = false;
        }
    }
    // Laid out, the widgets know the buffers their first drawing makes: they count in the skin's pixel budget.
    if (!abort && m_BaseState.m_pPictureBudget)
        if (auto* skinData = dynamic_cast<CGUISkinData*>(m_pSkinData))
            PutWidgetBuffersInBudget(*skinData, *m_BaseState.m_pPictureBudget, m_pMessageLog);
    if (m_pMessageLog)
        m_pMessageLog->AddMessage(Core::IMessageLog::kInfo, "Building widgets...", 0);
    // An open command that queues another widget extends this walk; each entry is emptied before its command runs.
    for (size_t index = 0; index < m_OpenList.size(); ++index)
    {
        // The command is copied out and the entry not touched after it runs, as a push_back made
        // meanwhile may move the vector's storage. This is also why the walk uses an index.
        Core::ICommand* command = m_OpenList[index].m_pCommand;
        // Emptied entries no longer match in RemoveOpenedWidget, so a running command cannot get
        // itself deleted twice. Removals can only hit entries behind the index, which keeps the
        // walk from skipping one.
        m_OpenList[index].m_pCommand = nullptr;
        m_OpenList[index].m_pWidget = nullptr;
        if (!command)
            continue;
        if (!abort)
            command->Execute();
        delete command;
    }
    m_OpenList.clear();
    // Comes after the walk, so that items built by a running command can still queue their widgets
    // and have them opened in the same walk.
    ForgetItemFactories();
    return result;
}

// The queue takes over the command and deletes it in Finish, Reset or RemoveOpenedWidget. A null
// command is accepted, but its entry is skipped everywhere.
void CSkinUIElementsHandler::AddOpenedWidget(GUI::IChildCreate* widget, Core::ICommand* command)
{
    m_OpenList.push_back(SOpenedWidget{widget, command});
}

void CSkinUIElementsHandler::RemoveOpenedWidget(GUI::IChildCreate* widget)
{
    for (auto entry = m_OpenList.begin(); entry != m_OpenList.end(); ++entry)
    {
        // Only the first waiting entry goes, so a widget queued twice needs two calls.
        if (entry->m_pWidget == widget && entry->m_pCommand)
        {
            Core::ICommand* command = entry->m_pCommand;
            // Erased before the delete, so the command's destructor no longer finds its entry in
            // the queue.
            m_OpenList.erase(entry);
            delete command;
            return;
        }
    }
}

std::vector<GUI::IChildCreate*> CSkinUIElementsHandler::GetOpenedWidgets() const
{
    std::vector<GUI::IChildCreate*> widgets;
    // Leaves out entries that Finish has emptied: with three queued, two are returned while the
    // first one's command runs.
    for (const SOpenedWidget& entry : m_OpenList)
        if (entry.m_pCommand)
            widgets.push_back(entry.m_pWidget);
    return widgets;
}

} // namespace AppEngine
} // namespace Zolva
