/*
 * Builds each matcher around a small lambda that turns one expected float into a gmock float
 * matcher, so the near and equal forms share their comparison code and differ in that lambda and
 * the wording. Rects and colours go through ComponentsMatcher, which is bound to one type per
 * instance. Vectors go through VectorMatcher, which is polymorphic because the same expected value
 * may be held against a Vector2 or a Vector3. Once the component counts fit, both list every
 * differing component.
 */
#pragma once
// gmock matchers for the engine's value types, and how gtest prints them:
//     EXPECT_THAT(rt->GetRect(), RectNear({0, 0, 100, 50}));
//     EXPECT_THAT(pos, VecNear({1, 2, 0}, 1e-3f));
//     EXPECT_THAT(image->GetColor(), ColorEq({1, 0, 0, 1}));
// The ...Near forms allow an absolute difference per component; the ...Eq forms allow what
// EXPECT_FLOAT_EQ allows (4 units in the last place).
#include <gmock/gmock.h>

#include <initializer_list>
#include <ostream>
#include <type_traits>

#include "engine/core/Math.h"

namespace Engine {
// gtest finds these overloads by argument-dependent lookup, so they must stay in the namespace of
// the types they print.
inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "Rect(x " << r.x << ", y " << r.y << ", w " << r.width << ", h " << r.height << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "Color(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
} // namespace Engine

