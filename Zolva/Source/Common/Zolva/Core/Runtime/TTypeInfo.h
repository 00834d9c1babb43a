#pragma once

#include "Zolva/Core/Runtime/IRTTypeInfo.h"

namespace Zolva {
namespace Runtime {

// The type information of T: a process-wide singleton created on first use (thread-safe function static). Its
// name and id are the static data s_pName and s_pId of the template instance, defined by the source file that
// defines T, e.g.
//     template <> const char* TTypeInfo<CFoo>::s_pName = "CFoo";
//     template <> const char* TTypeInfo<CFoo>::s_pId = "{...}";
// Constant texts are set before any code runs, so any static initialiser may read them. A template family
// gives each instance a name and id of its own. Using the type information of a type that defines none fails to
// link.
template <class T>
class TTypeInfo : public IRTTypeInfo
{
public:
    static const TTypeInfo& GetInstance()
    {
        static const TTypeInfo s_Instance;
        return s_Instance;
    }

    const char* GetName() const override { return s_pName; }
    const char* GetId() const override { return s_pId; }

    static const char* s_pName;
    static const char* s_pId;

private:
    TTypeInfo() {}
};

// The basic types (defined with the Foundation).
template <> const char* TTypeInfo<float>::s_pName;
template <> const char* TTypeInfo<float>::s_pId;
template <> const char* TTypeInfo<double>::s_pName;
template <> const char* TTypeInfo<double>::s_pId;
template <> const char* TTypeInfo<int>::s_pName;
template <> const char* TTypeInfo<int>::s_pId;
template <> const char* TTypeInfo<unsigned int>::s_pName;
template <> const char* TTypeInfo<unsigned int>::s_pId;
template <> const char* TTypeInfo<char>::s_pName;
template <> const char* TTypeInfo<char>::s_pId;
template <> const char* TTypeInfo<unsigned char>::s_pName;
template <> const char* TTypeInfo<unsigned char>::s_pId;
template <> const char* TTypeInfo<long>::s_pName;
template <> const char* TTypeInfo<long>::s_pId;
template <> const char* TTypeInfo<unsigned long>::s_pName;
template <> const char* TTypeInfo<unsigned long>::s_pId;
template <> const char* TTypeInfo<bool>::s_pName;
template <> const char* TTypeInfo<bool>::s_pId;
template <> const char* TTypeInfo<float*>::s_pName;
template <> const char* TTypeInfo<float*>::s_pId;
template <> const char* TTypeInfo<double*>::s_pName;
template <> const char* TTypeInfo<double*>::s_pId;
template <> const char* TTypeInfo<int*>::s_pName;
template <> const char* TTypeInfo<int*>::s_pId;
template <> const char* TTypeInfo<unsigned int*>::s_pName;
template <> const char* TTypeInfo<unsigned int*>::s_pId;
template <> const char* TTypeInfo<unsigned char*>::s_pName;
template <> const char* TTypeInfo<unsigned char*>::s_pId;
template <> const char* TTypeInfo<char*>::s_pName;
template <> const char* TTypeInfo<char*>::s_pId;
template <> const char* TTypeInfo<long*>::s_pName;
template <> const char* TTypeInfo<long*>::s_pId;
template <> const char* TTypeInfo<unsigned long*>::s_pName;
template <> const char* TTypeInfo<unsigned long*>::s_pId;
template <> const char* TTypeInfo<bool*>::s_pName;
template <> const char* TTypeInfo<bool*>::s_pId;

} // namespace Runtime
} // namespace Zolva
