#pragma once

namespace Zolva {
namespace Core {

// The doubly linked registration lists of the event providers and of the timer serializer: any node type with
// m_pPrevious and m_pNext.

// Appends the node (its links already set to the old last node and null) at the end of the list.
template <class Node>
void AppendListenerNode(Node*& first, Node*& last, Node* node)
{
    if (last)
        last->m_pNext = node;
    else
        first = node;
    last = node;
}

// Takes the node out of the list and deletes it.
template <class Node>
void DeleteListenerNode(Node*& first, Node*& last, Node* node)
{
    if (node->m_pPrevious)
        node->m_pPrevious->m_pNext = node->m_pNext;
    else
        first = node->m_pNext;
    if (node->m_pNext)
        node->m_pNext->m_pPrevious = node->m_pPrevious;
    else
        last = node->m_pPrevious;
    delete node;
}

// Deletes every node from the first on.
template <class Node>
void DeleteListenerNodes(Node* first)
{
    while (first)
    {
        Node* next = first->m_pNext;
        delete first;
        first = next;
    }
}

} // namespace Core
} // namespace Zolva
