#pragma once

// A skin collection with a user-interface item factory over a recorded template, in a parent skin whose layout
// group and table the items build into. The items know test elements:
//  - TEST_CELL name: a recording cell of 10 x 10 added to the current container at its insertion point (a root cell of the
//    item's skin, listed by name until its item is disconnected);
//  - TEST_ROW: a row added to the current table at its current row (a table row of the item's skin);
//  - TEST_WIDGET name: a recording system widget of the item's skin, queued on the handler's open list;
//  - TEST_SIBLING name: a windowless widget pair pushed for the element's scope (it becomes the previous sibling);
//  - TEST_ERROR text [only]: an Error with the text in the item's log (with "only": when the text equals it).

#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Graphics/Layout/CLayoutOptions.h"
#include "Zolva/Graphics/Layout/CTableLayoutCell.h"
#include "Zolva/GUI/Resources/CResourcesManager.h"
#include "Zolva/SkinEngine/Collections/CSkinCollection.h"
#include "Zolva/SkinEngine/GUI/Collections/CSkinUICollectionItem.h"
#include "Zolva/SkinEngine/GUI/Collections/CSkinUICollectionItemFactory.h"
#include "Zolva/SkinEngine/GUI/Handler/HandlerTestSupport.h"
#include "Zolva/SkinEngine/GUI/SkinData/CGUISkinData.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"
#include "Zolva/SkinEngine/Parser/Templates/IParsedTemplate.h"

#include <map>
#include <memory>
#include <string>

namespace SkinUICollectionTest {

using namespace SkinUITest;
using Zolva::AppEngine::CGUISkinData;
using Zolva::AppEngine::CSkinCollection;
using Zolva::AppEngine::CSkinUICollectionItem;
using Zolva::AppEngine::CSkinUICollectionItemFactory;
using Zolva::AppEngine::CSkinUIElementsHandler;
using Zolva::AppEngine::IParsedTemplate;

// The recorded content of the first COLLECTION element of the text, as the skin parser records it (owned by the
// caller).
inline IParsedTemplate* RecordCollectionContent(const std::string& text)
{
    CSkinParser parser(nullptr);
    parser.SetRootElementName(nullptr);
    IParsedTemplate* recorded = nullptr;
    parser.AddElementHandler("COLLECTION", new CFunctionBegin([&parser](const IConstNamedAttributes&) {
                                 parser.StartRecordingContent(nullptr);
                                 return true;
                             }));
    parser.AddElementEndHandler("COLLECTION", new CFunctionEnd([&parser, &recorded] {
                                    if (!recorded)
                                        recorded = parser.StopRecordingContent(nullptr);
                                    return true;
                                }));
    EXPECT_TRUE(parser.ParseBuffer(text.c_str()));
    return recorded;
}

// What the test elements of all items made, by name.
struct SItemObjects
{
    explicit SItemObjects(Journal& journal) : m_pJournal(&journal) {}

    Journal* m_pJournal;
    std::map<std::string, CRecordingCell*> m_Cells;
    std::map<std::string, CRecordingSystemWidget*> m_Widgets;
    std::vector<Zolva::Layout::ITableLayoutRow*> m_Rows;
    std::map<std::string, std::unique_ptr<CRecordingLightWidget>> m_Siblings;
    int m_DeletedOpens = 0;
};

// The factory with the test elements in every item.
class CTestItemFactory : public CSkinUICollectionItemFactory
{
public:
    CTestItemFactory(SItemObjects& objects, Zolva::AppEngine::ISkinUI& parent, IParsedTemplate* itemTemplate,
                     const CSkinUIElementsHandler::CHandlerState& state, const Zolva::Serialization::ISerialize& ps)
        : CSkinUICollectionItemFactory(parent, itemTemplate, Zolva::GUI::CResourcesManager::GetInstance(), state, ps),
          m_pObjects(&objects)
    {
    }

protected:
    void PrepareItemHandler(CSkinUIElementsHandler& handler, CSkinParser& parser) override
    {
        SItemObjects* objects = m_pObjects;
        CSkinUIElementsHandler* h = &handler;
        parser.AddElementHandler("TEST_CELL", new CFunctionBegin([objects, h](const IConstNamedAttributes& a) {
                                     const std::string name(a.GetValue("name"));
                                     CRecordingCell* cell = new CRecordingCell(*objects->m_pJournal, name);
                                     cell->LockSize(Zolva::Core::C2DSize(10, 10));
                                     h->GetCurrentState().m_pContainer->AddCell(cell, Zolva::Layout::CLayoutOptions(),
                                                                                0);
                                     h->GetSkinData().AddRootCell(cell);
                                     objects->m_Cells[name] = cell;
                                     // The item's disconnection takes it out of the names before it goes.
                                     h->GetSkinData().AddDisconnectCommand(
                                         new ZolvaTest::CFunctionCommand([objects, name, cell] {
                                             auto found = objects->m_Cells.find(name);
                                             if (found != objects->m_Cells.end() && found->second == cell)
                                                 objects->m_Cells.erase(found);
                                         }));
                                     return true;
                                 }));
        parser.AddElementHandler("TEST_ROW", new CFunctionBegin([objects, h](const IConstNamedAttributes&) {
                                     Zolva::Layout::ITableLayoutRow* row =
                                         h->GetCurrentState().m_pTable->AddRow(
                                             Zolva::Layout::CTableLayoutCell::SRowOptions());
                                     h->GetSkinData().AddTableRow(row);
                                     objects->m_Rows.push_back(row);
                                     return true;
                                 }));
        parser.AddElementHandler("TEST_WIDGET", new CFunctionBegin([objects, h](const IConstNamedAttributes& a) {
                                     const std::string name(a.GetValue("name"));
                                     CRecordingSystemWidget* widget =
                                         new CRecordingSystemWidget(*objects->m_pJournal, name);
                                     h->GetSkinData().AddSystemWidget(widget);
                                     h->GetWidgetOpenList().AddOpenedWidget(
                                         widget, RecordingCommand(*objects->m_pJournal, "open " + name,
                                                                  &objects->m_DeletedOpens));
                                     objects->m_Widgets[name] = widget;
                                     return true;
                                 }));
        parser.AddElementHandler("TEST_SIBLING", new CFunctionBegin([objects, h](const IConstNamedAttributes& a) {
                                     const std::string name(a.GetValue("name"));
                                     std::unique_ptr<CRecordingLightWidget>& widget = objects->m_Siblings[name];
                                     if (!widget)
                                         widget.reset(new CRecordingLightWidget(*objects->m_pJournal, name));
                                     h->PushWidgetPair(CSkinUIElementsHandler::SWidgetPair(nullptr, widget.get()));
                                     return true;
                                 }));
        parser.AddElementEndHandler("TEST_SIBLING", new CFunctionEnd([h] {
                                        h->PopWidgetPair();
                                        return true;
                                    }));
        parser.AddElementHandler("TEST_ERROR", new CFunctionBegin([h](const IConstNamedAttributes& a) {
                                     const char* only = a.GetValue("only");
                                     if (!only || std::string(only) == a.GetValue("text"))
                                         h->GetMessageLog()->AddMessage(Zolva::Core::IMessageLog::kError,
                                                                        a.GetValue("text"), 0);
                                     return true;
                                 }));
    }

private:
    SItemObjects* m_pObjects;
};

} // namespace SkinUICollectionTest
