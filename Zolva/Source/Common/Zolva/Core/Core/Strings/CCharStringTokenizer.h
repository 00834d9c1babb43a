#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"

namespace Zolva {
namespace Core {

// Walks the pieces of a source string between separators, forwards or backwards. A source with k separators
// yields k + 1 tokens, empty ones included; an empty source yields none. The tokenizer itself holds the
// current token. Once past the first or last token the tokenizer stays at the end until First or Last. The
// source is read at every step and must not change or go away during an iteration.
class CCharStringTokenizer : public CCharString
{
public:
    CCharStringTokenizer(const CCharString& source, char separator);

    void First();
    void Next();
    void Last();
    void Previous();
    bool IsEnd() const { return m_Ended; }
    const CCharString& GetToken() const { return *this; }

private:
    void SetEnd();
    void SetToken(int first, int last);

    const CCharString& m_Source;
    char m_Separator;
    int m_Position = 0;
    int m_Direction = 0;
    bool m_Ended = false;
};

} // namespace Core
} // namespace Zolva
