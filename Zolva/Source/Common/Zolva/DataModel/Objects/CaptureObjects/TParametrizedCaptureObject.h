#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/CoreUtilities/CCharStringHash.h"
#include "Zolva/DataModel/CChangeChainStep.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CConstCaptureCurve.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CConstCaptureSurface.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CConstantToCaptureParamAdapter.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureCurve.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureSurface.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IFormulaSources.h"
#include "Zolva/DataModel/TIConstCaptureObjectWrapper.h"
#include "Zolva/Math/Formula/TIParametrizedFunction.h"
#include "Zolva/Math/Functions/IBinaryFunction.h"
#include "Zolva/Math/Functions/IConstant.h"
#include "Zolva/Math/Functions/IFunction.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Zolva {
namespace DataModel {
namespace Objects {

// A read-only model object whose value is a formula over other model objects: a number (F = IConstant over
// CConstantToCaptureParamAdapter), a curve (IFunction over CConstCaptureCurve) or a surface (IBinaryFunction over
// CConstCaptureSurface). The formula's names are bound one by one to read-only parameters, curves and surfaces
// (ConnectParam, ConnectCurve, ConnectSurface); each notification of a bound object pushes its value into the
// formula and, when the formula uses the name, notifies the formula object's value-changed event (without
// comparing values). Captures of bound objects are relayed: one begin when the first starts and one end when the
// last ends (a bound object's end counts only after its own begin, and binding its name to another object ends its
// part of the gesture); IsCaptured stays false. The value is the live function tree, evaluated whenever it is read.
//
// A formula object tells which formula objects it is bound to (IFormulaSources), so that whoever binds the names
// can refuse a binding that would close a cycle among formula objects; binding itself checks nothing.
//
// Owns the parametrized function and its handlers; the bound objects are not owned and must stay alive until
// Disconnect. Not synchronised: used on the thread that changes the bound objects. Binding allocates; pushing
// a number does not (a curve or surface is cloned into the formula at each push).
template <class F, class Base, class T, class Info>
class TParametrizedCaptureObject : public Base,
                                   public virtual TIConstCaptureObjectWrapper<T, Info>,
                                   public virtual IFormulaSources
{
public:
    typedef Math::TIParametrizedFunction<F> Function;
    typedef IConstCaptureParam ParamSource;
    typedef IConstCaptureCurve CurveSource;
    typedef IConstCaptureSurface SurfaceSource;

    // One bound name: listens to the source's capture and value-changed events until destroyed.
    template <class S>
    class THandler
    {
    public:
        // Listens to the source and pushes its current value.
        THandler(TParametrizedCaptureObject& owner, const char* name, S& source)
            : m_pOwner(&owner), m_Name(name), m_pSource(&source), m_InCapture(false),
              m_BeginCapture(this, &THandler::OnBeginCapture),
              m_EndCapture(this, &THandler::OnEndCapture), m_ValueChanged(this, &THandler::OnValueChanged)
        {
            source.GetBeginCaptureEvent().AddListener(m_BeginCapture);
            source.GetEndCaptureEvent().AddListener(m_EndCapture);
            source.GetValueChangedEvent().AddListener(m_ValueChanged);
            if (IFormulaSources* formula = dynamic_cast<IFormulaSources*>(&source))
                formula->AddFormulaDependent(owner);
            OnValueChanged();
        }
        ~THandler()
        {
            if (IFormulaSources* formula = dynamic_cast<IFormulaSources*>(m_pSource))
                formula->RemoveFormulaDependent(*m_pOwner);
            m_pSource->GetBeginCaptureEvent().RemoveListener(&m_BeginCapture);
            m_pSource->GetEndCaptureEvent().RemoveListener(&m_EndCapture);
            m_pSource->GetValueChangedEvent().RemoveListener(&m_ValueChanged);
        }
        THandler(const THandler&) = delete;
        THandler& operator=(const THandler&) = delete;

        const char* GetName() const { return m_Name.GetString(); }
        S& GetSource() const { return *m_pSource; }
        // Whether the source began a capture that it has not ended yet.
        bool IsInCapture() const { return m_InCapture; }

    private:
        // Each relay is one step of a chain of changes (CChangeChainStep); a refused one changes nothing.
        void OnBeginCapture()
        {
            if (m_InCapture)
                return;
            const CChangeChainStep step(m_pOwner->m_pMessageLog);
            if (!step.IsAllowed())
                return;
            m_InCapture = true;
            m_pOwner->OnSourceBeginCapture();
        }
        void OnEndCapture()
        {
            if (!m_InCapture)
                return;
            const CChangeChainStep step(m_pOwner->m_pMessageLog);
            if (!step.IsAllowed())
                return;
            m_InCapture = false;
            m_pOwner->OnSourceEndCapture();
        }
        // A change that comes back to the formula object through a loop is refused and reported.
        void OnValueChanged()
        {
            const CChangeChainStep step(
                m_pOwner->m_pMessageLog, {CChangeChainStep::Identity(m_pSource), m_Name.GetString()},
                {CChangeChainStep::Identity(m_pOwner), m_pOwner->m_ChainName.GetString()});
            if (step.IsAllowed())
                m_pOwner->Push(m_Name.GetString(), m_pSource->GetValue());
            else
                step.ReportLoop();
        }

        TParametrizedCaptureObject* m_pOwner;
        Core::CCharString m_Name;
        S* m_pSource;
        bool m_InCapture;
        Core::TCommand<THandler> m_BeginCapture;
        Core::TCommand<THandler> m_EndCapture;
        Core::TCommand<THandler> m_ValueChanged;
    };

    // Takes ownership of the function (not null); the base reads its function tree without owning it.
    explicit TParametrizedCaptureObject(Function* function)
        : Base(function->GetFunction(), false), m_pFunction(function), m_CaptureCount(0)
    {
        m_ParamHandlers.max_load_factor(1.0f);
        m_CurveHandlers.max_load_factor(1.0f);
        m_SurfaceHandlers.max_load_factor(1.0f);
    }
    ~TParametrizedCaptureObject() override
    {
        Disconnect();
        delete m_pFunction;
    }
    TParametrizedCaptureObject(const TParametrizedCaptureObject&) = delete;
    TParametrizedCaptureObject& operator=(const TParametrizedCaptureObject&) = delete;

    // Bind a name of the formula to an object, replacing an earlier binding of the name.
    void ConnectParam(const char* name, ParamSource& source) { Bind(m_ParamHandlers, name, source); }
    void ConnectCurve(const char* name, CurveSource& source) { Bind(m_CurveHandlers, name, source); }
    void ConnectSurface(const char* name, SurfaceSource& source) { Bind(m_SurfaceHandlers, name, source); }

    // Drops every binding; a capture in progress ends without notification and the count starts again from 0.
    // The formula keeps the values last pushed.
    void Disconnect() override
    {
        m_CaptureCount = 0;
        Clear(m_ParamHandlers);
        Clear(m_CurveHandlers);
        Clear(m_SurfaceHandlers);
    }

    void GetFormulaSources(std::vector<const IFormulaSources*>& sources) const override
    {
        AppendFormulaSources(m_ParamHandlers, sources);
        AppendFormulaSources(m_CurveHandlers, sources);
        AppendFormulaSources(m_SurfaceHandlers, sources);
    }

    void GetFormulaDependents(std::vector<const IFormulaSources*>& dependents) const override
    {
        dependents.insert(dependents.end(), m_Dependents.begin(), m_Dependents.end());
    }
    void AddFormulaDependent(const IFormulaSources& dependent) override { m_Dependents.push_back(&dependent); }
    void RemoveFormulaDependent(const IFormulaSources& dependent) override
    {
        for (size_t i = m_Dependents.size(); i > 0; --i)
        {
            if (m_Dependents[i - 1] == &dependent)
            {
                m_Dependents.erase(m_Dependents.begin() + static_cast<std::ptrdiff_t>(i - 1));
                return;
            }
        }
    }

    // Where a change stopped for a chain of formula objects and links too long (CChangeChainStep) is reported (not
    // owned; null: nowhere). It must outlive the object.
    void SetMessageLog(Core::IMessageLog* log) { m_pMessageLog = log; }
    // The name a reported loop gives this object (copied; null: none). The bound objects go by their names in the
    // formula.
    void SetChainName(const char* name) { m_ChainName = name ? name : ""; }

    // The parametrized function, still owned by this object.
    const Function& GetParametrizedFunction() const { return *m_pFunction; }
    // The number of names currently bound, of every kind.
    size_t GetBindingCount() const
    {
        return m_ParamHandlers.size() + m_CurveHandlers.size() + m_SurfaceHandlers.size();
    }

private:
    struct CNameEquals
    {
        bool operator()(const Core::CCharString& a, const Core::CCharString& b) const { return a == b; }
    };
    template <class S>
    using THandlers =
        std::unordered_map<Core::CCharString, THandler<S>*, CoreUtilities::CCharStringHash, CNameEquals>;

    template <class S>
    void Bind(THandlers<S>& handlers, const char* name, S& source)
    {
        if (!name)
            return;
        const Core::CCharString key(name);
        typename THandlers<S>::iterator found = handlers.find(key);
        if (found != handlers.end())
        {
            THandler<S>* previous = found->second;
            handlers.erase(found);
            const bool endsCapture = previous->IsInCapture();
            delete previous;
            if (endsCapture)
                OnSourceEndCapture();
        }
        THandler<S>* handler = new THandler<S>(*this, name, source);
        handlers.emplace(key, handler);
    }

    template <class S>
    static void AppendFormulaSources(const THandlers<S>& handlers, std::vector<const IFormulaSources*>& sources)
    {
        for (const typename THandlers<S>::value_type& entry : handlers)
        {
            if (const IFormulaSources* formula = dynamic_cast<const IFormulaSources*>(&entry.second->GetSource()))
                sources.push_back(formula);
        }
    }

    template <class S>
    static void Clear(THandlers<S>& handlers)
    {
        for (typename THandlers<S>::value_type& entry : handlers)
            delete entry.second;
        handlers.clear();
    }

    void Push(const char* name, double value)
    {
        if (m_pFunction->SetConstantParameter(name, value))
            this->m_ValueChangedEvent.Notify();
    }
    void Push(const char* name, const Math::IFunction& value)
    {
        if (m_pFunction->SetFunctionParameter(name, value))
            this->m_ValueChangedEvent.Notify();
    }
    void Push(const char* name, const Math::IBinaryFunction& value)
    {
        if (m_pFunction->SetBinaryFunctionParameter(name, value))
            this->m_ValueChangedEvent.Notify();
    }

    void OnSourceBeginCapture()
    {
        if (m_CaptureCount++ == 0)
            this->NotifyCaptureEvent(true);
    }
    void OnSourceEndCapture()
    {
        if (m_CaptureCount == 0)
            return;
        if (--m_CaptureCount == 0)
            this->NotifyCaptureEvent(false);
    }

    Function* m_pFunction;
    THandlers<ParamSource> m_ParamHandlers;
    THandlers<CurveSource> m_CurveHandlers;
    THandlers<SurfaceSource> m_SurfaceHandlers;
    int32_t m_CaptureCount;
    Core::IMessageLog* m_pMessageLog = nullptr;
    Core::CCharString m_ChainName;
    // The formula objects with a name bound to this one, once per binding (not owned).
    std::vector<const IFormulaSources*> m_Dependents;
};

// The three formula objects of skin models.
typedef TParametrizedCaptureObject<Math::IConstant, CConstantToCaptureParamAdapter, double, IConstParamInfo>
    CParametrizedCaptureParam;
typedef TParametrizedCaptureObject<Math::IFunction, CConstCaptureCurve, const Math::IFunction&, IConstCurveInfo>
    CParametrizedCaptureCurve;
typedef TParametrizedCaptureObject<Math::IBinaryFunction, CConstCaptureSurface, const Math::IBinaryFunction&,
                                   IConstSurfaceInfo>
    CParametrizedCaptureSurface;

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
