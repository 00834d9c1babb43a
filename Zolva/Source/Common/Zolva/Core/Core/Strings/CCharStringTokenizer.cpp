/*
 * Steps through the pieces of a source string in either direction, copying the current piece into
 * the tokenizer's own buffer. The position is the separator that bounds the current token on the
 * side of travel, with -1 and the source length acting as separators before and after the text.
 * First or Last has to be called before a token is read.
 */
#include "Zolva/Core/Core/Strings/CCharStringTokenizer.h"

namespace Zolva {
namespace Core {

CCharStringTokenizer::CCharStringTokenizer(const CCharString& source, char separator)
    : m_Source(source), m_Separator(separator)
{
}

void CCharStringTokenizer::SetEnd()
{
    m_Direction = 0;
    Clear(false);
    m_Ended = true;
    m_Position = m_Source.GetLength() + 1;
}

void CCharStringTokenizer::SetToken(int first, int last)
{
    const int length = m_Source.GetLength();
    if (last >= length)
        last = length - 1;
    // An empty token must be caught here: a leading separator gives the range 0 to -1, and
    // AssignSubString would read -1 as up to the end.
    if (first < 0 || last < first)
        Clear(false);
    else
        AssignSubString(m_Source, first, last, false);
}

void CCharStringTokenizer::First()
{
    const int length = m_Source.GetLength();
    if (length == 0)
    {
        SetEnd();
        return;
    }
    m_Direction = 1;
    m_Ended = false;
    Clear(false);
    if (m_Source.GetString()[0] == m_Separator)
    {
        m_Position = 0;
        return;
    }
    m_Position = -1;
    Next();
}

void CCharStringTokenizer::Next()
{
    // The end state lasts until First or Last.
    if (m_Ended)
        return;
    // Going backwards the position is the separator before the current token: one step moves it behind.
    int steps = 1;
    if (m_Direction == -1)
    {
        m_Direction = 1;
        steps = 2;
    }
    const int length = m_Source.GetLength();
    for (; steps > 0; --steps)
    {
        // For "a,b" the position goes 1, then 3, which is the length, and the next call ends the
        // walk.
        if (m_Position >= length)
        {
            SetEnd();
            return;
        }
        const int begin = m_Position + 1;
        int end = m_Source.FindChar(m_Separator, begin);
        if (end < 0 || end > length)
            end = length;
        m_Position = end;
        SetToken(begin, end - 1);
    }
}

void CCharStringTokenizer::Last()
{
    const int length = m_Source.GetLength();
    if (length == 0)
    {
        SetEnd();
        return;
    }
    m_Direction = -1;
    m_Position = length;
    m_Ended = false;
    Clear(false);
    Previous();
}

void CCharStringTokenizer::Previous()
{
    if (m_Ended)
        return;
    // Going forwards the position is the separator after the current token: one step moves it before.
    int steps = 1;
    // On "b" of "a,b,c" the position is 3 after going forwards; the first step yields "b" again
    // and the second yields "a".
    if (m_Direction == 1)
    {
        m_Direction = -1;
        steps = 2;
    }
    for (; steps > 0; --steps)
    {
        if (m_Position < 0)
        {
            SetEnd();
            return;
        }
        const int end = m_Position;
        // With end at 0 the start would be -1, which ReverseFindChar takes as a search from the
        // end of the text.
        m_Position = end > 0 ? m_Source.ReverseFindChar(m_Separator, end - 1) : -1;
        SetToken(m_Position + 1, end - 1);
    }
}

} // namespace Core
} // namespace Zolva
