#include "engine/scene/math.h"

namespace eng {

namespace {
/// The cosine and sine of `degrees`; most objects turn about z alone, and a zero angle
/// needs no trigonometry (the sine keeps the zero's sign, as std::sin does).
void cosSin(float degrees, float& c, float& s) {
    const float r = degrees * kDegToRad;
    if (degrees == 0) {
        c = 1;
        s = r;
        return;
    }
    c = std::cos(r);
    s = std::sin(r);
}
}  // namespace

Affine Affine::compose(Vec3 p, Vec3 e, Vec3 s) {
    float cx, sx, cy, sy, cz, sz;
    cosSin(e.x, cx, sx);
    cosSin(e.y, cy, sy);
    cosSin(e.z, cz, sz);
    // R = Ry * Rx * Rz
    const float r[3][3] = {
        {cy * cz + sy * sx * sz, -cy * sz + sy * sx * cz, sy * cx},
        {cx * sz, cx * cz, -sx},
        {-sy * cz + cy * sx * sz, sy * sz + cy * sx * cz, cy * cx},
    };
    Affine a;
    const float sc[3] = {s.x, s.y, s.z};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) a.m[i][j] = r[i][j] * sc[j];
    a.t = p;
    return a;
}

Affine Affine::operator*(const Affine& o) const {
    Affine r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    r.t = apply(o.t);
    return r;
}

Vec3 Affine::applyLinear(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Vec3 Affine::apply(Vec3 p) const {
    return applyLinear(p) + t;
}

Affine Affine::inverse() const {
    const float a = m[0][0], b = m[0][1], c = m[0][2];
    const float d = m[1][0], e = m[1][1], f = m[1][2];
    const float g = m[2][0], h = m[2][1], k = m[2][2];
    const float A = e * k - f * h, B = -(d * k - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    Affine r;
    if (std::fabs(det) < 1e-12f) {
        // A zero scale collapses the map; fall back to undoing the translation only.
        r.t = Vec3{-t.x, -t.y, -t.z};
        return r;
    }
    const float inv = 1.0f / det;
    r.m[0][0] = A * inv;
    r.m[0][1] = -(b * k - c * h) * inv;
    r.m[0][2] = (b * f - c * e) * inv;
    r.m[1][0] = B * inv;
    r.m[1][1] = (a * k - c * g) * inv;
    r.m[1][2] = -(a * f - c * d) * inv;
    r.m[2][0] = C * inv;
    r.m[2][1] = -(a * h - b * g) * inv;
    r.m[2][2] = (a * e - b * d) * inv;
    Vec3 nt = r.applyLinear(t);
    r.t = Vec3{-nt.x, -nt.y, -nt.z};
    return r;
}

}  // namespace eng
