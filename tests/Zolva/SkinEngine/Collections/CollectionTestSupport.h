#pragma once

// An item factory that records what a collection asks of it, and a journal that also follows the collection's
// events, so that tests can check the order of builds, disconnections, destructions and notifications.

#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/SkinEngine/Collections/CSkinCollectionBase.h"
#include "Zolva/SkinEngine/Collections/ISkinCollectionItem.h"
#include "Zolva/SkinEngine/Collections/ISkinCollectionItemFactory.h"
#include "Support/TestCommands.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace CollectionTest {

using Zolva::AppEngine::CSkinCollectionBase;
using Zolva::AppEngine::ISkinCollectionItem;
using Zolva::AppEngine::ISkinCollectionItemFactory;
using Zolva::Containers::IConstNamedAttributes;

typedef std::vector<std::string> Journal;

// An item that writes its disconnections and its destruction into the journal under its tag.
class CJournalItem : public ISkinCollectionItem
{
public:
    CJournalItem(Journal& journal, std::string tag) : m_pJournal(&journal), m_Tag(std::move(tag)) {}
    ~CJournalItem() override { m_pJournal->push_back("destroy " + m_Tag); }
    void Disconnect() override { m_pJournal->push_back("disconnect " + m_Tag); }

private:
    Journal* m_pJournal;
    std::string m_Tag;
};

// Writes "begin <delta>", "build <index> <attributes>", "template <index> <attributes>", "destroy <tag>" and
// "end <delta>"; the attributes are written as name=value pairs in name order. Items are tagged with the journal
// tag and their index.
class CJournalItemFactory : public ISkinCollectionItemFactory
{
public:
    CJournalItemFactory(Journal& journal, std::string tag, int* deleted = nullptr)
        : m_pJournal(&journal), m_Tag(std::move(tag)), m_pDeleted(deleted)
    {
    }
    ~CJournalItemFactory() override
    {
        if (m_pDeleted)
            ++*m_pDeleted;
    }

    int GetCount() const override { return static_cast<int>(m_Items.size()); }
    void BeginResize(int delta) override
    {
        m_pJournal->push_back(m_Tag + "begin " + std::to_string(delta));
        if (delta > 0)
            m_Items.resize(m_Items.size() + static_cast<size_t>(delta));
    }
    void CreateItem(int index, const IConstNamedAttributes& attributes) override { Build("build", index, attributes); }
    void CreateTemplateItem(int index, const IConstNamedAttributes& attributes) override
    {
        Build("template", index, attributes);
    }
    void DestroyItem(int index) override { m_Items[static_cast<size_t>(index)].reset(); }
    ISkinCollectionItem* GetItem(int index) override
    {
        return index >= 0 && index < GetCount() ? m_Items[static_cast<size_t>(index)].get() : nullptr;
    }
    void EndResize(int delta) override
    {
        m_pJournal->push_back(m_Tag + "end " + std::to_string(delta));
        if (delta < 0)
            m_Items.resize(m_Items.size() - static_cast<size_t>(-delta));
    }

    // The attributes the item of the index was built with.
    std::map<std::string, std::string> AttributesOf(int index) const { return m_Attributes.at(index); }

private:
    void Build(const char* kind, int index, const IConstNamedAttributes& attributes)
    {
        std::map<std::string, std::string> values;
        std::unique_ptr<Zolva::Containers::IConstValueIterator<const char*>> names(attributes.CreateNamesIterator());
        for (names->MoveToFirst(); !names->IsAtEnd(); names->MoveToNext())
            values[names->GetCurrent()] = attributes.GetValue(names->GetCurrent());
        std::string line = m_Tag + kind + " " + std::to_string(index);
        for (const auto& value : values)
            line += " " + value.first + "=" + value.second;
        m_pJournal->push_back(line);
        m_Attributes[index] = values;
        m_Items[static_cast<size_t>(index)].reset(new CJournalItem(*m_pJournal, m_Tag + std::to_string(index)));
    }

    Journal* m_pJournal;
    std::string m_Tag;
    int* m_pDeleted;
    std::vector<std::unique_ptr<CJournalItem>> m_Items;
    std::map<int, std::map<std::string, std::string>> m_Attributes;
};

// Writes "<tag>changing <count>" and "<tag>changed <count>" while alive.
class CCollectionEvents
{
public:
    CCollectionEvents(CSkinCollectionBase& collection, Journal& journal, std::string tag = "")
        : m_pCollection(&collection),
          m_Changing([&journal, tag](int count) { journal.push_back(tag + "changing " + std::to_string(count)); }),
          m_Changed([&journal, tag, &collection] {
              journal.push_back(tag + "changed " + std::to_string(collection.GetCount()));
          })
    {
        collection.GetCountChangingEvent().AddListener(&m_Changing);
        collection.GetCountChangedEvent().AddListener(&m_Changed);
    }
    ~CCollectionEvents()
    {
        m_pCollection->GetCountChangingEvent().RemoveListener(&m_Changing);
        m_pCollection->GetCountChangedEvent().RemoveListener(&m_Changed);
    }

private:
    CSkinCollectionBase* m_pCollection;
    ZolvaTest::TFunctionArgCommand<int> m_Changing;
    ZolvaTest::CFunctionCommand m_Changed;
};

} // namespace CollectionTest
