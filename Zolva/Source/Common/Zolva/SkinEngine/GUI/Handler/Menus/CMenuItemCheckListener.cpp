/*
 * Keeps a menu item's check mark in step with a parameter by registering the object itself on the
 * parameter's value-changed event. Construction does not touch the mark, so the creator calls
 * Execute once for the initial state.
 */
#include "Zolva/SkinEngine/GUI/Handler/Menus/CMenuItemCheckListener.h"

#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureParam.h"
#include "Zolva/GUI/Menus/IMenu.h"

namespace Zolva {
namespace AppEngine {

CMenuItemCheckListener::CMenuItemCheckListener(DataModel::Objects::IConstCaptureParam& param, GUI::IMenu& menu,
                                               int itemIndex)
    : m_pParam(&param), m_pMenu(&menu), m_ItemIndex(itemIndex)
{
    m_pParam->GetValueChangedEvent().AddListener(*this);
}

CMenuItemCheckListener::~CMenuItemCheckListener()
{
    if (m_pParam)
        m_pParam->GetValueChangedEvent().RemoveListener(this);
}

void CMenuItemCheckListener::Execute()
{
    if (m_pParam && m_pMenu)
        m_pMenu->SetItemChecked(m_ItemIndex, m_pParam->GetValue() != 0);
}

void CMenuItemCheckListener::Disconnect()
{
    // The pointers cleared below turn a later Execute, a second Disconnect and the destructor into
    // no-ops.
    if (m_pParam)
        m_pParam->GetValueChangedEvent().RemoveListener(this);
    m_pParam = nullptr;
    m_pMenu = nullptr;
}

} // namespace AppEngine
} // namespace Zolva
