#pragma once

#include "Zolva/Core/Core/CEventProvider.h"
#include "Zolva/Core/Core/TCommand.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstSurfaceInfo.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The descriptor of a surface z = f(x, y): name and comment (heap copies; null stays null and GetName and
// GetComment then return null), x-axis, y-axis and z-axis parameter descriptors held by value (x and y are the
// coordinates, z the value axis), a default surface and a change event. A passive record that notifies its
// listeners synchronously after each change; every change of an axis descriptor, through any of its setters, is a
// change of the surface descriptor.
//
// The default is explicit (set by the value constructor, a copy, CopyFrom or SetDefaultSurface) or derived: without
// an explicit default, GetDefaultSurface builds, on first use and again after every axis change, a constant function
// at the z axis' default value. A copy holds a clone of whatever default the source returned, so from then on it
// no longer follows its own z axis; nothing turns an explicit default back into a derived one.
//
// Owns its axes, texts and defaults. Every new value is copied or cloned from its source before the value it
// replaces is released, so a descriptor may be given its own parts and assigned to itself. Not synchronised: the
// derived default is built inside a const operation; a descriptor belongs to its owner's thread.
class CSurfaceInfo : public virtual IConstSurfaceInfo
{
public:
    // All three axes real-valued with range and default 0 and empty texts; no explicit default.
    explicit CSurfaceInfo(const char* name = "", const char* comment = "");
    // Axes copied from x, y and z; the explicit default is a clone of the given surface, none for null.
    CSurfaceInfo(const char* name, const char* comment, const IConstParamInfo& xInfo, const IConstParamInfo& yInfo,
                 const IConstParamInfo& zInfo, const Math::IBinaryFunction* defaultSurface);
    // Axes, name and comment copied; the explicit default is a clone of the other's GetDefaultSurface. The change
    // event starts without listeners.
    CSurfaceInfo(const CSurfaceInfo& other);
    explicit CSurfaceInfo(const IConstSurfaceInfo& other);
    // Notifies nothing; listeners still registered are forgotten, not deleted.
    ~CSurfaceInfo() override;

    const char* GetName() const override;
    const char* GetComment() const override;
    Core::IEventProvider& GetEventProvider() const override;
    const IConstParamInfo& GetXInfo() const override;
    const IConstParamInfo& GetXInfo() override;
    const IConstParamInfo& GetYInfo() const override;
    const IConstParamInfo& GetYInfo() override;
    const IConstParamInfo& GetZInfo() const override;
    const IConstParamInfo& GetZInfo() override;
    const Math::IBinaryFunction& GetDefaultSurface() const override;

    // Store a copy of the text (null stays null) and notify once.
    void SetName(const char* name);
    void SetComment(const char* comment);
    // Copy the axis from the descriptor; the axis notifies once, and so does this descriptor.
    void SetXInfo(const IConstParamInfo& xInfo);
    void SetYInfo(const IConstParamInfo& yInfo);
    void SetZInfo(const IConstParamInfo& zInfo);
    // The axis descriptors themselves, for configuring them setter by setter; each notification of an axis is
    // one of this descriptor.
    CParamInfo& GetXParamInfo();
    CParamInfo& GetYParamInfo();
    CParamInfo& GetZParamInfo();
    // Holds a clone of the surface as the explicit default (the surface may be the current default) and
    // notifies once.
    void SetDefaultSurface(const Math::IBinaryFunction& defaultSurface);

    // Copies axes, comment and name, and holds a clone of the other's default as the explicit default. Each axis
    // notifies its own listeners once; this descriptor notifies once. The other may be this descriptor.
    void CopyFrom(const IConstSurfaceInfo& other);
    // CopyFrom.
    CSurfaceInfo& operator=(const IConstSurfaceInfo& other);
    CSurfaceInfo& operator=(const CSurfaceInfo& other);

private:
    // Run by every axis notification: drops the derived default, then notifies this descriptor.
    void OnAxisInfoChanged();
    void RegisterAxisListener();
    void UnregisterAxisListener();
    void ReplaceDefault(Math::IBinaryFunction* clone);

    CParamInfo m_XInfo;
    CParamInfo m_YInfo;
    CParamInfo m_ZInfo;
    char* m_pName;
    char* m_pComment;
    mutable Core::CEventProvider m_EventProvider;
    Core::TCommand<CSurfaceInfo> m_AxisListener;
    Math::IBinaryFunction* m_pDefault;
    mutable Math::IBinaryFunction* m_pDerivedDefault;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
