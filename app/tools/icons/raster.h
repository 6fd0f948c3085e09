#pragma once
// A small deterministic vector rasteriser for the game's sprites. Shapes are signed distance
// functions in pixels (negative inside), with y growing downwards as in the image file; filling
// one covers each pixel by how far its centre lies inside the edge, which anti-aliases every edge
// over about one pixel.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace icons {

struct V2 {
    float x = 0.0f;
    float y = 0.0f;
};

struct Rgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};

// "#RRGGBB" as a colour with the given alpha.
Rgba Hex(const char* hex, float alpha = 1.0f);

using Shape = std::function<float(V2)>;
using Paint = std::function<Rgba(V2)>;

Shape Circle(V2 centre, float radius);
// An ellipse with radii rx and ry (distance approximated, exact on the axes).
Shape Ellipse(V2 centre, float rx, float ry);
// A box with rounded corners; halfSize is half its width and height.
Shape RoundBox(V2 centre, V2 halfSize, float radius);
// A stroke from a to b with round caps, width 2 * radius.
Shape Segment(V2 a, V2 b, float radius);
// A closed polygon (either winding).
Shape Polygon(std::vector<V2> points);
// A circular stroke of the given radius and width.
Shape Ring(V2 centre, float radius, float width);
// A circular stroke with round caps, centred on the direction angle (degrees, 0 = up, clockwise)
// and spanning aperture degrees on each side of it.
Shape Arc(V2 centre, float radius, float width, float direction, float aperture);
// A regular star with the given number of points, outer and inner radii, first point up.
std::vector<V2> StarPoints(V2 centre, int points, float outer, float inner);

Shape Union(Shape a, Shape b);
Shape Union(std::vector<Shape> shapes);
Shape Subtract(Shape from, Shape cut);
Shape Intersect(Shape a, Shape b);
// Grows the shape by r pixels (rounds corners of polygons).
Shape Grow(Shape shape, float r);
Shape Move(Shape shape, V2 offset);
// Rotated by degrees (clockwise on the image) about the pivot.
Shape Rotate(Shape shape, V2 pivot, float degrees);

Paint Solid(Rgba colour);
// From colour a at y0 to colour b at y1, vertically.
Paint VerticalGradient(float y0, Rgba a, float y1, Rgba b);

// Bytes of a width x height RGBA picture, and the first byte of pixel (x, y) inside it.
[[nodiscard]] inline size_t RgbaBytes(int width, int height) {
    return static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}
[[nodiscard]] inline size_t RgbaOffset(int x, int y, int width) {
    return (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
}

class Canvas {
public:
    Canvas(int width, int height);

    [[nodiscard]] int Width() const { return width; }
    [[nodiscard]] int Height() const { return height; }

    void Fill(const Shape& shape, const Paint& paint);
    void Fill(const Shape& shape, Rgba colour) { Fill(shape, Solid(colour)); }
    // A soft shadow: full strength well inside the shape, fading to nothing blur pixels outside.
    void Shadow(const Shape& shape, Rgba colour, float blur);
    // A radial glow: alpha falls from the centre to the radius with a smooth curve.
    void Glow(V2 centre, float radius, Rgba colour);
    // Multiplies the alpha of everything drawn so far by the shape's coverage.
    void Clip(const Shape& shape);

    // Top-down rows, 8-bit straight (not premultiplied) RGBA, colour zeroed where transparent.
    [[nodiscard]] std::vector<uint8_t> Pixels() const;

private:
    void Blend(int x, int y, Rgba colour, float coverage);

    int width;
    int height;
    std::vector<float> premultiplied;  // r, g, b, a per pixel
};

}  // namespace icons
