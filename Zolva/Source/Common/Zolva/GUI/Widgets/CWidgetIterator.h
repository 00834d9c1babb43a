#pragma once

#include "Zolva/Core/Containers/I2WaysIterator.h"

namespace Zolva {
namespace GUI {

class IWidget;

// Walks the widgets of a widget's child views (an adapter for a foreign view), looking at the view's subviews at
// each step (it keeps no copy). The container's iterator names map to the walk: MoveToFirst is First, MoveToNext
// Next, MoveToLast Last, MoveToPrevious Previous, IsAtEnd IsDone, MoveToEnd SetDone. Without a view every step
// gives none. A current widget is valid only until the next call into the toolkit. GUI thread only.
class CWidgetIterator : public Containers::I2WaysIterator<IWidget*>
{
public:
    explicit CWidgetIterator(IWidget* widget) : m_pWidget(widget), m_pCurrent(nullptr), m_Index(-1) {}

    bool IsAtEnd() const override { return m_pCurrent == nullptr; }
    void MoveToEnd() override { m_pCurrent = nullptr; }
    void MoveToFirst() override;
    void MoveToNext() override;
    IWidget* const& GetCurrent() const override { return m_pCurrent; }
    IWidget*& GetCurrent() override { return m_pCurrent; }
    void MoveToLast() override;
    void MoveToPrevious() override;

    bool IsDone() const { return IsAtEnd(); }
    void SetDone() { MoveToEnd(); }
    void First() { MoveToFirst(); }
    void Next() { MoveToNext(); }
    void Last() { MoveToLast(); }
    void Previous() { MoveToPrevious(); }

private:
    // current := the widget of subview index when it exists, else none.
    void Select();

    IWidget* m_pWidget;
    IWidget* m_pCurrent;
    int m_Index;
};

} // namespace GUI
} // namespace Zolva
