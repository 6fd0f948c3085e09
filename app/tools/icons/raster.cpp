/*
 * Builds pictures from nested closures. Each shape function returns a distance function, and the
 * combinators wrap others with min, max or a changed sample point; operands are moved in, so a
 * shape owns what it needs after its builder returns. A Canvas evaluates the result at each pixel
 * centre, turns distance into coverage and blends in call order, later calls over earlier ones.
 * Colour stays premultiplied float until Pixels converts it to bytes.
 */
#include "app/tools/icons/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

namespace icons {
namespace {

float Length(V2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
float Dot(V2 a, V2 b) {
    return a.x * b.x + a.y * b.y;
}
V2 Sub(V2 a, V2 b) {
    return {a.x - b.x, a.y - b.y};
}
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float Radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

float SmoothStep(float edge0, float edge1, float x) {
    const float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return 0;
}

}  // namespace

// Reads six characters after the optional '#', so the string must have them; a character that is
// no hex digit counts as 0.
Rgba Hex(const char* hex, float alpha) {
    const char* h = hex[0] == '#' ? hex + 1 : hex;
    const auto channel = [h](int i) {
        return static_cast<float>(HexDigit(h[i]) * 16 + HexDigit(h[i + 1])) / 255.0f;
    };
    return {channel(0), channel(2), channel(4), alpha};
}

Shape Circle(V2 centre, float radius) {
    return [=](V2 p) { return Length(Sub(p, centre)) - radius; };
}

Shape Ellipse(V2 centre, float rx, float ry) {
    return [=](V2 p) {
        const V2 q = Sub(p, centre);
        // Dividing by the radii puts the outline on the unit circle; scaling by the smaller radius
        // returns to pixels without overstating a distance.
        return (Length({q.x / rx, q.y / ry}) - 1.0f) * std::min(rx, ry);
    };
}

// halfSize includes the rounding: the inner box shrinks by radius, which is given back at the end.
// With half width 40 and radius 10, a point 40 right of the centre has q.x = 10, and 10 - 10 = 0
// is the edge.
Shape RoundBox(V2 centre, V2 halfSize, float radius) {
    return [=](V2 p) {
        const V2 q{std::abs(p.x - centre.x) - halfSize.x + radius,
                   std::abs(p.y - centre.y) - halfSize.y + radius};
        const V2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

Shape Segment(V2 a, V2 b, float radius) {
    return [=](V2 p) {
        const V2 pa = Sub(p, a);
        const V2 ba = Sub(b, a);
        const float length2 = Dot(ba, ba);
        // Clamping h to the ends makes the round caps. Equal ends would divide by zero, so h
        // becomes 0 and the stroke a disc.
        const float h = length2 > 0.0f ? Clamp01(Dot(pa, ba) / length2) : 0.0f;
        return Length({pa.x - ba.x * h, pa.y - ba.y * h}) - radius;
    };
}

// Needs at least one point, and neighbouring points must differ, because each edge is divided by
// its squared length. d stays squared until the end.
Shape Polygon(std::vector<V2> points) {
    return [v = std::move(points)](V2 p) {
        const size_t n = v.size();
        float d = Dot(Sub(p, v[0]), Sub(p, v[0]));
        float s = 1.0f;
        for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            const V2 e = Sub(v[j], v[i]);
            const V2 w = Sub(p, v[i]);
            const float h = Clamp01(Dot(w, e) / Dot(e, e));
            const V2 b{w.x - e.x * h, w.y - e.y * h};
            d = std::min(d, Dot(b, b));
            // Each edge crossing the point's row on one side of it flips the sign, so an odd count
            // means inside. The >= and < pair keeps a corner exactly on the row from counting
            // twice.
            const bool c1 = p.y >= v[i].y;
            const bool c2 = p.y < v[j].y;
            const bool c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
                s = -s;
            }
        }
        return s * std::sqrt(d);
    };
}

Shape Ring(V2 centre, float radius, float width) {
    return [=](V2 p) { return std::abs(Length(Sub(p, centre)) - radius) - width * 0.5f; };
}

Shape Arc(V2 centre, float radius, float width, float direction, float aperture) {
    const float theta = Radians(direction);
    const V2 dir{std::sin(theta), -std::cos(theta)};
    const V2 side{std::cos(theta), std::sin(theta)};
    const V2 sc{std::sin(Radians(aperture)), std::cos(Radians(aperture))};
    return [=](V2 p) {
        const V2 q = Sub(p, centre);
        // Folding across the direction axis leaves one half to solve. Beyond the aperture angle
        // the nearest part is the stroke's end, which gives the round cap.
        const V2 local{std::abs(Dot(q, side)), Dot(q, dir)};
        const float d = sc.y * local.x > sc.x * local.y
                            ? Length({local.x - sc.x * radius, local.y - sc.y * radius})
                            : std::abs(Length(local) - radius);
        return d - width * 0.5f;
    };
}

// Outer and inner corners alternate, 180 / points degrees apart, so five points give ten corners.
// Zero points give an empty list, which Polygon cannot take.
std::vector<V2> StarPoints(V2 centre, int points, float outer, float inner) {
    std::vector<V2> result;
    for (int i = 0; i < points * 2; ++i) {
        const float angle = Radians(180.0f * static_cast<float>(i) / static_cast<float>(points));
        const float r = i % 2 == 0 ? outer : inner;
        result.push_back({centre.x + r * std::sin(angle), centre.y - r * std::cos(angle)});
    }
    return result;
}

Shape Union(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](V2 p) { return std::min(a(p), b(p)); };
}

Shape Union(std::vector<Shape> shapes) {
    return [s = std::move(shapes)](V2 p) {
        // Large enough that an empty list covers no pixel.
        float d = 1e9f;
        for (const Shape& shape : s) {
            d = std::min(d, shape(p));
        }
        return d;
    };
}

Shape Subtract(Shape from, Shape cut) {
    return [a = std::move(from), b = std::move(cut)](V2 p) { return std::max(a(p), -b(p)); };
}

Shape Intersect(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](V2 p) { return std::max(a(p), b(p)); };
}

