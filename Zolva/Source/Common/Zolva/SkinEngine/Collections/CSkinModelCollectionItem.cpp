/*
 * Gives a collection item its own model and takes that model's objects out of the parent when the
 * item is disconnected.
 */
#include "Zolva/SkinEngine/Collections/CSkinModelCollectionItem.h"

#include "Zolva/SkinEngine/Model/RemoveModelObjects.h"

namespace Zolva {
namespace AppEngine {

CSkinModelCollectionItem::CSkinModelCollectionItem(ISkinModel& parentModel)
    : m_pParentModel(&parentModel),
      m_Model(parentModel.GetTimerProvider(), parentModel.GetThreadInvoker(), nullptr)
{
}

CSkinModelCollectionItem::~CSkinModelCollectionItem()
{
    Disconnect();
}

void CSkinModelCollectionItem::Disconnect()
{
    // The destructor calls this again after an explicit Disconnect, so both steps must tolerate
    // repetition.
    RemoveModelObjects(*m_pParentModel, m_Model, true);
    m_Model.DisconnectAll();
}

} // namespace AppEngine
} // namespace Zolva
