#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <tuple>
#include <vector>

namespace game::detail {

/// The elements ordered by one random key each, equal keys keeping their order (std::stable_sort cannot be used:
/// this standard library's temporary buffer is deprecated under warnings-as-errors).
template <class T, class Range, class Draw>
std::vector<T> RandomOrder(const Range& elements, Draw&& draw) {
    std::vector<std::tuple<uint32_t, size_t, T>> keyed;
    if constexpr (requires { std::size(elements); }) keyed.reserve(std::size(elements));
    for (const auto& element : elements)
        keyed.emplace_back(draw(), keyed.size(), element);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    std::vector<T> ordered;
    ordered.reserve(keyed.size());
    for (auto& entry : keyed)
        ordered.push_back(std::move(std::get<2>(entry)));
    return ordered;
}

}  // namespace game::detail
