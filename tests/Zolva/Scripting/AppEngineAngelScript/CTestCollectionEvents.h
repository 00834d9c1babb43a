#pragma once

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Events/TArgEventProvider.h"
#include "Zolva/DataModel/IConstCollection.h"

namespace AppEngineAngelScriptTest {

// What every test collection answers alike: the two count events, which the derived collection notifies around
// its own changes (the new count before it changes its items, nothing after), and no disconnection or
// compilation work. The count and the items are the derived collection's.
class CTestCollectionEvents : public virtual Zolva::DataModel::IConstCollection
{
public:
    void Disconnect() override {}
    Zolva::Core::TIArgEventProvider<int>& GetCountChangingEvent() override { return m_CountChanging; }
    Zolva::Core::IEventProvider& GetCountChangedEvent() override { return m_CountChanged; }
    bool PreCompile() override { return true; }

protected:
    Zolva::Core::TArgEventProvider<int> m_CountChanging;
    Zolva::Core::CEventProvider m_CountChanged;
};

} // namespace AppEngineAngelScriptTest
