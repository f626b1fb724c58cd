/*
 * Builds transform and projection matrices, and multiplies, applies and inverts them. Vectors
 * multiply from the right, so in a * b the matrix b acts first. The projection builders write just
 * the entries that differ from identity, relying on the identity that a new Mat4 starts as.
 */
#include "platform/math/Mat4.h"

#include <cmath>

namespace mk {

// Each of the first three columns is a scaled axis turned by r, so a point is scaled first, then
// rotated, then moved by t.
Mat4 Mat4::trs(Vec3 t, Quat r, Vec3 s) {
    Mat4 out;
    Vec3 cx = r * Vec3{s.x, 0, 0}, cy = r * Vec3{0, s.y, 0}, cz = r * Vec3{0, 0, s.z};
    out.m[0][0] = cx.x;
    out.m[0][1] = cx.y;
    out.m[0][2] = cx.z;
    out.m[0][3] = 0;
    out.m[1][0] = cy.x;
    out.m[1][1] = cy.y;
    out.m[1][2] = cy.z;
    out.m[1][3] = 0;
    out.m[2][0] = cz.x;
    out.m[2][1] = cz.y;
    out.m[2][2] = cz.z;
    out.m[2][3] = 0;
    out.m[3][0] = t.x;
    out.m[3][1] = t.y;
    out.m[3][2] = t.z;
    out.m[3][3] = 1;
    return out;
}

Mat4 Mat4::perspective(float fovYDeg, float aspect, float nearZ, float farZ) {
    Mat4 out;
    float f = 1.0f / std::tan(fovYDeg * math::kDeg2Rad * 0.5f);
    out.m[0][0] = f / aspect;
    out.m[1][1] = f;
    // View space looks down +Z; map near..far to -1..1.
    out.m[2][2] = (farZ + nearZ) / (farZ - nearZ);
    // Copies view-space z into clip w, so the later divide by w shrinks distant things. At z =
    // nearZ the clip z is -nearZ, which gives -1 after the divide; at z = farZ it gives 1.
    out.m[2][3] = 1.0f;
    out.m[3][2] = -2.0f * farZ * nearZ / (farZ - nearZ);
    out.m[3][3] = 0.0f;
    return out;
}

Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float nearZ, float farZ) {
    Mat4 out;
    out.m[0][0] = 2.0f / (right - left);
    out.m[1][1] = 2.0f / (top - bottom);
    out.m[2][2] = 2.0f / (farZ - nearZ);
    out.m[3][0] = -(right + left) / (right - left);
    out.m[3][1] = -(top + bottom) / (top - bottom);
    out.m[3][2] = -(farZ + nearZ) / (farZ - nearZ);
    return out;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[k][r] * o.m[c][k];
            out.m[c][r] = sum;
        }
    return out;
}

Vec4 Mat4::operator*(Vec4 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z + m[3][0] * v.w,
            m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z + m[3][1] * v.w,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z + m[3][2] * v.w,
            m[0][3] * v.x + m[1][3] * v.y + m[2][3] * v.z + m[3][3] * v.w};
}

// Uses w = 1 so the translation applies, and drops the resulting w without dividing by it. That
// suits affine matrices, not perspective ones.
Vec3 Mat4::transformPoint(Vec3 p) const {
    Vec4 r = (*this) * Vec4{p.x, p.y, p.z, 1.0f};
    return {r.x, r.y, r.z};
}

Mat4 Mat4::inverseAffine() const {
    // Inverse of the upper 3x3 by cofactors, then the translation.
    float a = m[0][0], b = m[1][0], c = m[2][0];
    float d = m[0][1], e = m[1][1], f = m[2][1];
    float g = m[0][2], h = m[1][2], i = m[2][2];
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    Mat4 out;
    // A nearly singular matrix yields identity instead of a division by almost zero. A uniform
    // scale of 0.00005 already lands here, with a determinant of 1.25e-13.
    if (std::fabs(det) < 1e-12f) return out;
    float inv = 1.0f / det;
    out.m[0][0] = A * inv;
    out.m[1][0] = -(b * i - c * h) * inv;
    out.m[2][0] = (b * f - c * e) * inv;
    out.m[0][1] = B * inv;
    out.m[1][1] = (a * i - c * g) * inv;
    out.m[2][1] = -(a * f - c * d) * inv;
    out.m[0][2] = C * inv;
    out.m[1][2] = -(a * h - b * g) * inv;
    out.m[2][2] = (a * e - b * d) * inv;
    Vec3 t{m[3][0], m[3][1], m[3][2]};
    // Needs the inverted 3x3 above to be complete, because the new translation is the old one
    // passed through it and negated.
    for (int r = 0; r < 3; ++r) out.m[3][r] = -(out.m[0][r] * t.x + out.m[1][r] * t.y + out.m[2][r] * t.z);
    return out;
}

} // namespace mk
