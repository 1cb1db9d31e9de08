// Readable glm vectors in test failure messages: "(1, 2, 3)" instead of raw bytes.
#pragma once

#include <ostream>

#include <glm/glm.hpp>

namespace glm {

template <length_t N, class T, qualifier Q>
void PrintTo(const vec<N, T, Q>& v, std::ostream* os) {
    *os << '(';
    for (length_t i = 0; i < N; ++i) *os << (i ? ", " : "") << v[i];
    *os << ')';
}

}  // namespace glm
