#pragma once
// A 2D affine matrix in row-vector form: a point (x, y) maps to
// (x·_11 + y·_21 + _31, x·_12 + y·_22 + _32). Turns local offsets along a heading into field
// coordinates. The work matrices are shared statics: main thread only.
#include "engine/core/Math.h"

namespace Game::Battle {

class C2DMatrix {
public:
    float _11 = 0, _12 = 0, _13 = 0;
    float _21 = 0, _22 = 0, _23 = 0;
    float _31 = 0, _32 = 0, _33 = 0;

    static C2DMatrix s_Temp;
    static C2DMatrix s_TempMul;

    void Identity();
    // Every element 0, _33 included.
    void Reset();
    // this = this × other.
    void Multiply(const C2DMatrix& other);
    void Translate(float x, float y);
    void Scale(float scaleX, float scaleY);
    // First row the heading, second row its side vector.
    void Rotate(Engine::Vector2 fwd, Engine::Vector2 side);
    Engine::Vector2 TransformVector(Engine::Vector2 point) const;
};

} // namespace Game::Battle
