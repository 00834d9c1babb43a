#pragma once

#include "Zolva/Core/Core/CEventProvider.h"
#include "Zolva/Core/Core/TCommand.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstCurveInfo.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The descriptor of a curve y = f(x): name and comment (heap copies; null stays null and GetName and GetComment
// then return null), an x-axis and a y-axis parameter descriptor held by value (y is the value axis), a default
// curve and a change event. A passive record that notifies its listeners synchronously after each change; every
// change of an axis descriptor, through any of its setters, is a change of the curve descriptor.
//
// The default is explicit (set by the value constructor, a copy, CopyFrom or SetDefaultCurve) or derived: without
// an explicit default, GetDefaultCurve builds, on first use and again after every axis change, a constant function
// at the y axis' default value. A copy holds a clone of whatever default the source returned, so from then on it no
// longer follows its own y axis; nothing turns an explicit default back into a derived one.
//
// Owns its axes, texts and defaults. Every new value is copied or cloned from its source before the value it
// replaces is released, so a descriptor may be given its own parts and assigned to itself. Not synchronised: the
// derived default is built inside a const operation; a descriptor belongs to its owner's thread.
class CCurveInfo : public virtual IConstCurveInfo
{
public:
    // Both axes real-valued with range and default 0 and empty texts; no explicit default.
    explicit CCurveInfo(const char* name = "", const char* comment = "");
    // Axes copied from x and y; the explicit default is a clone of the given curve, none for null.
    CCurveInfo(const char* name, const char* comment, const IConstParamInfo& xInfo, const IConstParamInfo& yInfo,
               const Math::IFunction* defaultCurve);
    // Axes, name and comment copied; the explicit default is a clone of the other's GetDefaultCurve. The change
    // event starts without listeners.
    CCurveInfo(const CCurveInfo& other);
    explicit CCurveInfo(const IConstCurveInfo& other);
    // Notifies nothing; listeners still registered are forgotten, not deleted.
    ~CCurveInfo() override;

    const char* GetName() const override;
    const char* GetComment() const override;
    Core::IEventProvider& GetEventProvider() const override;
    const IConstParamInfo& GetXInfo() const override;
    const IConstParamInfo& GetXInfo() override;
    const IConstParamInfo& GetYInfo() const override;
    const IConstParamInfo& GetYInfo() override;
    const Math::IFunction& GetDefaultCurve() const override;

    // Store a copy of the text (null stays null) and notify once.
    void SetName(const char* name);
    void SetComment(const char* comment);
    // Copy the axis from the descriptor; the axis notifies once, and so does this descriptor.
    void SetXInfo(const IConstParamInfo& xInfo);
    void SetYInfo(const IConstParamInfo& yInfo);
    // The axis descriptors themselves, for configuring them setter by setter; each notification of an axis is
    // one of this descriptor.
    CParamInfo& GetXParamInfo();
    CParamInfo& GetYParamInfo();
    // Holds a clone of the curve as the explicit default (the curve may be the current default) and notifies
    // once.
    void SetDefaultCurve(const Math::IFunction& defaultCurve);

    // Copies axes, comment and name, and holds a clone of the other's default as the explicit default. Each axis
    // notifies its own listeners once; this descriptor notifies once. The other may be this descriptor.
    void CopyFrom(const IConstCurveInfo& other);
    // CopyFrom.
    CCurveInfo& operator=(const IConstCurveInfo& other);
    CCurveInfo& operator=(const CCurveInfo& other);

private:
    // Run by every axis notification: drops the derived default, then notifies this descriptor.
    void OnAxisInfoChanged();
    void RegisterAxisListener();
    void UnregisterAxisListener();
    void ReplaceDefault(Math::IFunction* clone);

    CParamInfo m_XInfo;
    CParamInfo m_YInfo;
    char* m_pName;
    char* m_pComment;
    mutable Core::CEventProvider m_EventProvider;
    Core::TCommand<CCurveInfo> m_AxisListener;
    Math::IFunction* m_pDefault;
    mutable Math::IFunction* m_pDerivedDefault;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
