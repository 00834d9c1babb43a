/*
 * Ties an item's own skin data to the parent skin on construction and undoes this in Disconnect,
 * which the destructor runs while the skin data still exists.
 */
#include "Zolva/SkinEngine/GUI/Collections/CSkinUICollectionItem.h"

#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"
#include "Zolva/SkinEngine/Model/RemoveModelObjects.h"

namespace Zolva {
namespace AppEngine {

CSkinUICollectionItem::CSkinUICollectionItem(ISkinUI& parentSkinUI)
    : m_pParentSkinUI(&parentSkinUI),
      m_SkinData(parentSkinUI.GetSkinModel().GetTimerProvider(), parentSkinUI.GetSkinModel().GetThreadInvoker(),
                 nullptr),
      m_Registered(true)
{
    m_pParentSkinUI->AddControl(&m_SkinData);
}

CSkinUICollectionItem::~CSkinUICollectionItem()
{
    Disconnect();
}

void CSkinUICollectionItem::Disconnect()
{
    if (m_Registered)
    {
        // Cleared before the call, so RemoveControl runs once per item even if it leads back here.
        m_Registered = false;
        m_pParentSkinUI->RemoveControl(&m_SkinData);
    }
    RemoveModelObjects(m_pParentSkinUI->GetSkinModel(), m_SkinData.GetSkinModel(), true);
    m_SkinData.Disconnect();
}

} // namespace AppEngine
} // namespace Zolva
