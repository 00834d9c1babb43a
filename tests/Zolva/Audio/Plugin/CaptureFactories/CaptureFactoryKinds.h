#pragma once

// The four kinds of value that the capture-object factories serve. For each: the factory's template arguments,
// value number n held by a "DSP core" (Storage), a new heap value n for TakeValue, a way to read the number back
// from a value of the kind, and a descriptor whose default value is a given number.

#include "Zolva/Core/Containers/IConstValueVector.h"
#include "Zolva/Core/Containers/IConstVector.h"
#include "Zolva/DataModel/Objects/Descriptors/CCurveInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/CCustomPropertyInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/CStringInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/CSurfaceInfo.h"
#include "Zolva/DataModel/ProxyTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace ZolvaTest {

// Curves: value n is y = n x, read at x = 1.
struct SCurveFactoryKind
{
    typedef const Zolva::Math::IFunction& T;
    typedef Zolva::DataModel::Objects::IConstCurveInfo Info;
    typedef Zolva::DataModel::Objects::CCurveInfo InfoClass;
    typedef CLinearFunction Storage;

    static std::unique_ptr<Storage> Make(int n) { return std::make_unique<Storage>(n); }
    static T Get(const Storage& storage) { return storage; }
    static T NewValue(int n) { return *new CLinearFunction(n); }
    static int Read(T value) { return static_cast<int>(value.GetValue(1.0)); }
    static int ReadCopy(Zolva::Math::IFunction* copy)
    {
        const int n = copy ? Read(*copy) : -2;
        delete copy;
        return n;
    }
    static void SetDefault(InfoClass& info, int n) { info.SetDefaultCurve(CLinearFunction(n)); }
};

// Surfaces: value n is z = n x, read at (1, 0).
struct SSurfaceFactoryKind
{
    typedef const Zolva::Math::IBinaryFunction& T;
    typedef Zolva::DataModel::Objects::IConstSurfaceInfo Info;
    typedef Zolva::DataModel::Objects::CSurfaceInfo InfoClass;
    typedef CLinearSurface Storage;

    static std::unique_ptr<Storage> Make(int n) { return std::make_unique<Storage>(n, 0.0); }
    static T Get(const Storage& storage) { return storage; }
    static T NewValue(int n) { return *new CLinearSurface(n, 0.0); }
    static int Read(T value) { return static_cast<int>(value.GetValue(1.0, 0.0)); }
    static int ReadCopy(Zolva::Math::IBinaryFunction* copy)
    {
        const int n = copy ? Read(*copy) : -2;
        delete copy;
        return n;
    }
    static void SetDefault(InfoClass& info, int n) { info.SetDefaultSurface(CLinearSurface(n, 0.0)); }
};

// Strings: value n is its decimal text.
struct SStringFactoryKind
{
    typedef const char* T;
    typedef Zolva::DataModel::Objects::IConstStringInfo Info;
    typedef Zolva::DataModel::Objects::CStringInfo InfoClass;
    typedef std::string Storage;

    static std::unique_ptr<Storage> Make(int n) { return std::make_unique<Storage>(std::to_string(n)); }
    static T Get(const Storage& storage) { return storage.c_str(); }
    static T NewValue(int n)
    {
        const std::string text = std::to_string(n);
        char* buffer = new char[text.size() + 1];
        std::memcpy(buffer, text.c_str(), text.size() + 1);
        return buffer;
    }
    static int Read(T value) { return value ? std::atoi(value) : -2; }
    static int ReadCopy(char* copy)
    {
        const int n = Read(copy);
        delete[] copy;
        return n;
    }
    static void SetDefault(InfoClass& info, int n) { info.SetDefaultValue(std::to_string(n).c_str()); }
};

// Custom properties: value n is a number property holding n; any other value reads as -1.
struct SPropertyFactoryKind
{
    typedef const Zolva::DataModel::Objects::IDynamicPropertyValue& T;
    typedef Zolva::DataModel::Objects::IConstCustomPropertyInfo Info;
    typedef Zolva::DataModel::Objects::CCustomPropertyInfo InfoClass;
    typedef CNumberProperty Storage;

    static std::unique_ptr<Storage> Make(int n) { return std::make_unique<Storage>(n); }
    static T Get(const Storage& storage) { return storage; }
    static T NewValue(int n) { return *new CNumberProperty(n); }
    static int Read(T value)
    {
        const CNumberProperty* number =
            dynamic_cast<const CNumberProperty*>(value.GetObject(CNumberProperty::ClassId));
        return number ? number->GetNumber() : -1;
    }
    static int ReadCopy(Zolva::DataModel::Objects::IDynamicPropertyValue* copy)
    {
        const int n = copy ? Read(*copy) : -2;
        delete copy;
        return n;
    }
    static void SetDefault(InfoClass& info, int n) { info.SetDefaultValue(CNumberProperty(n)); }
};

// The descriptors of a DSP core's objects of one kind, named "object<i>", with default value 100 + i.
template <class Kind>
class TDescriptors : public Zolva::Containers::IConstVector<typename Kind::Info>
{
public:
    explicit TDescriptors(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            m_Infos.push_back(std::make_unique<typename Kind::InfoClass>());
            m_Infos.back()->SetName(("object" + std::to_string(i)).c_str());
            Kind::SetDefault(*m_Infos.back(), 100 + i);
        }
    }
    int GetCount() const override { return static_cast<int>(m_Infos.size()); }
    const typename Kind::Info& GetItem(int index) const override { return *m_Infos[index]; }

private:
    std::vector<std::unique_ptr<typename Kind::InfoClass>> m_Infos;
};

// The output values of a DSP core of one kind: value i starts as number i and is owned here.
template <class Kind>
class TCoreValues : public Zolva::Containers::IConstValueVector<typename Kind::T>
{
public:
    explicit TCoreValues(int count)
    {
        for (int i = 0; i < count; ++i)
            m_Values.push_back(Kind::Make(i));
    }
    int GetCount() const override { return static_cast<int>(m_Values.size()); }
    typename Kind::T GetValue(int index) const override { return Kind::Get(*m_Values[index]); }
    // Replaces value i by number n (the previous object is destroyed).
    void Set(int index, int n) { m_Values[index] = Kind::Make(n); }

private:
    std::vector<std::unique_ptr<typename Kind::Storage>> m_Values;
};

typedef ::testing::Types<SCurveFactoryKind, SSurfaceFactoryKind, SStringFactoryKind, SPropertyFactoryKind>
    CaptureFactoryKinds;

} // namespace ZolvaTest
