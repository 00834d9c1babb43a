// COLLECTION and FOREACH in skins: their items are small skins built from the recorded content by nested handlers.

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"

#include "Zolva/SkinEngine/Collections/CSkinCollectionBase.h"
#include "Zolva/SkinEngine/GUI/Collections/CSkinUICollectionItemFactory.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"
#include "Zolva/SkinEngine/Parser/Templates/CTemplateNode.h"
#include "Zolva/SkinEngine/Parser/Templates/IParsedTemplate.h"

#include <algorithm>

namespace Zolva {
namespace AppEngine {

CSkinUICollectionItemFactory* CSkinUIElementsHandler::CreateItemFactory()
{
    IParsedTemplate* recorded = m_pParser->StopRecordingContent(nullptr);
    if (!recorded)
        return nullptr;
    // An element without content elements has nothing to build per item.
    const CTemplateNode* root = dynamic_cast<const CTemplateNode*>(recorded);
    if (root && root->GetChildCount() == 0)
    {
        delete recorded;
        return nullptr;
    }
    CSkinUICollectionItemFactory* factory =
        new CSkinUICollectionItemFactory(m_pParentSkinData ? *m_pParentSkinData : *m_pSkinData, recorded,
                                         *m_pResourcesManager, GetCurrentState(), m_pParser->GetPublicState());
    factory->SetWidgetOpenList(m_pWidgetOpenList);
    return factory;
}

bool CSkinUIElementsHandler::IsItemFactoryAdopted(const ISkinCollectionItemFactory* factory) const
{
    const std::vector<CSkinCollectionBase*>& collections = m_ModelFactory.GetCollections();
    return std::any_of(collections.begin(), collections.end(), [factory](const CSkinCollectionBase* collection) {
        return collection->GetItemFactory() == factory;
    });
}

bool CSkinUIElementsHandler::OnCollectionEnd()
{
    CSkinUICollectionItemFactory* factory = CreateItemFactory();
    if (!factory)
        return true;
    // Compared as handed over: a refused factory is gone once the call returns.
    const ISkinCollectionItemFactory* const handedOver = factory;
    const bool result = m_ModelFactory.SetCollectionItemFactory(factory);
    // A collection that was refused (its id taken) deletes the factory right away: it is not remembered then.
    if (IsItemFactoryAdopted(handedOver))
        m_ItemFactories.push_back(factory);
    return result;
}

bool CSkinUIElementsHandler::OnForEachEnd()
{
    CSkinUICollectionItemFactory* factory = CreateItemFactory();
    if (!factory)
        return true;
    // Compared as handed over: a refused factory is gone once the call returns.
    const ISkinCollectionItemFactory* const handedOver = factory;
    const bool result = m_ModelFactory.SetForEachItemFactory(factory);
    if (IsItemFactoryAdopted(handedOver))
        m_ItemFactories.push_back(factory);
    return result;
}

void CSkinUIElementsHandler::ForgetItemFactories()
{
    std::vector<CSkinUICollectionItemFactory*> factories;
    factories.swap(m_ItemFactories);
    for (CSkinUICollectionItemFactory* factory : factories)
        factory->SetWidgetOpenList(nullptr);
}

} // namespace AppEngine
} // namespace Zolva
