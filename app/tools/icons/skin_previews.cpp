#include "app/tools/icons/skin_previews.h"

#include <functional>
#include <string>
#include <utility>

namespace icons {
namespace {

constexpr float HeadX = 96.0f;
constexpr float HeadY = 64.0f;
constexpr float HeadRadius = 27.0f;

const Rgba Ink = Hex("#2B2D42");

struct Look {
    Rgba backdrop;
    Rgba shirt;
    Rgba skin = Hex("#F2C7A5");
    Rgba hair = Hex("#5B3A29");
    bool hairVisible = true;
};

Shape Head() {
    return Circle({HeadX, HeadY}, HeadRadius);
}

// Everything above the line y of the head (its crown).
Shape HeadAbove(float y) {
    return Intersect(Grow(Head(), 1.0f), RoundBox({HeadX, y - 40.0f}, {40.0f, 40.0f}, 0.0f));
}

void Bust(Canvas& c, const Look& look, const std::function<void(Canvas&)>& behind) {
    c.Fill(Circle({96, 70}, 58), look.backdrop);
    if (behind) {
        behind(c);
    }
    const Shape torso = RoundBox({96, 126}, {46, 34}, 24);
    c.Shadow(torso, Rgba{0, 0, 0, 0.18f}, 5);
    c.Fill(torso, look.shirt);
    c.Fill(RoundBox({96, 92}, {9, 6}, 3), look.skin);
    c.Shadow(Head(), Rgba{0, 0, 0, 0.15f}, 4);
    c.Fill(Head(), look.skin);
    if (look.hairVisible) {
        c.Fill(HeadAbove(54), look.hair);
    }
    c.Fill(Circle({86, 66}, 3.4f), Ink);
    c.Fill(Circle({106, 66}, 3.4f), Ink);
    c.Fill(Arc({96, 70}, 9, 2.6f, 180, 42), Ink);
}

void Horn(Canvas& c, float side, Rgba colour, float size) {
    const float x = HeadX + side * 22.0f;
    c.Fill(
        Grow(Polygon({{x - 5 * side, 50}, {x + side * size * 0.55f, 50 - size}, {x + 7 * side, 56}}), 2.0f),
        colour);
}

void BigDefault(Canvas& c) {
    Bust(c, {Hex("#FFB199"), Hex("#FF5A36")}, nullptr);
    c.Fill(RoundBox({HeadX, 47}, {28, 5}, 2.5f), Hex("#FFFFFF"));
}

void BigViking(Canvas& c) {
    Bust(c, {Hex("#FFB199"), Hex("#8D6E63"), Hex("#F2C7A5"), Hex("#FF8A3D")}, nullptr);
    c.Fill(Intersect(Ellipse({HeadX, 76}, 19, 15), RoundBox({HeadX, 92}, {24, 16}, 0)), Hex("#FF8A3D"));
    c.Fill(Circle({86, 66}, 3.4f), Ink);
    c.Fill(Circle({106, 66}, 3.4f), Ink);
    Horn(c, -1.0f, Hex("#FFF3E0"), 26);
    Horn(c, 1.0f, Hex("#FFF3E0"), 26);
    c.Fill(HeadAbove(56), Hex("#B0BEC5"));
    c.Fill(Arc({90, 58}, 20, 3, -40, 18), Rgba{1, 1, 1, 0.6f});
    c.Fill(RoundBox({HeadX, 56}, {30, 4}, 2), Hex("#8D6E63"));
}

void BigKing(Canvas& c) {
    Bust(c, {Hex("#FFB199"), Hex("#E53935"), Hex("#F2C7A5"), Hex("#6D4C41")}, [](Canvas& k) {
        k.Fill(RoundBox({96, 124}, {58, 40}, 26), Hex("#C62828"));
    });
    c.Fill(RoundBox({96, 94}, {34, 5}, 2.5f), Hex("#FFFFFF"));
    const Shape crown = Polygon({{72, 46}, {70, 22}, {84, 34}, {96, 16}, {108, 34}, {122, 22}, {120, 46}});
    c.Fill(Grow(crown, 1.5f), Hex("#E8900C"));
    c.Fill(crown, Hex("#FFC93C"));
    c.Fill(Circle({96, 38}, 4.5f), Hex("#FF3D7F"));
}

void BigKnight(Canvas& c) {
    Bust(c, {Hex("#FFB199"), Hex("#B0BEC5"), Hex("#F2C7A5"), Hex("#5B3A29"), false}, [](Canvas& k) {
        k.Fill(Rotate(Ellipse({96, 26}, 8, 14), {96, 36}, 18.0f), Hex("#FF5A36"));
    });
    c.Fill(RoundBox({HeadX, 62}, {29, 31}, 13), Hex("#CFD8DC"));
    c.Fill(Arc({88, 54}, 18, 3, -40, 20), Rgba{1, 1, 1, 0.7f});
    c.Fill(RoundBox({HeadX, 64}, {19, 3.5f}, 1.5f), Hex("#263238"));
    c.Fill(Segment({HeadX, 70}, {HeadX, 86}, 1.5f), Hex("#90A4AE"));
    c.Fill(Grow(Polygon({{44, 94}, {72, 94}, {72, 112}, {58, 124}, {44, 112}}), 2), Hex("#FF5A36"));
    c.Fill(Segment({58, 98}, {58, 116}, 2.5f), Hex("#FFFFFF"));
}

void BigDevil(Canvas& c) {
    Bust(c, {Hex("#FFB199"), Hex("#D32F2F"), Hex("#FF8A80"), Hex("#212121")}, [](Canvas& k) {
        k.Fill(Arc({142, 96}, 16, 5, 60, 70), Hex("#B71C1C"));
        k.Fill(Grow(Polygon({{150, 70}, {164, 74}, {154, 84}}), 1.5f), Hex("#B71C1C"));
    });
    Horn(c, -1.0f, Hex("#FFF8E1"), 18);
    Horn(c, 1.0f, Hex("#FFF8E1"), 18);
    c.Fill(Segment({80, 58}, {90, 61}, 1.8f), Ink);
    c.Fill(Segment({112, 58}, {102, 61}, 1.8f), Ink);
}

void SmallDefault(Canvas& c) {
    Bust(c, {Hex("#9CC8FF"), Hex("#2F8CFF")}, nullptr);
    c.Fill(HeadAbove(52), Hex("#2F8CFF"));
    c.Fill(Ellipse({104, 52}, 26, 5), Hex("#FFFFFF"));
}

void SmallWizard(Canvas& c) {
    Bust(c, {Hex("#9CC8FF"), Hex("#3949AB"), Hex("#F2C7A5"), Hex("#5B3A29"), false}, nullptr);
    c.Fill(Grow(Polygon({{78, 78}, {114, 78}, {96, 112}}), 3), Hex("#FFFFFF"));
    c.Fill(Arc({96, 70}, 9, 2.6f, 180, 42), Ink);
    c.Fill(Grow(Polygon({{70, 44}, {122, 44}, {104, 2}}), 2), Hex("#283593"));
    c.Fill(Ellipse({HeadX, 45}, 40, 6), Hex("#283593"));
    c.Fill(Grow(Polygon(StarPoints({100, 28}, 5, 7, 3)), 1), Hex("#FFD23F"));
}

void SmallPirate(Canvas& c) {
    Bust(c, {Hex("#9CC8FF"), Hex("#FFFFFF"), Hex("#F2C7A5"), Hex("#212121")}, nullptr);
    c.Fill(Segment({72, 50}, {118, 72}, 1.6f), Hex("#111827"));
    c.Fill(Circle({106, 66}, 6.5f), Hex("#111827"));
    c.Fill(RoundBox({HeadX, 49}, {29, 4}, 2), Hex("#FF5A36"));
    c.Fill(Grow(Polygon({{60, 44}, {132, 44}, {118, 32}, {96, 22}, {74, 32}}), 3), Hex("#212121"));
    c.Fill(Circle({96, 34}, 4.5f), Hex("#FFFFFF"));
}

void SmallAstronaut(Canvas& c) {
    Bust(c, {Hex("#9CC8FF"), Hex("#ECEFF1"), Hex("#F2C7A5"), Hex("#5B3A29")}, [](Canvas& k) {
        k.Fill(RoundBox({96, 100}, {40, 20}, 10), Hex("#B0BEC5"));
    });
    c.Fill(Circle({HeadX, HeadY}, 36), Hex("#CFE6FF", 0.45f));
    c.Fill(Arc({HeadX, HeadY}, 30, 4, -45, 22), Rgba{1, 1, 1, 0.85f});
    c.Fill(RoundBox({HeadX, 98}, {26, 5}, 2.5f), Hex("#CFD8DC"));
    c.Fill(Circle({112, 112}, 4), Hex("#3DDC84"));
}

void SmallCowboy(Canvas& c) {
    Bust(c, {Hex("#9CC8FF"), Hex("#9CC8FF"), Hex("#F2C7A5"), Hex("#5B3A29")}, nullptr);
    c.Fill(Grow(Polygon({{76, 86}, {116, 86}, {96, 104}}), 2), Hex("#2F8CFF"));
    c.Fill(Ellipse({HeadX, 44}, 46, 7), Hex("#A1887F"));
    c.Fill(RoundBox({HeadX, 30}, {21, 14}, 7), Hex("#8D6E63"));
    c.Fill(RoundBox({HeadX, 38}, {21, 3}, 1), Hex("#FFD23F"));
}

}  // namespace

void AppendSkinPreviews(std::vector<SpriteSpec>& specs) {
    const auto preview = [&specs](const char* id, void (*draw)(Canvas&)) {
        specs.push_back({std::string("skin_") + id, 192, 128, std::nullopt, draw});
    };
    preview("BigDefault", BigDefault);
    preview("BigViking", BigViking);
    preview("BigKing", BigKing);
    preview("BigKnight", BigKnight);
    preview("BigDevil", BigDevil);
    preview("SmallDefault", SmallDefault);
    preview("SmallWizard", SmallWizard);
    preview("SmallPirate", SmallPirate);
    preview("SmallAstronaut", SmallAstronaut);
    preview("SmallCowboy", SmallCowboy);
}

}  // namespace icons