Shape Grow(Shape shape, float r) {
    return [s = std::move(shape), r](V2 p) { return s(p) - r; };
}

Shape Move(Shape shape, V2 offset) {
    return [s = std::move(shape), offset](V2 p) { return s(Sub(p, offset)); };
}

Shape Rotate(Shape shape, V2 pivot, float degrees) {
    const float c = std::cos(Radians(degrees));
    const float sn = std::sin(Radians(degrees));
    return [s = std::move(shape), pivot, c, sn](V2 p) {
        const V2 q = Sub(p, pivot);
        // Turns the sample point back by the angle: at 90 degrees a point 10 right of the pivot
        // reads the shape 10 above it, so up becomes right.
        return s({pivot.x + c * q.x + sn * q.y, pivot.y - sn * q.x + c * q.y});
    };
}

Paint Solid(Rgba colour) {
    return [colour](V2) { return colour; };
}

Paint VerticalGradient(float y0, Rgba a, float y1, Rgba b) {
    return [=](V2 p) {
        const float t = Clamp01((p.y - y0) / (y1 - y0));
        return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                    a.a + (b.a - a.a) * t};
    };
}

Canvas::Canvas(int width, int height)
    : width(width), height(height), premultiplied(RgbaBytes(width, height), 0.0f) {}

// Source-over on premultiplied values; x and y must lie on the canvas. Half-covered white over
// opaque black gives colour 0.5 and alpha 1.
void Canvas::Blend(int x, int y, Rgba colour, float coverage) {
    const float a = colour.a * coverage;
    if (a <= 0.0f) {
        return;
    }
    float* px = &premultiplied[RgbaOffset(x, y, width)];
    const float keep = 1.0f - a;
    px[0] = colour.r * a + px[0] * keep;
    px[1] = colour.g * a + px[1] * keep;
    px[2] = colour.b * a + px[2] * keep;
    px[3] = a + px[3] * keep;
}

void Canvas::Fill(const Shape& shape, const Paint& paint) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const V2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // An edge through the pixel centre gives 0.5; half a pixel further in gives 1, further
            // out 0.
            const float coverage = Clamp01(0.5f - shape(p));
            if (coverage > 0.0f) {
                Blend(x, y, paint(p), coverage);
            }
        }
    }
}

void Canvas::Shadow(const Shape& shape, Rgba colour, float blur) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const V2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // blur must be above 0. The fade starts half a blur inside the edge, and squaring
            // weakens it: on the edge t = 1/3, giving 0.74, then 0.55.
            const float coverage = 1.0f - SmoothStep(-blur * 0.5f, blur, shape(p));
            Blend(x, y, colour, coverage * coverage);
        }
    }
}

void Canvas::Glow(V2 centre, float radius, Rgba colour) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const V2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float t = Clamp01(Length(Sub(p, centre)) / radius);
            const float falloff = 1.0f - SmoothStep(0.0f, 1.0f, t);
            Blend(x, y, colour, falloff);
        }
    }
}

void Canvas::Clip(const Shape& shape) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const V2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float coverage = Clamp01(0.5f - shape(p));
            float* px = &premultiplied[RgbaOffset(x, y, width)];
            for (int c = 0; c < 4; ++c) {
                px[c] *= coverage;
            }
        }
    }
}

std::vector<uint8_t> Canvas::Pixels() const {
    std::vector<uint8_t> out(premultiplied.size(), 0);
    const auto byte = [](float v) { return static_cast<uint8_t>(std::lrint(Clamp01(v) * 255.0f)); };
    for (size_t i = 0; i < premultiplied.size(); i += 4) {
        const float a = premultiplied[i + 3];
        const uint8_t alpha = byte(a);
        // Skipping here also guards the division below, since a nonzero byte means a is above
        // zero.
        if (alpha == 0) {
            continue;
        }
        for (size_t c = 0; c < 3; ++c) {
            out[i + c] = byte(premultiplied[i + c] / a);
        }
        out[i + 3] = alpha;
    }
    return out;
}

}  // namespace icons
