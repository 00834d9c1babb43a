#pragma once

#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/SkinEngine/Collections/CSkinCollectionBase.h"

#include <vector>

namespace Zolva {
namespace AppEngine {

// The collection of a FOREACH element: its count follows its sources, other collections connected by name, and is
// always the smallest of their counts (0 without a source). Item i also gets, for every source in connection
// order, the attribute <source name>_<item name> = <source name>[i] (<source name>[] for the template item).
//
// When a source is about to shrink below this collection's count, the items that will go are disconnected at once,
// before the source touches its own items; they are destroyed when the source's count-changed event arrives.
// The sources are not owned. Disconnect (and destruction) leaves them. A source that is a skin collection and is
// destroyed first is let go of when it goes (its destroying event) and counts as 0 from then on: the items that
// named its items are gone with them.
class CForEachSkinCollection : public CSkinCollectionBase
{
public:
    explicit CForEachSkinCollection(const char* id);
    // Disconnect, then the base's destruction.
    ~CForEachSkinCollection() override;

    // Appends the source, follows its count events (and its destroying event when it is a skin collection), and
    // takes the count over. A collection given as its own source is ignored.
    void ConnectCollection(const char* name, DataModel::IConstCollection& source);
    int GetSourceCount() const { return static_cast<int>(m_Sources.size()); }

    // The listeners registered with every source.
    void OnSourceCountChanging(int count);
    void OnSourceChanged();
    void OnSourceDestroying(DataModel::IConstCollection& source);

    // Disconnects every item, leaves every source and forgets them.
    void Disconnect() override;
    void SetItemAttributes(Containers::CNamedAttributes& attributes, int index) override;
    // Pre-compiles every source (all of them, whatever each answers); true when all answered true.
    bool PrepareSources() override;

private:
    struct CSource
    {
        Core::CCharString m_Name;
        // Null once the source went.
        DataModel::IConstCollection* m_pSource;
    };

    int ComputeCount() const;
    void Leave(DataModel::IConstCollection& source);

    std::vector<CSource> m_Sources;
    Core::TArgCommand<CForEachSkinCollection, int> m_OnSourceCountChanging;
    Core::TCommand<CForEachSkinCollection> m_OnSourceChanged;
    Core::TArgCommand<CForEachSkinCollection, DataModel::IConstCollection&> m_OnSourceDestroying;
};

} // namespace AppEngine
} // namespace Zolva
