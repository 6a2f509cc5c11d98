// A placement (a matrix whose bottom row is 0, 0, 0, 1: every part and piece of a figure is placed
// so) as four columns of four lanes the compiler works on together. Each lane gets the very product
// or sum glm's scalar code gives it, in the same order, so the results are those of the matrices bit
// for bit (in the browser without SIMD, lane by lane) in a fraction of the instructions: a crowd
// takes a dozen of these products per figure each frame.
#pragma once

#include "platform/util/Math.h"

#include <cstring>
#include <glm/mat4x3.hpp>

namespace platform {

using Lanes = float __attribute__((vector_size(4 * sizeof(float))));

struct Placement {
    Lanes column[4];

    static Placement Of(const Matrix4& m) {
        static_assert(sizeof(Matrix4) == sizeof(column));
        Placement p;
        std::memcpy(p.column, &m, sizeof(p.column));
        return p;
    }
    Matrix4 matrix() const {
        Matrix4 m;
        std::memcpy(&m, column, sizeof(column));
        return m;
    }
    // The matrix without its bottom row.
    glm::mat4x3 model() const {
        glm::mat4x3 m;
        for (int j = 0; j < 4; ++j)
            std::memcpy(&m[j], &column[j], sizeof(m[j]));
        return m;
    }
};

// a * b for a placement b: the full product's sums without the terms that multiply by b's bottom
// row (a zero may come out with the other sign).
inline Placement Times(const Placement& a, const Placement& b) {
    Placement r;
    for (int j = 0; j < 3; ++j)
        r.column[j] =
            a.column[0] * b.column[j][0] + a.column[1] * b.column[j][1] + a.column[2] * b.column[j][2];
    r.column[3] = a.column[0] * b.column[3][0] + a.column[1] * b.column[3][1] + a.column[2] * b.column[3][2] +
                  a.column[3];
    return r;
}

// glm::translate(m, v).
inline Placement Translated(const Placement& m, const Vector3& v) {
    Placement r = m;
    r.column[3] = m.column[0] * v.x + m.column[1] * v.y + m.column[2] * v.z + m.column[3];
    return r;
}

// glm::scale(m, v).
inline Placement Scaled(const Placement& m, const Vector3& v) {
    Placement r = m;
    r.column[0] = m.column[0] * v.x;
    r.column[1] = m.column[1] * v.y;
    r.column[2] = m.column[2] * v.z;
    return r;
}

} // namespace platform
