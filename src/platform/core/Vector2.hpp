/*
 * Gives 2D vectors componentwise arithmetic, exact comparison, lengths and angles as a small value
 * type passed by copy.
 */
#pragma once
#include <cmath>

// A 2D vector in world units (or pixels where a caller says so).
struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares the floats exactly, with no tolerance, so results reached by different arithmetic
    // may differ.
    constexpr bool operator==(const Vector2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when lengths are only compared, for instance against a squared radius.
    float SqrLength() const { return x * x + y * y; }
    Vector2 Normalized() const
    {
        float l = Length();
        // A vector of length 1e-5 or less gives (0, 0), so callers can't rely on the result having
        // length 1.
        return l > 1e-5f ? Vector2{x / l, y / l} : Vector2{};
    }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
    // Unsigned angle in degrees between two vectors; 0 when either has zero length.
    static float Angle(Vector2 a, Vector2 b)
    {
        float d = std::sqrt(a.SqrLength() * b.SqrLength());
        if (d < 1e-15f) return 0;
        float c = Dot(a, b) / d;
        // Rounding can push the cosine just past 1 or -1, where acos returns NaN.
        c = c < -1 ? -1 : (c > 1 ? 1 : c);
        // Converts radians to degrees: (1, 0) and (0, 1) have cosine 0 and give 90.
        return std::acos(c) * 57.29578f;
    }
};
