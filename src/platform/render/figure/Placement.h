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
    // The matrix without its bottom row: whole columns written over the row each leaves, the last
    // one without it.
    glm::mat4x3 model() const {
        static_assert(sizeof(glm::mat4x3) == 12 * sizeof(float));
        float m[12];
        for (int j = 0; j < 3; ++j)
            std::memcpy(m + 3 * j, &column[j], sizeof(column[j]));
        std::memcpy(m + 9, &column[3], 3 * sizeof(float));
        glm::mat4x3 out;
        std::memcpy(&out, m, sizeof(out));
        return out;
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
