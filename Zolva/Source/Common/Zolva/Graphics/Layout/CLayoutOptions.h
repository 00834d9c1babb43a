#pragma once

#include "Zolva/Core/Core/Geometry/C2DPoint.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Graphics/Layout/ILayoutOptions.h"

namespace Zolva {
namespace Layout {

// The options record of one child: centered both ways, no explicit position, no ratios, no flex. Every setter
// that changes a value notifies the changed event once; an equal value changes nothing (a float counts as
// changed only when it is less or greater than the stored one, so a NaN is never stored). Belongs to the thread
// of its layout tree.
class CLayoutOptions : public virtual ILayoutOptions
{
public:
    CLayoutOptions();
    // Copies the values of other options; the changed event starts without listeners.
    explicit CLayoutOptions(const ILayoutOptions& other);
    CLayoutOptions(const CLayoutOptions& other);
    CLayoutOptions& operator=(const CLayoutOptions&) = delete;
    ~CLayoutOptions() override;

    void SetVAlign(Core::Align::EVAlign align) override;
    void SetHAlign(Core::Align::EHAlign align) override;
    // Ignored only when the value is equal and the position is already set.
    void SetHPosition(int position) override;
    void SetVPosition(int position) override;
    void SetWidthRatio(float ratio) override;
    void SetHeightRatio(float ratio) override;
    void SetFlex(float flex) override;
    Core::Align::EVAlign GetVAlign() const override;
    Core::Align::EHAlign GetHAlign() const override;
    int GetHPosition() const override;
    int GetVPosition() const override;
    float GetWidthRatio() const override;
    float GetHeightRatio() const override;
    float GetFlex() const override;
    Core::IEventProvider& GetChangedEvent() override;
    bool IsHPositionSet() const override;
    bool IsVPositionSet() const override;

private:
    void SetFloat(float& field, float value);

    Core::Align::EHAlign m_HAlign;
    Core::Align::EVAlign m_VAlign;
    Core::C2DPoint m_Position;
    bool m_HPositionSet;
    bool m_VPositionSet;
    float m_WidthRatio;
    float m_HeightRatio;
    float m_Flex;
    Core::CEventProvider m_ChangedEvent;
};

} // namespace Layout
} // namespace Zolva
