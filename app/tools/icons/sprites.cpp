/*
 * Turns each sprite name into drawing code. The catalogue is a list of recipes, each holding a
 * size, an optional border and a draw function; nothing is drawn until Render makes a canvas of
 * that size and passes it to the function. The functions build shapes from the raster primitives
 * and fill them back to front, so the order of calls within one decides what shows. Coordinates
 * are absolute pixels of the recipe's own size, so changing a width or height means changing the
 * drawing as well.
 */
#include "app/tools/icons/sprites.h"

#include "app/tools/icons/skin_previews.h"

namespace icons {
namespace {

const Rgba White{1.0f, 1.0f, 1.0f, 1.0f};
const Rgba ShadowColour{0.0f, 0.0f, 0.0f, 0.22f};

// dx slides the whole speaker sideways, so that each sound icon can make room for what stands to
// its right.
Shape Speaker(float dx) {
    return Move(Grow(Polygon({{22, 50}, {42, 50}, {64, 30}, {64, 98}, {42, 78}, {22, 78}}), 4.0f), {dx, 0});
}

Shape Note() {
    const Shape head1 = Rotate(Ellipse({40, 96}, 16, 11.5f), {40, 96}, -20.0f);
    const Shape head2 = Rotate(Ellipse({88, 86}, 16, 11.5f), {88, 86}, -20.0f);
    // Each stem stands 13 to the right of its head's centre, and its top ends inside the slanted
    // beam, so the union shows no gaps.
    const Shape stem1 = Segment({53, 92}, {53, 34}, 4.5f);
    const Shape stem2 = Segment({101, 82}, {101, 24}, 4.5f);
    const Shape beam = Grow(Polygon({{51, 28}, {103, 16}, {103, 32}, {51, 44}}), 2.0f);
    return Union({head1, head2, stem1, stem2, beam});
}

// The centre is fixed at (64, 68), so callers that want the star elsewhere wrap it in Move.
Shape Star(float outer, float inner, float grow) {
    return Grow(Polygon(StarPoints({64, 68}, 5, outer, inner)), grow);
}

void DrawStar(Canvas& c, Rgba rim, Rgba top, Rgba bottom, bool shine) {
    // The rim is the same star grown by 7 and must be filled first; the face then covers all but
    // that 7 pixel border.
    c.Fill(Star(52, 23, 7), rim);
    c.Fill(Star(52, 23, 0), VerticalGradient(14, top, 110, bottom));
    if (shine) {
        c.Fill(Rotate(Ellipse({46, 50}, 9, 4), {46, 50}, -35.0f), Rgba{1, 1, 1, 0.55f});
    }
}

void Coin(Canvas& c) {
    c.Fill(Circle({64, 66}, 58), Hex("#D98E0B"));
    // Sits 4 higher than the disc before it, which leaves a darker crescent along the bottom as
    // the coin's thickness.
    c.Fill(Circle({64, 62}, 58), Hex("#F2A81B"));
    c.Fill(Circle({64, 62}, 50), VerticalGradient(12, Hex("#FFE27D"), 112, Hex("#FFC93C")));
    c.Fill(Ring({64, 62}, 41, 5), Hex("#EDA21C"));
    c.Fill(Star(22, 10, 2.5f), Hex("#EDA21C"));
    // Moving up by 6 takes the star from y = 68 to the coin's centre at 62; the darker star left
    // in place shows below it as an edge.
    c.Fill(Move(Star(22, 10, 2.5f), {0, -6}), Hex("#F5B12A"));
    c.Fill(Arc({64, 62}, 45, 5, -48, 26), Rgba{1, 1, 1, 0.7f});
}

void Lock(Canvas& c) {
    // Arc takes a full stroke width and Segment a radius, so 13 and 6.5 match. The half circle
    // ends at x = 64 - 24 = 40 and 64 + 24 = 88, where the two legs begin.
    const Shape shackle = Union(
        {Arc({64, 50}, 24, 13, 0, 90), Segment({40, 50}, {40, 66}, 6.5f), Segment({88, 50}, {88, 66}, 6.5f)});
    const Shape keyhole = Union(Circle({64, 78}, 8.5f), RoundBox({64, 90}, {4.5f, 11}, 3));
    // The keyhole is cut out of the body, so it is transparent and shows whatever lies behind the
    // icon.
    c.Fill(Union(shackle, Subtract(RoundBox({64, 84}, {40, 30}, 10), keyhole)), White);
}

void Gear(Canvas& c) {
    std::vector<Shape> parts{Circle({64, 64}, 36)};
    for (int i = 0; i < 8; ++i) {
        // Every tooth is the top one turned about the centre in steps of 45 degrees. It reaches
        // down to y = 34, while the disc starts at 64 - 36 = 28, so the two overlap and leave no
        // seam.
        parts.push_back(Rotate(RoundBox({64, 20}, {10, 14}, 4), {64, 64}, 45.0f * static_cast<float>(i)));
    }
    c.Fill(Subtract(Union(std::move(parts)), Circle({64, 64}, 16)), White);
}

void Shop(Canvas& c) {
    const Shape body = Grow(Polygon({{32, 52}, {96, 52}, {102, 106}, {26, 106}}), 6);
    const Shape handle =
        Union({Arc({64, 48}, 20, 10, 0, 90), Segment({44, 48}, {44, 60}, 5), Segment({84, 48}, {84, 60}, 5)});
    const Shape holes = Union(Circle({44, 64}, 4.5f), Circle({84, 64}, 4.5f));
    // The holes are cut after the union, so they go through the handle's ends as well as the bag.
    c.Fill(Subtract(Union(body, handle), holes), White);
}

void SoundWaves(Canvas& c) {
    c.Fill(Union({Speaker(-4), Arc({62, 64}, 20, 9, 90, 42), Arc({62, 64}, 38, 9, 90, 46)}), White);
}

void SoundOff(Canvas& c) {
    c.Fill(Union({Speaker(-8), Segment({80, 50}, {106, 78}, 6.5f), Segment({106, 50}, {80, 78}, 6.5f)}),
           White);
}

void MusicOff(Canvas& c) {
    const Shape slash = Segment({22, 22}, {106, 106}, 6);
    // The note loses a band 7 wider than the slash on each side before the slash is added; without
    // that gap, white on white would merge.
    c.Fill(Union(Subtract(Note(), Grow(slash, 7)), slash), White);
}

void Vibration(Canvas& c) {
    // Cutting the smaller box leaves a frame 9.5 thick: 22 - 12.5 across and 38 - 28.5 down.
    const Shape phone = Subtract(RoundBox({64, 64}, {22, 38}, 9), RoundBox({64, 64}, {12.5f, 28.5f}, 3));
    const Shape waves = Union({Segment({28, 46}, {28, 82}, 4.5f), Segment({14, 54}, {14, 74}, 4.5f),
                               Segment({100, 46}, {100, 82}, 4.5f), Segment({114, 54}, {114, 74}, 4.5f)});
    c.Fill(Union(phone, waves), White);
}

void AdBadge(Canvas& c) {
    c.Shadow(RoundBox({64, 34}, {60, 27}, 14), Rgba{0, 0, 0, 0.2f}, 4);
    c.Fill(RoundBox({64, 31}, {60, 27}, 14), VerticalGradient(4, Hex("#FFBE4F"), 58, Hex("#FF9F1C")));
    const Shape play = Grow(Polygon({{17, 19}, {17, 43}, {37, 31}}), 3);
    const Shape letterA = Union({Segment({47, 46}, {58, 16}, 4.5f), Segment({58, 16}, {69, 46}, 4.5f),
                                 Segment({51.5f, 36}, {64.5f, 36}, 4)});
    // The bowl is a right-facing half circle of radius 15 about (88, 31), so it meets the short
    // bars at y = 16 and y = 46.
    const Shape letterD = Union({Segment({80, 16}, {80, 46}, 4.5f), Segment({80, 16}, {88, 16}, 4.5f),
                                 Segment({80, 46}, {88, 46}, 4.5f), Arc({88, 31}, 15, 9, 90, 90)});
    c.Fill(Union({play, letterA, letterD}), White);
}

// A hand pointing up with its index finger, white with a dark rim so that it reads on the pale
// road as well as on the grass; its fingertip is at (37, 4) of its 96 pixels.
void Hand(Canvas& c) {
    constexpr float k = 96.0f / 128.0f;  // drawn on a 128 grid
    // Scales positions only; radii have to be multiplied by k where they are used, as in 12 * k =
    // 9.
    const auto p = [](float x, float y) { return V2{x * k, y * k}; };
    const Shape hand = Union({Segment(p(50, 18), p(50, 70), 12 * k), RoundBox(p(67, 94), p(30, 27), 16 * k),
                              Segment(p(69, 64), p(69, 78), 11 * k), Segment(p(85, 68), p(85, 82), 10 * k),
                              Segment(p(99, 76), p(99, 88), 9 * k), Segment(p(38, 96), p(24, 76), 10 * k)});
    // The rim goes down first and the white hand covers its middle, leaving 5 * k = 3.75 pixels of
    // dark around it.
    c.Fill(Grow(hand, 5 * k), Hex("#2B2D42"));
    c.Fill(hand, White);
}

Shape UpArrow() {
    return Grow(Polygon({{64, 18}, {106, 60}, {82, 60}, {82, 108}, {46, 108}, {46, 60}, {22, 60}}), 5);
}

// A whole switch in one of its two states: the track in its state colour and the knob at its end.
void Switch(Canvas& c, bool on) {
    const Shape track = RoundBox({80, 48}, {76, 36}, 36);
    c.Fill(track, on ? Hex("#3DDC84") : Hex("#C9CFD8"));
    // Taking away the track moved down by 5 leaves a thin band along the top, which reads as an
    // inner shadow.
    c.Fill(Subtract(track, Move(track, {0, 5})), Rgba{0, 0, 0, 0.12f});
    // The two places lie 36 either side of the track's centre at x = 80.
    const V2 knob{on ? 116.0f : 44.0f, 48.0f};
    c.Shadow(Circle({knob.x, knob.y + 3}, 28), Rgba{0, 0, 0, 0.3f}, 5);
    c.Fill(Circle(knob, 30), White);
}

// A 96 px nine-slice piece: a white square with corners of radius 40 touching its edges, so that
// drawn 80 units tall (or any height with a matching pixels-per-unit multiplier) it is a pill.
Shape PillSource() {
    return RoundBox({48, 48}, {48, 48}, 40);
}

// The list is built once, on the first call, and the static keeps the returned reference valid for
// later callers.
const std::vector<SpriteRecipe>& BuildCatalog() {
    static const std::vector<SpriteRecipe> catalog = [] {
        std::vector<SpriteRecipe> recipes;
        // Shorthand for 128 x 128 sprites without a border; other sizes and nine-slice pieces are
        // pushed in full.
        const auto icon = [&recipes](std::string name, std::function<void(Canvas&)> draw) {
            recipes.push_back({std::move(name), 128, 128, std::nullopt, std::move(draw)});
        };
        icon("coin", Coin);
        icon("star_filled",
             [](Canvas& c) { DrawStar(c, Hex("#E8900C"), Hex("#FFE07A"), Hex("#FFC93C"), true); });
        icon("star_empty",
             [](Canvas& c) { DrawStar(c, Hex("#B8C0CC"), Hex("#E9ECF1"), Hex("#D9DEE6"), false); });
        icon("lock", Lock);
        icon("gear", Gear);
        icon("back", [](Canvas& c) {
            c.Fill(Union({Segment({34, 64}, {98, 64}, 8), Segment({34, 64}, {62, 36}, 8),
                          Segment({34, 64}, {62, 92}, 8)}),
                   White);
        });
        icon("play", [](Canvas& c) { c.Fill(Grow(Polygon({{44, 32}, {44, 96}, {98, 64}}), 6), White); });
        icon("shop", Shop);
        icon("check", [](Canvas& c) {
            c.Fill(Union(Segment({28, 66}, {52, 90}, 9), Segment({52, 90}, {100, 40}, 9)), White);
        });
        icon("close", [](Canvas& c) {
            c.Fill(Union(Segment({36, 36}, {92, 92}, 9), Segment({92, 36}, {36, 92}, 9)), White);
        });
        icon("sound", SoundWaves);
        icon("sound_off", SoundOff);
        icon("music", [](Canvas& c) { c.Fill(Note(), White); });
        icon("music_off", MusicOff);
        icon("vibration", Vibration);
        recipes.push_back({"ad_badge", 128, 64, std::nullopt, AdBadge});
        icon("size_up", [](Canvas& c) { c.Fill(UpArrow(), White); });
        // A half turn about the canvas centre, so both arrows share one outline.
        icon("size_down", [](Canvas& c) { c.Fill(Rotate(UpArrow(), {64, 64}, 180.0f), White); });
        icon("circle", [](Canvas& c) { c.Fill(Circle({64, 64}, 62), White); });
        recipes.push_back({"hand", 96, 96, std::nullopt, Hand});
        // The white box starts at x = 6 and its corners end at 6 + 30 = 36, inside the 40 pixel
        // border, so stretching the middle leaves them round.
        recipes.push_back({"panel", 96, 96, 40, [](Canvas& c) {
                               c.Shadow(RoundBox({48, 50}, {42, 41}, 30), ShadowColour, 7);
                               c.Fill(RoundBox({48, 45}, {42, 41}, 30), White);
                           }});
        recipes.push_back({"button", 96, 96, 40, [](Canvas& c) {
                               // The grey box lies 4 lower than the white one and shows as a lip
                               // along the bottom.
                               c.Fill(RoundBox({48, 50}, {46, 44}, 36), Hex("#C4C4C4"));
                               c.Fill(RoundBox({48, 46}, {46, 44}, 36), White);
                           }});
        recipes.push_back(
            {"toggle_track", 96, 96, 40, [](Canvas& c) {
                 c.Fill(PillSource(), White);
                 c.Fill(Subtract(PillSource(), Move(PillSource(), {0, 7})), Rgba{0, 0, 0, 0.14f});
             }});
        recipes.push_back({"toggle_knob", 96, 96, std::nullopt, [](Canvas& c) {
                               c.Shadow(Circle({48, 50}, 38), Rgba{0, 0, 0, 0.28f}, 6);
                               c.Fill(Circle({48, 46}, 40), White);
                           }});
        recipes.push_back({"toggle_off", 160, 96, std::nullopt, [](Canvas& c) { Switch(c, false); }});
        recipes.push_back({"toggle_on", 160, 96, std::nullopt, [](Canvas& c) { Switch(c, true); }});
        recipes.push_back(
            {"slider_track", 96, 96, 40, [](Canvas& c) {
                 c.Fill(PillSource(), Hex("#E4E7EC"));
                 c.Fill(Subtract(PillSource(), Move(PillSource(), {0, 8})), Rgba{0, 0, 0, 0.12f});
             }});
        recipes.push_back({"slider_fill", 96, 96, 40, [](Canvas& c) {
                               c.Fill(PillSource(), Hex("#D2D2D2"));
                               // The white part ends 10 pixels higher, at y = 86, so the grey
                               // beneath it stays visible along the bottom.
                               c.Fill(Intersect(PillSource(), Move(PillSource(), {0, -10})), White);
                           }});
        recipes.push_back({"confetti", 32, 32, std::nullopt, [](Canvas& c) {
                               c.Fill(Rotate(RoundBox({16, 16}, {12, 6.5f}, 2), {16, 16}, 20.0f), White);
                           }});
        recipes.push_back({"particle_dot", 64, 64, std::nullopt, [](Canvas& c) {
                               // A radius of 31 about the centre of a 64 pixel canvas fades out
                               // before the border, so the dot has no cut edge.
                               c.Glow({32, 32}, 31, White);
                           }});
        // Twelve soft beams behind a prize; the reward and the shop turn them slowly. Drawn small:
        // the beams are soft, so scaling them up costs nothing that shows.
        recipes.push_back({"rays", 128, 128, std::nullopt, [](Canvas& c) {
                               std::vector<Shape> beams;
                               for (int i = 0; i < 12; ++i) {
                                   beams.push_back(Rotate(Polygon({{64, 64}, {57, 1}, {71, 1}}), {64, 64},
                                                          30.0f * static_cast<float>(i)));
                               }
                               // The disc trims the beams' flat outer ends to a circle; the glow
                               // drawn next hides the point where all twelve meet.
                               c.Fill(Intersect(Union(beams), Circle({64, 64}, 63)), Rgba{1, 1, 1, 0.55f});
                               c.Glow({64, 64}, 35, White);
                           }});
        // Runs inside the initialiser because the list is const once this function returns it.
        AppendSkinPreviews(recipes);
        return recipes;
    }();
    return catalog;
}

}  // namespace

const std::vector<SpriteRecipe>& Catalog() {
    return BuildCatalog();
}

// Starts from a fully transparent canvas on each call. The recipe's draw must be set, since
// calling an empty std::function throws.
Canvas Render(const SpriteRecipe& recipe) {
    Canvas canvas(recipe.width, recipe.height);
    recipe.draw(canvas);
    return canvas;
}

// One border value serves all four sides, as in [40, 40, 40, 40], and a recipe without one gets
// zeros. The name goes into the JSON unescaped, so it must hold no quotes or backslashes.
std::string SlicedAssetText(const SpriteRecipe& recipe) {
    const std::string b = std::to_string(recipe.border.value_or(0));
    return "{\n  \"$class\": \"SpriteAsset\",\n  \"image\": \"sprites/" + recipe.name +
           ".png\",\n  \"border\": [" + b + ", " + b + ", " + b + ", " + b + "]\n}\n";
}

}  // namespace icons
