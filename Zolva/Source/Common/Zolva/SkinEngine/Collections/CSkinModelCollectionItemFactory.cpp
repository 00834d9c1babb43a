#include "Zolva/SkinEngine/Collections/CSkinModelCollectionItemFactory.h"

#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Core/Serialization/ISerialize.h"
#include "Zolva/SkinEngine/Collections/CSkinModelCollectionItem.h"
#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"
#include "Zolva/SkinEngine/Parser/Templates/IParsedTemplate.h"
#include "Zolva/SkinEngine/Parser/Templates/IParsedTemplateInstance.h"

#include <memory>

namespace Zolva {
namespace AppEngine {

CSkinModelCollectionItemFactory::CSkinModelCollectionItemFactory(ISkinModel& parentModel,
                                                                 IParsedTemplate* itemTemplate,
                                                                 const Serialization::ISerialize& parserState)
    : m_pParentModel(&parentModel), m_pTemplate(itemTemplate), m_RetiredItems(parentModel.GetThreadInvoker())
{
    parserState.Serialize(m_ParserState);
}

CSkinModelCollectionItemFactory::~CSkinModelCollectionItemFactory()
{
    for (size_t index = m_Items.size(); index > 0; --index)
        delete m_Items[index - 1];
    m_Items.clear();
    delete m_pTemplate;
}

int CSkinModelCollectionItemFactory::GetCount() const
{
    return static_cast<int>(m_Items.size());
}

void CSkinModelCollectionItemFactory::BeginResize(int delta)
{
    if (delta >= 1)
        m_Items.resize(m_Items.size() + static_cast<size_t>(delta), nullptr);
}

void CSkinModelCollectionItemFactory::EndResize(int delta)
{
    if (delta >= 0)
        return;
    size_t removed = static_cast<size_t>(-static_cast<long long>(delta));
    if (removed > m_Items.size())
        removed = m_Items.size();
    // Places dropped with an item still in them (not destroyed by the collection) lose it here.
    const int kept = static_cast<int>(m_Items.size() - removed);
    for (int index = kept; index < GetCount(); ++index)
        DestroyItem(index);
    m_Items.resize(static_cast<size_t>(kept));
}

void CSkinModelCollectionItemFactory::CreateItem(int index, const Containers::IConstNamedAttributes& attributes)
{
    BuildItem(index, attributes, false);
}

void CSkinModelCollectionItemFactory::CreateTemplateItem(int index,
                                                         const Containers::IConstNamedAttributes& attributes)
{
    BuildItem(index, attributes, true);
}

void CSkinModelCollectionItemFactory::DestroyItem(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    CSkinModelCollectionItem* item = m_Items[static_cast<size_t>(index)];
    m_Items[static_cast<size_t>(index)] = nullptr;
    if (!item)
        return;
    // Out of the parent model and following nothing from now on; its objects may still be running.
    item->Disconnect();
    m_RetiredItems.Retire(item);
}

ISkinCollectionItem* CSkinModelCollectionItemFactory::GetItem(int index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_Items[static_cast<size_t>(index)];
}

void CSkinModelCollectionItemFactory::BuildItem(int index, const Containers::IConstNamedAttributes& attributes,
                                                bool templateItem)
{
    if (index < 0)
        return;
    DestroyItem(index);
    std::unique_ptr<CSkinModelCollectionItem> item(new CSkinModelCollectionItem(*m_pParentModel));
    {
        CoreUtilities::CMemMessageLog log;
        CSkinParser parser(&log);
        parser.GetPublicState().DeSerialize(m_ParserState);
        CSkinModelFactory factory(&log, parser, item->GetModel(), m_pParentModel);
        factory.OnModelElement(Containers::CNamedAttributes());
        if (m_pTemplate)
        {
            const std::unique_ptr<IParsedTemplateInstance> instance(m_pTemplate->Instantiate(attributes, &parser));
            instance->Run();
        }
        factory.FinishModel(templateItem);
    }
    if (index >= GetCount())
        m_Items.resize(static_cast<size_t>(index) + 1, nullptr);
    m_Items[static_cast<size_t>(index)] = item.release();
}

} // namespace AppEngine
} // namespace Zolva
