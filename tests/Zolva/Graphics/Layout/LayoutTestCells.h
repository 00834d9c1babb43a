#pragma once

#include "Zolva/Graphics/Layout/CGroupLayoutCell.h"
#include "Zolva/Graphics/Layout/CLayoutCell.h"

#include "Support/TestCommands.h"

#include <memory>

namespace ZolvaTest {

// A leaf of fixed size: an empty group whose size does not follow its (empty) content, as a widget cell of that
// size would be.
inline Zolva::Layout::CGroupLayoutCell* NewLeaf(int width, int height)
{
    auto* leaf = new Zolva::Layout::CGroupLayoutCell(width, height, 0, 0, 0, Zolva::Layout::LayoutVertical);
    leaf->SetAutoSize(false);
    return leaf;
}

// A leaf that counts its destruction.
class CDestroyCountingLeaf : public Zolva::Layout::CGroupLayoutCell
{
public:
    CDestroyCountingLeaf(int width, int height, int& destroyed)
        : CGroupLayoutCell(width, height, 0, 0, 0, Zolva::Layout::LayoutVertical), m_Destroyed(destroyed)
    {
        SetAutoSize(false);
    }
    ~CDestroyCountingLeaf() override { ++m_Destroyed; }

private:
    int& m_Destroyed;
};

// The plain cell: counts its size updates and arrangements and remembers where it was placed.
class CCountingCell : public Zolva::Layout::CLayoutCell
{
public:
    void RemoveAllCells() override {}
    void UpdateSize() override
    {
        ++m_Updates;
        ClearDirty();
    }
    void Arrange(const Zolva::Core::C2DPoint& layoutPosition, const Zolva::Core::C2DPoint& position) override
    {
        ++m_Arrangements;
        const Zolva::Core::C2DPoint newPosition = position;
        SetLayoutPosition(layoutPosition);
        SetPosition(newPosition);
    }

    int m_Updates = 0;
    int m_Arrangements = 0;
};

// Counts the notifications of one event for as long as it lives.
class CEventCounter
{
public:
    explicit CEventCounter(Zolva::Core::IEventProvider& event) : m_Event(event), m_Command([this] { ++m_Count; })
    {
        m_Event.AddListener(m_Command);
    }
    ~CEventCounter() { m_Event.RemoveListener(&m_Command); }

    CEventCounter(const CEventCounter&) = delete;
    CEventCounter& operator=(const CEventCounter&) = delete;

    int Take()
    {
        const int count = m_Count;
        m_Count = 0;
        return count;
    }

private:
    Zolva::Core::IEventProvider& m_Event;
    CFunctionCommand m_Command;
    int m_Count = 0;
};

} // namespace ZolvaTest
