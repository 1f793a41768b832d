/*
 * Builds a transform step by step: start with Identity, then each Translate, Scale or Rotate
 * multiplies its own matrix on the right, so it acts after the steps before it. Scaling by 3 and
 * then moving by 2 takes x = 1 to 5; the other order gives 9.
 */
#include "game/battle/objects/C2DMatrix.h"

namespace Game::Battle {

C2DMatrix C2DMatrix::s_Temp;
C2DMatrix C2DMatrix::s_TempMul;

void C2DMatrix::Identity() {
    Reset();
    _11 = _22 = _33 = 1;
}

void C2DMatrix::Reset() {
    *this = C2DMatrix{};
}

void C2DMatrix::Multiply(const C2DMatrix& o) {
    // The product is built aside because each element needs the old values of its whole row. `o`
    // must therefore not be s_TempMul itself.
    C2DMatrix& m = s_TempMul;
    m._11 = _11 * o._11 + _12 * o._21 + _13 * o._31;
    m._12 = _11 * o._12 + _12 * o._22 + _13 * o._32;
    m._13 = _11 * o._13 + _12 * o._23 + _13 * o._33;
    m._21 = _21 * o._11 + _22 * o._21 + _23 * o._31;
    m._22 = _21 * o._12 + _22 * o._22 + _23 * o._32;
    m._23 = _21 * o._13 + _22 * o._23 + _23 * o._33;
    m._31 = _31 * o._11 + _32 * o._21 + _33 * o._31;
    m._32 = _31 * o._12 + _32 * o._22 + _33 * o._32;
    m._33 = _31 * o._13 + _32 * o._23 + _33 * o._33;
    *this = m;
}

void C2DMatrix::Translate(float x, float y) {
    s_Temp.Identity();
    s_Temp._31 = x;
    s_Temp._32 = y;
    Multiply(s_Temp);
}

void C2DMatrix::Scale(float scaleX, float scaleY) {
    s_Temp.Identity();
    s_Temp._11 = scaleX;
    s_Temp._22 = scaleY;
    Multiply(s_Temp);
}

void C2DMatrix::Rotate(Engine::Vector2 fwd, Engine::Vector2 side) {
    s_Temp.Identity();
    s_Temp._11 = fwd.x;
    s_Temp._12 = fwd.y;
    s_Temp._21 = side.x;
    s_Temp._22 = side.y;
    Multiply(s_Temp);
}

Engine::Vector2 C2DMatrix::TransformVector(Engine::Vector2 p) const {
    return {p.x * _11 + p.y * _21 + _31, p.x * _12 + p.y * _22 + _32};
}

} // namespace Game::Battle
