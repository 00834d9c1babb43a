#pragma once

#include "Zolva/Core/Containers/TMapKeyConverter.h"
#include "Zolva/Core/Containers/TStdConstValueIterator.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/CoreUtilities/CCharStringEquals.h"
#include "Zolva/Core/CoreUtilities/CCharStringHash.h"
#include "Zolva/Math/Formula/TFunctionKindTraits.h"
#include "Zolva/Math/Formula/TIParametrizedFunction.h"
#include "Zolva/Math/Functions/CBinaryFunctionProxy.h"
#include "Zolva/Math/Functions/CFunctionProxy.h"

#include <boost/unordered_map.hpp>

#include <memory>
#include <vector>

// The function with named parameters of kind I (IConstant, IFunction or IBinaryFunction): owns the function built
// from a formula and, per kind of parameter, a map from each name to the parameter objects registered under it.
// The parametrised formula builders fill it while they build (RegisterConstantParameter, ...) and hand it the
// finished function with SetFunction; callers then see it through Zolva::Math::TIParametrizedFunction.
//
// Ownership: the function (and with it every parameter object, which sits inside its tree) is owned. The maps own
// their name copies and their lists, but not the objects in the lists. Destruction releases the lists and maps
// first and then deletes the function; no parameter object is touched through a list on the way, so a list may
// still name objects that a failed build has already deleted.
//
// The maps are hash maps keyed by the name (32-bit FNV-1a, exact comparison, maximum load factor 1.0); each list
// keeps its objects in the order of registration. Not synchronised (see the interface).
template <class I>
class TParametrizedFunction : public virtual Zolva::Math::TIParametrizedFunction<I>
{
public:
    // The class of the constant parameters: CConstant, CConstantFunction or CConstantBinaryFunction.
    typedef typename Zolva::Math::TFunctionKindTraits<I>::Constant Constant;

    // An empty object: three empty maps and no function.
    TParametrizedFunction() : m_pFunction(nullptr)
    {
        m_Constants.max_load_factor(1.0f);
        m_Functions.max_load_factor(1.0f);
        m_BinaryFunctions.max_load_factor(1.0f);
    }

    TParametrizedFunction(const TParametrizedFunction&) = delete;
    TParametrizedFunction& operator=(const TParametrizedFunction&) = delete;

    ~TParametrizedFunction() override
    {
        ReleaseLists(m_Constants);
        ReleaseLists(m_Functions);
        ReleaseLists(m_BinaryFunctions);
        delete m_pFunction;
    }

    const I* GetFunction() const override { return m_pFunction; }

    bool SetConstantParameter(const char* name, double value) override
    {
        const ConstantList* list = Find(m_Constants, name);
        if (!list)
            return false;
        bool set = false;
        for (Constant* constant : *list)
            if (constant)
            {
                constant->SetValue(value);
                set = true;
            }
        return set;
    }

    bool SetFunctionParameter(const char* name, const Zolva::Math::IFunction& function) override
    {
        return SetProxies(Find(m_Functions, name), function);
    }

    bool SetBinaryFunctionParameter(const char* name, const Zolva::Math::IBinaryFunction& function) override
    {
        return SetProxies(Find(m_BinaryFunctions, name), function);
    }

    Zolva::Containers::IConstValueIterator<const char*>* CreateConstantParameterNamesIterator() const override
    {
        return new NamesIterator<ConstantMap>(&m_Constants);
    }

    Zolva::Containers::IConstValueIterator<const char*>* CreateFunctionParameterNamesIterator() const override
    {
        return new NamesIterator<FunctionMap>(&m_Functions);
    }

    Zolva::Containers::IConstValueIterator<const char*>* CreateBinaryFunctionParameterNamesIterator() const override
    {
        return new NamesIterator<BinaryFunctionMap>(&m_BinaryFunctions);
    }

    // Deletes the previous function, if any and other than `function`, and takes ownership of `function`.
    virtual void SetFunction(I* function)
    {
        if (m_pFunction != function)
            delete m_pFunction;
        m_pFunction = function;
    }

    // Registration, by the parametrised formula builders while they build the function that will contain the
    // object: appends the object to the list of the name in the map of its kind, creating the list and the map
    // entry (with a copy of the name) at the name's first registration. The object is not owned here. A null
    // name or object registers nothing. On an allocation failure (std::bad_alloc) nothing is registered.
    void RegisterConstantParameter(const char* name, Constant* constant) { Register(m_Constants, name, constant); }

    void RegisterFunctionParameter(const char* name, Zolva::Math::CFunctionProxy* proxy)
    {
        Register(m_Functions, name, proxy);
    }

    void RegisterBinaryFunctionParameter(const char* name, Zolva::Math::CBinaryFunctionProxy* proxy)
    {
        Register(m_BinaryFunctions, name, proxy);
    }

private:
    typedef std::vector<Constant*> ConstantList;
    typedef std::vector<Zolva::Math::CFunctionProxy*> FunctionList;
    typedef std::vector<Zolva::Math::CBinaryFunctionProxy*> BinaryFunctionList;

    template <class List>
    using Map = boost::unordered_map<Zolva::Core::CCharString, List*, Zolva::CoreUtilities::CCharStringHash,
                                     Zolva::CoreUtilities::CCharStringEquals>;
    typedef Map<ConstantList> ConstantMap;
    typedef Map<FunctionList> FunctionMap;
    typedef Map<BinaryFunctionList> BinaryFunctionMap;

    template <class M>
    using NamesIterator =
        Zolva::Containers::TStdConstValueIterator<const char*, M, Zolva::Containers::TMapKeyConverter>;

    // Compares a looked-up text with a key without making a string of it, so that lookups never allocate.
    struct CTextEquals
    {
        bool operator()(const char* text, const Zolva::Core::CCharString& key) const { return key == text; }
        bool operator()(const Zolva::Core::CCharString& key, const char* text) const { return key == text; }
    };

    // The list of the name, or null for a null name or a name that is not in the map.
    template <class List>
    static List* Find(const Map<List>& map, const char* name)
    {
        if (!name)
            return nullptr;
        typename Map<List>::const_iterator found =
            map.find(name, Zolva::CoreUtilities::CCharStringHash(), CTextEquals());
        return found == map.end() ? nullptr : found->second;
    }

    template <class List>
    static void Register(Map<List>& map, const char* name, typename List::value_type object)
    {
        if (!name || !object)
            return;
        if (List* list = Find(map, name))
        {
            list->push_back(object);
            return;
        }
        std::unique_ptr<List> list(new List(1, object));
        map.emplace(Zolva::Core::CCharString(name), list.get());
        list.release();
    }

    template <class List>
    static void ReleaseLists(Map<List>& map)
    {
        for (typename Map<List>::value_type& entry : map)
            delete entry.second;
        map.clear();
    }

    // One clone of `function` for every proxy in the list, owned by the first proxy and held by the others; each
    // proxy deletes the function it owned before (a previous clone), never the shared default it started with.
    template <class List, class F>
    static bool SetProxies(const List* list, const F& function)
    {
        if (!list)
            return false;
        const F* clone = nullptr;
        for (typename List::value_type proxy : *list)
        {
            if (!proxy)
                continue;
            if (!clone)
            {
                clone = function.Clone();
                proxy->SetFunction(clone, true);
            }
            else
            {
                proxy->SetFunction(clone, false);
            }
        }
        return clone != nullptr;
    }

    ConstantMap m_Constants;
    FunctionMap m_Functions;
    BinaryFunctionMap m_BinaryFunctions;
    I* m_pFunction;
};
