/*
 * Defines small value types that are copied freely and hold their numbers directly, with no
 * allocation or shared state. Vectors feed quaternions, and both feed Matrix4x4 through TRS, which
 * turns a position, rotation and scale into one transform for points and directions. The short
 * operations are written inline here; the longer rotation and matrix ones are only declared.
 * Angles in the interface are in degrees, and the constants below convert them for the
 * trigonometric functions.
 */
#pragma once
// Value types of the scene graph: vectors, rotations, colours, rectangles and affine matrices.
#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Index 0 is x and every other index gives y; there is no range check.
    constexpr float& operator[](int i) { return i == 0 ? x : y; }
    constexpr float operator[](int i) const { return i == 0 ? x : y; }
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact comparison of the components with no tolerance, so values that differ by rounding are
    // unequal.
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const {
        float m = Magnitude();
        // A vector of length 1e-5 or less becomes zero instead of being divided by almost nothing,
        // so callers must expect a zero result as well as a unit one.
        return m > 1e-5f ? *this / m : Vector2{};
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // `t` is not clamped here: from (0, 0) to (10, 0), a `t` of 1.5 gives (15, 0). Mathf::Lerp
    // does clamp.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
};
constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vector2 can be passed where a Vector3 is wanted, with z = 0. The way back is
    // explicit because it drops z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr explicit operator Vector2() const { return {x, y}; }
    // Any index other than 0 and 1 gives z.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : Vector3{};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of arguments sets the sign: Cross(Up(), Forward()) is (1, 0, 0), which is Right(),
    // and swapping them gives (-1, 0, 0). LookRotation relies on this to build its axes.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
};
constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

// A rotation as x, y, z and w; the defaults make the identity, not a zero quaternion. The rotating
// and inverting methods assume unit length, and nothing here renormalizes, so rounding can build
// up over long chains of products.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr bool operator==(const Quaternion&) const = default;
    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    // Degrees; applied about z, then x, then y.
    static Quaternion Euler(float ex, float ey, float ez);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    Vector3 EulerAngles() const;
    // The conjugate, which equals the inverse only at unit length; no division by the squared
    // length is made.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    // Not commutative: in a * b the rotation b acts first and a second, which is how Euler gets
    // its z, x, y order.
    Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    Vector3 operator*(Vector3 v) const;
};

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // Alpha is blended like the other channels and `t` is not clamped, so a value outside 0 to 1
    // can push channels out of range.
    static constexpr Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

// Stored as a corner and a size; the max edges are computed, so changing x or y moves the whole
// rectangle without resizing it.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    // The min edges are inside and the max edges outside, so a point on the border of two
    // adjoining rectangles belongs to one of them: with x = 0 and width = 10, 0 is in and 10 is
    // out.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    // Strict comparisons, so rectangles that merely share an edge do not overlap.
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    // The edges are not sorted: an xmin above xmax gives a negative width, and Contains is then
    // false for every point.
    static constexpr Rect MinMax(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
};

// Column-major affine transform.
struct Matrix4x4 {
    // Element (row, column) is m[column * 4 + row], which puts the translation in m[12] to m[14].
    // The default is the identity.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Scale acts first, then rotation, then translation.
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    // Leaves out the translation, so it suits directions and offsets; positions go through
    // MultiplyPoint.
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 Inverse() const;
};

namespace Mathf {
// The lower bound is tested first. A NaN fails both comparisons and is returned unchanged.
inline constexpr float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline constexpr float Clamp01(float v) {
    return Clamp(v, 0, 1);
}
inline constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Equal within a millionth of the larger magnitude, or 8 of the smallest float near zero.
inline bool Approximately(float a, float b) {
    // The tolerance grows with the values: near 1000 it is about 0.001, so 1000 and 1000.0005
    // match. Against 0 it nearly vanishes, so 0 and 1e-7 differ. The small floor lets two zeros
    // pass the strict comparison.
    return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)),
                                        8 * std::numeric_limits<float>::denorm_min());
}
} // namespace Mathf

} // namespace Engine
