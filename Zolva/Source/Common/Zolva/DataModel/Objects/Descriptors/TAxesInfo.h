#pragma once

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/DescriptorText.h"

#include <array>
#include <cstddef>
#include <utility>

namespace Zolva {
namespace DataModel {
namespace Objects {

// The common body of the descriptors of functions (CCurveInfo, CSurfaceInfo): name and comment (heap copies; null
// stays null), N axis descriptors held by value (the last one the value axis), a default function of type F and a
// change event. I is the descriptor interface; K the constant function of type F that serves as the derived
// default: without an explicit default, GetDefaultFunction builds, on first use and again after every axis change,
// a K at the value axis' default value; Default is I's getter of the default function. Every change of an axis, through
// any of its setters, is a change of the descriptor. Every new value is copied or cloned before the value it replaces
// is released, so a descriptor may be given its own parts. Not synchronised: the derived default is built inside a
// const operation; a descriptor belongs to its owner's thread.
template <class I, std::size_t N, class F, class K, const F& (I::*Default)() const>
class TAxesInfo : public virtual I
{
public:
    typedef std::array<const IConstParamInfo*, N> Axes;

    const char* GetName() const override { return m_pName; }
    const char* GetComment() const override { return m_pComment; }
    Core::IEventProvider& GetEventProvider() const override { return m_EventProvider; }
    const IConstParamInfo& GetXInfo() const override { return m_Axes[0]; }
    const IConstParamInfo& GetXInfo() override { return m_Axes[0]; }
    const IConstParamInfo& GetYInfo() const override { return m_Axes[1]; }
    const IConstParamInfo& GetYInfo() override { return m_Axes[1]; }

    // Store a copy of the text (null stays null) and notify once.
    void SetName(const char* name)
    {
        ReplaceDescriptorText(m_pName, name);
        m_EventProvider.Notify();
    }
    void SetComment(const char* comment)
    {
        ReplaceDescriptorText(m_pComment, comment);
        m_EventProvider.Notify();
    }
    // Copy the axis from the descriptor; the axis notifies once, and so does this descriptor.
    void SetXInfo(const IConstParamInfo& xInfo) { m_Axes[0].CopyFrom(xInfo); }
    void SetYInfo(const IConstParamInfo& yInfo) { m_Axes[1].CopyFrom(yInfo); }
    // The axis descriptors themselves, for configuring them setter by setter; each notification of an axis is
    // one of this descriptor.
    CParamInfo& GetXParamInfo() { return m_Axes[0]; }
    CParamInfo& GetYParamInfo() { return m_Axes[1]; }

    // Copies axes, comment and name, and holds a clone of the other's default as the explicit default. Each axis
    // notifies its own listeners once; this descriptor notifies once. The other may be this descriptor.
    void CopyFrom(const I& other) { CopyParts(AxesOf(other), other.GetComment(), other.GetName(), (other.*Default)()); }

protected:
    // Axes copied from the given ones (default axes, real-valued with range and default 0 and empty texts, for
    // null); the explicit default is a clone of the given function, none for null. The change event starts without
    // listeners.
    TAxesInfo(const char* name, const char* comment, const Axes& axes, const F* defaultFunction)
        : TAxesInfo(std::make_index_sequence<N>(), name, comment, axes, defaultFunction)
    {}
    // Axes, name and comment copied from the other; the explicit default is a clone of the other's default.
    explicit TAxesInfo(const I& other)
        : TAxesInfo(other.GetName(), other.GetComment(), AxesOf(other), &(other.*Default)())
    {}
    // Notifies nothing; listeners still registered are forgotten, not deleted.
    ~TAxesInfo() override
    {
        delete[] m_pName;
        delete[] m_pComment;
        delete m_pDefault;
        delete m_pDerivedDefault;
        UnregisterAxisListener();
    }

    // The explicit default, or the derived one.
    const F& GetDefaultFunction() const
    {
        if (m_pDefault)
            return *m_pDefault;
        if (!m_pDerivedDefault)
            m_pDerivedDefault = new K(m_Axes[N - 1].GetDefaultValue());
        return *m_pDerivedDefault;
    }
    // Holds a clone of the function as the explicit default (it may be the current default) and notifies once.
    void SetDefaultFunction(const F& defaultFunction)
    {
        ReplaceDefault(defaultFunction.Clone());
        m_EventProvider.Notify();
    }
    // Copies the axes, the comment and the name, and holds a clone of the function as the explicit default. Each
    // axis notifies its own listeners once; this descriptor notifies once. The parts may be this descriptor's.
    void CopyParts(const Axes& axes, const char* comment, const char* name, const F& defaultFunction)
    {
        UnregisterAxisListener();
        for (std::size_t i = 0; i < N; ++i)
            m_Axes[i].CopyFrom(*axes[i]);
        ReplaceDescriptorText(m_pComment, comment);
        ReplaceDescriptorText(m_pName, name);
        ReplaceDefault(defaultFunction.Clone());
        RegisterAxisListener();
        m_EventProvider.Notify();
    }

    CParamInfo m_Axes[N];

private:
    template <std::size_t... Is>
    TAxesInfo(std::index_sequence<Is...>, const char* name, const char* comment, const Axes& axes,
              const F* defaultFunction)
        : m_Axes{MakeAxis(axes[Is])...}, m_pName(DuplicateDescriptorText(name)),
          m_pComment(DuplicateDescriptorText(comment)), m_AxisListener(this, &TAxesInfo::OnAxisInfoChanged),
          m_pDefault(defaultFunction ? defaultFunction->Clone() : nullptr), m_pDerivedDefault(nullptr)
    {
        RegisterAxisListener();
    }

    static Axes AxesOf(const I& other)
    {
        if constexpr (N == 3)
            return {&other.GetXInfo(), &other.GetYInfo(), &other.GetZInfo()};
        else
            return {&other.GetXInfo(), &other.GetYInfo()};
    }
    static CParamInfo MakeAxis(const IConstParamInfo* axis) { return axis ? CParamInfo(*axis) : CParamInfo(); }

    // Run by every axis notification: drops the derived default, then notifies this descriptor.
    void OnAxisInfoChanged()
    {
        delete m_pDerivedDefault;
        m_pDerivedDefault = nullptr;
        m_EventProvider.Notify();
    }
    void RegisterAxisListener()
    {
        // Removing first makes a repeated registration harmless.
        UnregisterAxisListener();
        for (CParamInfo& axis : m_Axes)
            axis.GetEventProvider().AddListener(m_AxisListener);
    }
    void UnregisterAxisListener()
    {
        for (CParamInfo& axis : m_Axes)
            axis.GetEventProvider().RemoveListener(&m_AxisListener);
    }
    void ReplaceDefault(F* clone)
    {
        delete m_pDerivedDefault;
        m_pDerivedDefault = nullptr;
        delete m_pDefault;
        m_pDefault = clone;
    }

    char* m_pName;
    char* m_pComment;
    mutable Core::CEventProvider m_EventProvider;
    Core::TCommand<TAxesInfo> m_AxisListener;
    F* m_pDefault;
    mutable F* m_pDerivedDefault;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
