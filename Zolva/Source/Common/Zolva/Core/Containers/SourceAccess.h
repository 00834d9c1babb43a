#pragma once

#include <type_traits>
#include <utility>

namespace Zolva {
namespace Containers {
namespace Private {

template <class S, class = void>
struct HasGetItem : std::false_type
{
};
template <class S>
struct HasGetItem<S, std::void_t<decltype(std::declval<S&>().GetItem(0))>> : std::true_type
{
};

template <class S, class = void>
struct HasGetValue : std::false_type
{
};
template <class S>
struct HasGetValue<S, std::void_t<decltype(std::declval<S&>().GetValue(0))>> : std::true_type
{
};

// Element `index` of a source list: a list interface (GetItem or GetValue), a Zolva::Core::Array or a dynamic
// vector (indexing). No range test.
template <class S>
decltype(auto) GetSourceElement(S& source, int index)
{
    if constexpr (HasGetItem<S>::value)
        return source.GetItem(index);
    else if constexpr (HasGetValue<S>::value)
        return source.GetValue(index);
    else
        return source[index];
}

} // namespace Private
} // namespace Containers
} // namespace Zolva
