/*
 * Edits a string through a control: text goes straight to the string, while a gesture reaches it
 * only when the base viewer's own capture call returns true.
 */
#include "Zolva/DataModel/Controls/CStringControl.h"

namespace Zolva {
namespace DataModel {
namespace Controls {

CStringControl::CStringControl(Objects::ICaptureString& string) : CBaseStringViewer(string), m_pControlledString(&string)
{
}

CStringControl::~CStringControl()
{
    EndCapture();
}

void CStringControl::SetValue(const char* text)
{
    m_pControlledString->SetValue(text);
}

void CStringControl::BeginCapture()
{
    if (BeginOwnCapture())
        m_pControlledString->BeginCapture();
}

void CStringControl::EndCapture()
{
    if (EndOwnCapture())
        m_pControlledString->EndCapture();
}

void CStringControl::Connect(Objects::ICaptureString& string)
{
    // Must run before the pointer moves, so the end reaches the string on which the gesture began.
    EndCapture();
    m_pControlledString = &string;
    SetString(string);
}

} // namespace Controls
} // namespace DataModel
} // namespace Zolva
