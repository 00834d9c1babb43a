#pragma once

// An elements handler over a real skin parser and skin data, driven through real SKIN files as the skin loader
// drives it: each pass resets the parser, registers the pass's handlers and the root element SKIN, whose end
// finishes the parse. A test element, TEST_WIDGET, stands for the user-interface elements: it registers a
// recording system widget named by its "name" with the skin data and queues its open command.

#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/Commands/TIArgReturnCommand.h"
#include "Zolva/Core/Core/Commands/TIReturnCommand.h"
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/Core/System/ITimerProvider.h"
#include "Zolva/GUI/Resources/CResourcesManager.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/GUI/SkinData/CGUISkinData.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Objects/TModelObjectKind.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"
#include "Zolva/SkinEngine/GUI/SkinUITestSupport.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace SkinUITest {

using Zolva::AppEngine::CSkinParser;
using Zolva::AppEngine::CSkinUIElementsHandler;
using Zolva::Containers::IConstNamedAttributes;

// A begin handler that runs a function.
class CFunctionBegin : public CSkinParser::IBeginHandler
{
public:
    explicit CFunctionBegin(std::function<bool(const IConstNamedAttributes&)> body) : m_Body(std::move(body)) {}
    bool Execute(const IConstNamedAttributes& attributes) override { return m_Body(attributes); }

private:
    std::function<bool(const IConstNamedAttributes&)> m_Body;
};

// An end handler that runs a function.
class CFunctionEnd : public CSkinParser::IEndHandler
{
public:
    explicit CFunctionEnd(std::function<bool()> body) : m_Body(std::move(body)) {}
    bool Execute() override { return m_Body(); }

private:
    std::function<bool()> m_Body;
};

// The model object of kind I under the id in the skin model, or null.
template <class I>
I* FindModelObject(Zolva::AppEngine::ISkinModel& model, const char* id)
{
    Zolva::Runtime::IDynamicObject* object = model.GetAllObjects().Find(id);
    return object ? Zolva::Runtime::TDynamicInterface<I>::Find(*object, Zolva::AppEngine::TModelObjectKind<I>::GetId())
                  : nullptr;
}

// The index-th widget of class W in the list, in its order, or null.
template <class W, class List>
W* FindWidgetOfClass(const List& widgets, int index)
{
    for (auto* widget : widgets)
        if (W* found = dynamic_cast<W*>(widget))
            if (index-- == 0)
                return found;
    return nullptr;
}

// The root element SKIN of a main pass, as the skin loader registers it: its begin handles the model element,
// its end runs atEnd (when given) and finishes the parse.
inline void AddSkinRootHandlers(CSkinParser& parser, CSkinUIElementsHandler& handler,
                                std::function<void()> atEnd = std::function<void()>())
{
    parser.AddElementHandler("SKIN", new CFunctionBegin([&handler](const IConstNamedAttributes& attributes) {
                                 return handler.GetModelFactory().OnModelElement(attributes);
                             }));
    parser.AddElementEndHandler("SKIN", new CFunctionEnd([&handler, atEnd] {
                                    if (atEnd)
                                        atEnd();
                                    return handler.Finish(false);
                                }));
}

class HandlerFixture : public ::testing::Test
{
protected:
    // The skin model's timer provider (not owned; null: none) must outlive the fixture.
    explicit HandlerFixture(Zolva::System::ITimerProvider* timers = nullptr)
        : m_Parser(&m_Log), m_Skin(timers, nullptr, &m_Log),
          m_Handler(&m_Log, m_Parser, m_Skin, Zolva::GUI::CResourcesManager::GetInstance(), nullptr)
    {
    }

    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = m_Folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // The pre-pass over the file; the parser's result.
    bool PreParse(const std::string& path)
    {
        m_Parser.Reset();
        m_Handler.RegisterPreParseHandlers();
        m_Parser.SetRootElementName("SKIN");
        return m_Parser.ParseFile(path.c_str());
    }

    // The main pass over the file, SKIN's end finishing it; the parser's result.
    bool Parse(const std::string& path)
    {
        m_Parser.Reset();
        // A new pass starts with no previous sibling (the widgets of the last one may be gone), as the loader's
        // reset leaves it.
        CSkinUIElementsHandler::CHandlerState state = m_Handler.GetHandlerState();
        state.m_PreviousSibling = CSkinUIElementsHandler::SWidgetPair();
        m_Handler.SetHandlerState(state);
        m_Handler.RegisterElementHandlers();
        m_Parser.SetRootElementName("SKIN");
        AddSkinRootHandlers(m_Parser, m_Handler, [this] { ++m_Finishes; });
        m_Parser.AddElementHandler("TEST_WIDGET", new CFunctionBegin([this](const IConstNamedAttributes& attributes) {
                                       const std::string name(attributes.GetValue("name"));
                                       CRecordingSystemWidget* widget = new CRecordingSystemWidget(m_Journal, name);
                                       m_Skin.AddSystemWidget(widget);
                                       m_Handler.GetWidgetOpenList().AddOpenedWidget(
                                           widget, RecordingCommand(m_Journal, "open " + name, &m_DeletedOpens));
                                       return true;
                                   }));
        AddTestHandlers();
        return m_Parser.ParseFile(path.c_str());
    }

    // Further test elements of a fixture, registered after the handler's own for the main pass.
    virtual void AddTestHandlers() {}

    // The messages of one type, in order.
    std::vector<std::string> Messages(int type) const
    {
        std::vector<std::string> lines;
        for (int i = 0; i < m_Log.GetRecordCount(); ++i)
            if (m_Log.GetRecord(i).m_Type == type)
                lines.push_back(m_Log.GetRecord(i).m_Text.GetString());
        return lines;
    }

    TemporaryFolder m_Folder;
    Journal m_Journal;
    int m_DeletedOpens = 0;
    int m_Finishes = 0;
    Zolva::CoreUtilities::CMemMessageLog m_Log;
    CSkinParser m_Parser;
    Zolva::AppEngine::CGUISkinData m_Skin;
    CSkinUIElementsHandler m_Handler;
};

} // namespace SkinUITest
