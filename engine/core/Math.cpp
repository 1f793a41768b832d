/*
 * Does the rotation and matrix arithmetic behind the value types. Angles arrive in degrees and
 * become quaternions through AngleAxis; Euler chains three of these and EulerAngles recovers the
 * angles. TRS turns scaled axes with a quaternion to fill a matrix, which the Multiply methods
 * apply and Inverse undoes. No state is kept between calls.
 */
#include "engine/core/Math.h"

namespace Engine {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    // The quaternion stores half the angle because rotating a vector applies it twice: 90 degrees
    // about y gives h = pi/4 and (0, 0.707, 0, 0.707).
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    // Rotation order z, then x, then y: q = qy * qx * qz.
    return AngleAxis(ey, {0, 1, 0}) * AngleAxis(ex, {1, 0, 0}) * AngleAxis(ez, {0, 0, 1});
}

// Short form of q * v * inverse(q), valid for unit quaternions. Turning (0, 0, 1) by 90 degrees
// about y gives t = (1.414, 0, 0), then (0, 0, 1) + (1, 0, 0) + (0, 0, -1) = (1, 0, 0).
Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

static float NormalizeAngle(float a) {
    // fmod keeps the sign, so -90 stays negative here and becomes 270 on the next line.
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative angle plus 360 rounds to 360 or just under; folding it to 0 keeps the result
    // below 360.
    if (a >= 360.0f - 1e-4f) a = 0;
    return a;
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): q = qy * qx * qz.
    float sinx = 2.0f * (w * x - y * z);
    float ex, ey, ez;
    // At a pitch of 90 or -90 the y and z turns share one axis and only their combination is
    // known, so z is set to 0 and y carries it all.
    if (std::fabs(sinx) >= 0.99999f) {
        ex = std::copysign(90.0f, sinx);
        ey = std::atan2(2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRad2Deg;
        ey = -ey;
        ez = 0;
    } else {
        ex = std::asin(sinx) * kRad2Deg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRad2Deg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRad2Deg;
    }
    return {NormalizeAngle(ex), NormalizeAngle(ey), NormalizeAngle(ez)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    // Normalized gives zero for a tiny vector, so this catches a forward with no direction.
    if (f.SqrMagnitude() < 1e-10f) return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r.SqrMagnitude() < 1e-10f) r = {1, 0, 0};
    Vector3 u = Vector3::Cross(f, r);
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float tr = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times one quaternion component, chosen so that it is not near
    // zero. Facing (0, 0, -1) gives a diagonal of -1, 1, -1 and a trace of -1, so the y branch
    // runs with s = 4 and yields (0, 1, 0, 0).
    if (tr > 0) {
        float s = std::sqrt(tr + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q;
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    Matrix4x4 out;
    Vector3 cx = r * Vector3{s.x, 0, 0};
    Vector3 cy = r * Vector3{0, s.y, 0};
    Vector3 cz = r * Vector3{0, 0, s.z};
    float* m = out.m;
    m[0] = cx.x;
    m[1] = cx.y;
    m[2] = cx.z;
    m[3] = 0;
    m[4] = cy.x;
    m[5] = cy.y;
    m[6] = cy.z;
    m[7] = 0;
    m[8] = cz.x;
    m[9] = cz.y;
    m[10] = cz.z;
    m[11] = 0;
    m[12] = t.x;
    m[13] = t.y;
    m[14] = t.z;
    m[15] = 1;
    return out;
}

// The product applies `o` first and this matrix second, so a parent's matrix goes on the left of
// its child's.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = s;
        }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Affine inverse: invert the 3x3 block, then the translation.
    const float* a = m;
    float c00 = a[5] * a[10] - a[9] * a[6], c01 = a[8] * a[6] - a[4] * a[10], c02 = a[4] * a[9] - a[8] * a[5];
    float det = a[0] * c00 + a[1] * c01 + a[2] * c02;
    Matrix4x4 r;
    // A collapsed matrix, such as one with a zero scale, has no inverse; the caller gets the
    // identity.
    if (std::fabs(det) < 1e-20f) return r;
    float id = 1.0f / det;
    float* o = r.m;
    o[0] = c00 * id;
    o[4] = c01 * id;
    o[8] = c02 * id;
    o[1] = (a[9] * a[2] - a[1] * a[10]) * id;
    o[5] = (a[0] * a[10] - a[8] * a[2]) * id;
    o[9] = (a[8] * a[1] - a[0] * a[9]) * id;
    o[2] = (a[1] * a[6] - a[5] * a[2]) * id;
    o[6] = (a[4] * a[2] - a[0] * a[6]) * id;
    o[10] = (a[0] * a[5] - a[4] * a[1]) * id;
    o[3] = o[7] = o[11] = 0;
    o[15] = 1;
    Vector3 t{a[12], a[13], a[14]};
    // The inverse must undo the move after the 3x3 part, so its translation is the inverted block
    // applied to -t; the block has to be filled in first.
    Vector3 it = r.MultiplyVector(t);
    o[12] = -it.x;
    o[13] = -it.y;
    o[14] = -it.z;
    return r;
}

} // namespace Engine