namespace TestSupport {
namespace detail {

// Compares the four components of a rect or a colour, one float matcher per expected component.
template <class T, class MakeFloatMatcher> class ComponentsMatcher : public ::testing::MatcherInterface<T> {
public:
    ComponentsMatcher(T expected, MakeFloatMatcher make, const char* how)
        : expected_(expected), make_(make), how_(how) {}

    // Does not stop at the first mismatch: {0, 2, 100, 47} against an expected {0, 0, 100, 50}
    // explains "differs in y by 2, height by -3", actual minus expected.
    bool MatchAndExplain(T actual, ::testing::MatchResultListener* listener) const override {
        const float* a = Components(actual);
        const float* e = Components(expected_);
        bool ok = true;
        for (int i = 0; i < Count(); ++i) {
            if (!::testing::Matches(make_(e[i]))(a[i])) {
                if (ok)
                    *listener << "differs in ";
                else
                    *listener << ", ";
                *listener << Names()[i] << " by " << (a[i] - e[i]);
                // Cleared only after the text is written, since ok also tells whether this is the
                // first difference.
                ok = false;
            }
        }
        return ok;
    }
    void DescribeTo(std::ostream* os) const override {
        *os << "is " << how_ << " ";
        Engine::PrintTo(expected_, os);
    }
    void DescribeNegationTo(std::ostream* os) const override {
        *os << "is not " << how_ << " ";
        Engine::PrintTo(expected_, os);
    }

private:
    // Callers index four floats from this first member, so the member order must agree with
    // Names().
    static const float* Components(const T& v) {
        if constexpr (std::is_same_v<T, Engine::Rect>)
            return &v.x;
        else
            return &v.r;
    }
    static constexpr int Count() { return 4; }
    static const char* const* Names() {
        static const char* const rect[] = {"x", "y", "width", "height"};
        static const char* const color[] = {"r", "g", "b", "a"};
        if constexpr (std::is_same_v<T, Engine::Rect>)
            return rect;
        else
            return color;
    }

    T expected_;
    MakeFloatMatcher make_;
    // Only the pointer is kept, so the text must outlive the matcher, as a string literal does.
    const char* how_;
};

template <class T>::testing::Matcher<T> Near(T expected, float eps) {
    auto make = [eps](float e) { return ::testing::FloatNear(e, eps); };
    // MakeMatcher takes ownership of the new object.
    return ::testing::MakeMatcher(new ComponentsMatcher<T, decltype(make)>(expected, make, "near"));
}
// The tolerance scales with the value, so against an expected 0 even 1e-6 is a mismatch; Near
// suits such results better.
template <class T>::testing::Matcher<T> Eq(T expected) {
    auto make = [](float e) { return ::testing::FloatEq(e); };
    return ::testing::MakeMatcher(new ComponentsMatcher<T, decltype(make)>(expected, make, "equal to"));
}

} // namespace detail

inline constexpr float kNear = 1e-4f;

// The expected vector: a Vector2, a Vector3 or a braced list ({x, y} or {x, y, z}); a missing z
// is 0, as in Vector3{x, y}.
struct ExpectedVector {
    // n keeps the list's real length though at most three values are stored: {1, 2, 3, 4} gives n
    // = 4, which the matcher then refuses instead of dropping the 4.
    ExpectedVector(std::initializer_list<float> v) : n(static_cast<int>(v.size())) {
        int i = 0;
        for (float f : v)
            if (i < 3) c[i++] = f;
    }
    ExpectedVector(Engine::Vector2 v) : c{v.x, v.y, 0}, n(2) {}
    ExpectedVector(Engine::Vector3 v) : c{v.x, v.y, v.z}, n(3) {}
    float c[3] = {0, 0, 0};
    int n = 0;
};

namespace detail {
template <class MakeFloatMatcher> class VectorMatcher {
public:
    VectorMatcher(ExpectedVector e, MakeFloatMatcher make, const char* how) : e_(e), make_(make), how_(how) {}

    bool MatchAndExplain(Engine::Vector2 a, ::testing::MatchResultListener* l) const {
        // The count alone decides: {1, 2, 0} fails against a Vector2 of (1, 2) although its z is
        // 0.
        if (e_.n > 2) {
            *l << "has 2 components, " << e_.n << " expected";
            return false;
        }
        return Compare(&a.x, 2, l);
    }
    // A two-component expectation also checks z: {1, 2} against (1, 2, 5) "differs in z by 5".
    bool MatchAndExplain(Engine::Vector3 a, ::testing::MatchResultListener* l) const {
        return Compare(&a.x, 3, l);
    }
    void DescribeTo(std::ostream* os) const { Describe(os, "is "); }
    void DescribeNegationTo(std::ostream* os) const { Describe(os, "is not "); }

private:
    bool Compare(const float* a, int n, ::testing::MatchResultListener* l) const {
        static const char* const names[] = {"x", "y", "z"};
        // Turns away lists that are too short or too long before any component is compared.
        if (e_.n < 2 || e_.n > 3) {
            *l << "the expected vector has " << e_.n << " components";
            return false;
        }
        bool ok = true;
        for (int i = 0; i < n; ++i) {
            if (!::testing::Matches(make_(e_.c[i]))(a[i])) {
                *l << (ok ? "differs in " : ", ") << names[i] << " by " << (a[i] - e_.c[i]);
                ok = false;
            }
        }
        return ok;
    }
    void Describe(std::ostream* os, const char* is) const {
        *os << is << how_ << " (" << e_.c[0] << ", " << e_.c[1];
        if (e_.n > 2) *os << ", " << e_.c[2];
        *os << ")";
    }
    ExpectedVector e_;
    MakeFloatMatcher make_;
    const char* how_;
};
} // namespace detail

// Matches a Vector2 or a Vector3.
inline auto VecNear(ExpectedVector e, float eps = kNear) {
    auto make = [eps](float x) { return ::testing::FloatNear(x, eps); };
    // The result becomes a matcher for Vector2 or Vector3 where it is used, which picks the
    // MatchAndExplain overload.
    return ::testing::MakePolymorphicMatcher(detail::VectorMatcher<decltype(make)>(e, make, "near"));
}
inline auto VecEq(ExpectedVector e) {
    auto make = [](float x) { return ::testing::FloatEq(x); };
    return ::testing::MakePolymorphicMatcher(detail::VectorMatcher<decltype(make)>(e, make, "equal to"));
}
inline ::testing::Matcher<Engine::Rect> RectNear(Engine::Rect e, float eps = kNear) {
    return detail::Near(e, eps);
}
inline ::testing::Matcher<Engine::Rect> RectEq(Engine::Rect e) {
    return detail::Eq(e);
}
inline ::testing::Matcher<Engine::Color> ColorNear(Engine::Color e, float eps = kNear) {
    return detail::Near(e, eps);
}
inline ::testing::Matcher<Engine::Color> ColorEq(Engine::Color e) {
    return detail::Eq(e);
}

} // namespace TestSupport
