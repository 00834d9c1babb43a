#pragma once

// Skins of grid, curve graph and colour map elements loaded through both passes of the elements handler, with the
// widgets they built, in document order, and a count of a published property's notifications.

#include "Zolva/Core/Core/Events/IEventProvider.h"
#include "Zolva/GUI/Layout/CWidgetLayoutCell.h"
#include "Zolva/GUI/LightWidgets/CLightWidgetAdapter.h"

#include "Zolva/SkinEngine/GUI/Handler/ElementPropertiesTestSupport.h"
#include "Support/TestCommands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace SkinUITest {

class GraphElementsFixture : public ElementPropertiesFixture
{
protected:
    explicit GraphElementsFixture(Zolva::System::ITimerProvider* timers = nullptr) : ElementPropertiesFixture(timers)
    {
    }
    // The widgets go with the skin data, before the model objects they show and the fixture's timers.
    ~GraphElementsFixture() override
    {
        for (auto& listener : m_Listeners)
            listener.first->RemoveListener(listener.second.get());
        m_Skin.Clear();
    }

    // The pre-pass (which makes the model objects the elements name required), then the main pass, over
    // <SKIN>body</SKIN>; the main pass's result, with the errors logged when it failed.
    ::testing::AssertionResult Load(const std::string& body)
    {
        const std::string path = Write("skin.xml", "<SKIN>" + body + "</SKIN>");
        PreParse(path);
        if (Parse(path))
            return ::testing::AssertionSuccess();
        ::testing::AssertionResult failure = ::testing::AssertionFailure();
        for (const std::string& line : Messages(Zolva::Core::IMessageLog::kError))
            failure << line << "\n";
        return failure;
    }

    // The widget of the index-th element, each built without windowless parent into an adapter of its own.
    template <class W>
    W* Built(size_t index)
    {
        const std::vector<Zolva::GUI::IChildCreate*>& widgets = m_Skin.GetSystemWidgets();
        if (index >= widgets.size())
            return nullptr;
        auto* adapter = dynamic_cast<Zolva::GUI::CLightWidgetAdapter*>(widgets[index]);
        return adapter ? dynamic_cast<W*>(adapter->GetRootWidget()) : nullptr;
    }
    // The layout cell of the index-th element.
    Zolva::GUI::CWidgetLayoutCell* CellOf(size_t index)
    {
        const std::vector<Zolva::Layout::ILayoutCell*>& cells = m_Skin.GetRootCells();
        return index < cells.size() ? dynamic_cast<Zolva::GUI::CWidgetLayoutCell*>(cells[index]) : nullptr;
    }

    // Counts the notifications of the event from now on.
    int& Count(Zolva::Core::IEventProvider& event)
    {
        m_Counts.push_back(std::make_shared<int>(0));
        int* count = m_Counts.back().get();
        m_Listeners.emplace_back(&event, std::make_shared<ZolvaTest::CFunctionCommand>([count] { ++*count; }));
        event.AddListener(*m_Listeners.back().second);
        return *count;
    }

    int Warnings(const std::string& text) const
    {
        int count = 0;
        for (const std::string& line : Messages(Zolva::Core::IMessageLog::kWarning))
            count += line == text ? 1 : 0;
        return count;
    }

private:
    std::vector<std::shared_ptr<int>> m_Counts;
    std::vector<std::pair<Zolva::Core::IEventProvider*, std::shared_ptr<ZolvaTest::CFunctionCommand>>> m_Listeners;
};

} // namespace SkinUITest
