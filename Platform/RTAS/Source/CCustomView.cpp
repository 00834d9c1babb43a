/*
 * Keeps the rectangle that the host's editor calls set and read, and records drawing requests; the
 * base class paints nothing itself.
 */
#include "RTAS/CCustomView.h"

#include "RTAS/RTASCallRecord.h"

CCustomView::CCustomView() = default;

CCustomView::~CCustomView() = default;

void CCustomView::SetRect(const Rect& rect)
{
    RTASCallRecord().Append("CCustomView::SetRect(%d, %d, %d, %d)", rect.top, rect.left, rect.bottom, rect.right);
    m_Rect = rect;
}

void CCustomView::GetRect(Rect* rect) const
{
    if (rect)
        *rect = m_Rect;
}

void CCustomView::Draw(const Rect& area)
{
    RTASCallRecord().Append("CCustomView::Draw(%d, %d, %d, %d)", area.top, area.left, area.bottom, area.right);
}
