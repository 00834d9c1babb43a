#pragma once

#include "Zolva/Core/Core/Ownership/THolder.h"
#include "Zolva/DataModel/CCaptureText.h"
#include "Zolva/GUI/Widgets/CTooltipBase.h"

namespace Zolva {
namespace GUI {
namespace Widgets {

// A tooltip with a text of its own (initially ""); a new text shows at the next request. GUI thread only.
class CTooltip : public Core::THolder<DataModel::CCaptureText>, public CTooltipBase
{
public:
    explicit CTooltip(bool balloon = false);
    ~CTooltip() override;

    void SetText(const char* text);
    const char* GetText() const;
};

} // namespace Widgets
} // namespace GUI
} // namespace Zolva
