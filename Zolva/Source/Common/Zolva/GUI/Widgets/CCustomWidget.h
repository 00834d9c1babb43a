#pragma once

#include "Zolva/GUI/Widgets/CWidget.h"

namespace Zolva {
namespace GUI {

// A plain widget for application-drawn content: its view is of the run-time class "CWidget" over NSView. The
// construction option is kept for subclasses; the widget core does not use it.
class CCustomWidget : public CWidget
{
public:
    explicit CCustomWidget(bool option = false) : m_Option(option) {}
    bool CreateNative(IWidget& parent) override;
    bool GetOption() const { return m_Option; }

private:
    bool m_Option;
};

} // namespace GUI
} // namespace Zolva
