#include "Zolva/SkinEngine/Collections/CRetiredCollectionItems.h"

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/System/IThreadInvoker.h"
#include "Zolva/SkinEngine/Collections/ISkinCollectionItem.h"

namespace Zolva {
namespace AppEngine {

// Deletes the retired items when the invoker runs it; a command the invoker drops unrun lets a later retirement
// post again.
class CRetiredCollectionItems::CPostedDeletion : public Core::ICommand
{
public:
    explicit CPostedDeletion(const std::shared_ptr<SRetired>& retired) : m_pRetired(retired) {}
    ~CPostedDeletion() override { m_pRetired->m_Posted = false; }
    CPostedDeletion(const CPostedDeletion&) = delete;
    CPostedDeletion& operator=(const CPostedDeletion&) = delete;

    void Execute() override
    {
        m_pRetired->m_Posted = false;
        DeleteItems(*m_pRetired);
    }

private:
    std::shared_ptr<SRetired> m_pRetired;
};

CRetiredCollectionItems::CRetiredCollectionItems(System::IThreadInvoker* invoker)
    : m_pInvoker(invoker), m_pRetired(std::make_shared<SRetired>())
{
}

CRetiredCollectionItems::~CRetiredCollectionItems()
{
    DeleteItems(*m_pRetired);
}

void CRetiredCollectionItems::Retire(ISkinCollectionItem* item)
{
    if (!item)
        return;
    m_pRetired->m_Items.push_back(item);
    if (!m_pInvoker || m_pRetired->m_Posted)
        return;
    m_pRetired->m_Posted = true;
    // The invoker owns the command from here on, whether it accepts it or not.
    if (!m_pInvoker->Post(new CPostedDeletion(m_pRetired), true))
        m_pRetired->m_Posted = false;
}

void CRetiredCollectionItems::DeleteRetired()
{
    DeleteItems(*m_pRetired);
}

int CRetiredCollectionItems::GetRetiredCount() const
{
    return static_cast<int>(m_pRetired->m_Items.size());
}

void CRetiredCollectionItems::DeleteItems(SRetired& retired)
{
    // Deleting an item may retire further items (of its own nested collections, into their own lists) but never
    // into this one; the list is taken first all the same.
    std::vector<ISkinCollectionItem*> items;
    items.swap(retired.m_Items);
    for (ISkinCollectionItem* item : items)
        delete item;
}

} // namespace AppEngine
} // namespace Zolva
