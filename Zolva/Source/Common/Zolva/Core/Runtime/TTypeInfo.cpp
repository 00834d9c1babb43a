/*
 * Gives the basic types and their pointer types the name and id that TTypeInfo returns, and
 * registers float, double and char so that they can be created by id. The texts are constexpr, so
 * the pointers are set before any initialiser that has to run code. The Register calls at the end
 * rely on this, because they read the ids through TTypeInfo while the library loads.
 */
#include "Zolva/Core/Runtime/TTypeInfo.h"
#include "Zolva/Core/Runtime/TStaticFactory.h"
#include "Zolva/Core/Runtime/TypeTexts.h"

namespace Zolva {
namespace Runtime {

// These members are only declared in the header, so each needs exactly one definition in the whole
// program.
template <> const char* TTypeInfo<float>::s_pName = TypeTexts::Float32Name;
template <> const char* TTypeInfo<float>::s_pId = TypeTexts::Float32Id;
template <> const char* TTypeInfo<double>::s_pName = TypeTexts::Float64Name;
template <> const char* TTypeInfo<double>::s_pId = TypeTexts::Float64Id;
// int has a name and an id but no registration below: its type information works, yet no factory
// for it is set up here.
template <> const char* TTypeInfo<int>::s_pName = TypeTexts::Int32Name;
template <> const char* TTypeInfo<int>::s_pId = TypeTexts::Int32Id;
template <> const char* TTypeInfo<unsigned int>::s_pName = TypeTexts::Uint32Name;
template <> const char* TTypeInfo<unsigned int>::s_pId = TypeTexts::Uint32Id;
template <> const char* TTypeInfo<char>::s_pName = TypeTexts::CharName;
template <> const char* TTypeInfo<char>::s_pId = TypeTexts::CharId;
template <> const char* TTypeInfo<unsigned char>::s_pName = TypeTexts::UnsignedCharName;
template <> const char* TTypeInfo<unsigned char>::s_pId = TypeTexts::UnsignedCharId;
// long stays a type of its own even where it has the size of int, so it cannot share the pair of
// int.
template <> const char* TTypeInfo<long>::s_pName = TypeTexts::LongName;
template <> const char* TTypeInfo<long>::s_pId = TypeTexts::LongId;
template <> const char* TTypeInfo<unsigned long>::s_pName = TypeTexts::UnsignedLongName;
template <> const char* TTypeInfo<unsigned long>::s_pId = TypeTexts::UnsignedLongId;
template <> const char* TTypeInfo<bool>::s_pName = TypeTexts::BoolName;
template <> const char* TTypeInfo<bool>::s_pId = TypeTexts::BoolId;
// A pointer type is a separate template argument and takes nothing from the type it points to,
// hence its own pair.
template <> const char* TTypeInfo<float*>::s_pName = TypeTexts::Float32PointerName;
template <> const char* TTypeInfo<float*>::s_pId = TypeTexts::Float32PointerId;
template <> const char* TTypeInfo<double*>::s_pName = TypeTexts::Float64PointerName;
template <> const char* TTypeInfo<double*>::s_pId = TypeTexts::Float64PointerId;
template <> const char* TTypeInfo<int*>::s_pName = TypeTexts::Int32PointerName;
template <> const char* TTypeInfo<int*>::s_pId = TypeTexts::Int32PointerId;
template <> const char* TTypeInfo<unsigned int*>::s_pName = TypeTexts::Uint32PointerName;
// Same text as the id of unsigned int, so comparing ids cannot tell the two types apart; only the
// names differ.
template <> const char* TTypeInfo<unsigned int*>::s_pId = TypeTexts::Uint32PointerId;
template <> const char* TTypeInfo<unsigned char*>::s_pName = TypeTexts::UnsignedCharPointerName;
template <> const char* TTypeInfo<unsigned char*>::s_pId = TypeTexts::UnsignedCharPointerId;
template <> const char* TTypeInfo<char*>::s_pName = TypeTexts::CharPointerName;
template <> const char* TTypeInfo<char*>::s_pId = TypeTexts::CharPointerId;
template <> const char* TTypeInfo<long*>::s_pName = TypeTexts::LongPointerName;
template <> const char* TTypeInfo<long*>::s_pId = TypeTexts::LongPointerId;
template <> const char* TTypeInfo<unsigned long*>::s_pName = TypeTexts::UnsignedLongPointerName;
template <> const char* TTypeInfo<unsigned long*>::s_pId = TypeTexts::UnsignedLongPointerId;
template <> const char* TTypeInfo<bool*>::s_pName = TypeTexts::BoolPointerName;
template <> const char* TTypeInfo<bool*>::s_pId = TypeTexts::BoolPointerId;

// Static registration of the creatable basic types: a new value 0.
template <> bool TStaticFactory<float, float>::registered = TStaticFactory<float, float>::Register();
// Class id and interface id are the same text here, so the one-argument CreateObject(id) of this
// factory matches too.
template <> bool TStaticFactory<double, double>::registered = TStaticFactory<double, double>::Register();
// Creates one char, not an array, so the caller casts the result back to char* and frees it with
// delete.
template <> bool TStaticFactory<char, char>::registered = TStaticFactory<char, char>::Register();

} // namespace Runtime
} // namespace Zolva
