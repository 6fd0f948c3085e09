/*
 * Draws character busts, each on a canvas of 192 by 128 pixels. Every drawing function starts with
 * Bust, which paints the backdrop, anything that belongs behind the body, then the torso, neck,
 * head, hair and face; the function then adds its costume on top. Since later fills cover earlier
 * ones, the order of calls decides what is hidden, and several costumes count on covering parts of
 * the plain face. AppendSkinPreviews only registers the functions as recipes; drawing happens when
 * a recipe is rendered.
 */
#include "app/tools/icons/skin_previews.h"

#include <functional>
#include <string>
#include <utility>

namespace icons {
namespace {

// The head's centre, halfway across the canvas. Many calls below use plain numbers placed around
// it, such as the eyes at 86 and 106, so moving the head means moving those too.
constexpr float HeadX = 96.0f;
constexpr float HeadY = 64.0f;
constexpr float HeadRadius = 27.0f;

const Rgba Ink = Hex("#2B2D42");

// Filled by position, so the order of the fields matters to every caller. Leaving out the later
// values keeps the default skin and hair, as BigDefault does. Costumes that replace or fully cover
// the hair set hairVisible to false.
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
    // The box reaches from y - 80 down to y and is wider than the head, so only its lower side
    // cuts. Growing the head by one pixel lets hair or a helmet cover the soft edge of the skin
    // beneath.
    return Intersect(Grow(Head(), 1.0f), RoundBox({HeadX, y - 40.0f}, {40.0f, 40.0f}, 0.0f));
}

// Paints from back to front. The behind callback may be null; it runs after the backdrop and
// before the torso, so the body hides the inner ends of capes, wings and tails.
void Bust(Canvas& c, const Look& look, const std::function<void(Canvas&)>& behind) {
    c.Fill(Circle({96, 70}, 58), look.backdrop);
    if (behind) {
        behind(c);
    }
    const Shape torso = RoundBox({96, 126}, {46, 34}, 24);
    // The shadow goes first because it also darkens the area of the torso itself, which the fill
    // then covers. The head below follows the same order, and its shadow falls on the neck drawn
    // before it.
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
    // Direction 180 centres the arc on the bottom of its circle, so the mouth is lowest at y = 70
    // + 9 = 79 and curves up at both ends.
    c.Fill(Arc({96, 70}, 9, 2.6f, 180, 42), Ink);
}

// side is -1 for the left horn and 1 for the right and mirrors each x offset; size is how far the
// tip rises above y = 50. On the right with size 26, x is 118 and the tip lands at (132.3, 24).
// Mirroring reverses the order of the corners, which Polygon accepts.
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
    // The box starts at y = 76, the middle of the ellipse, so only the lower half remains as a
    // beard. It covers the mouth that Bust drew.
    c.Fill(Intersect(Ellipse({HeadX, 76}, 19, 15), RoundBox({HeadX, 92}, {24, 16}, 0)), Hex("#FF8A3D"));
    c.Fill(Circle({86, 66}, 3.4f), Ink);
    c.Fill(Circle({106, 66}, 3.4f), Ink);
    // The horns come before the helmet so that it hides their bases. The rim comes last, centred
    // on y = 56 where HeadAbove cuts the helmet off, and covers that straight edge.
    Horn(c, -1.0f, Hex("#FFF3E0"), 26);
    Horn(c, 1.0f, Hex("#FFF3E0"), 26);
    c.Fill(HeadAbove(56), Hex("#B0BEC5"));
    c.Fill(Arc({90, 58}, 20, 3, -40, 18), Rgba{1, 1, 1, 0.6f});
    c.Fill(RoundBox({HeadX, 56}, {30, 4}, 2), Hex("#8D6E63"));
}

void BigKing(Canvas& c) {
    Bust(c, {Hex("#FFB199"), Hex("#E53935"), Hex("#F2C7A5"), Hex("#6D4C41")}, [](Canvas& k) {
        // The cloak's half width is 58 against the torso's 46, so 12 pixels show on each side of
        // the body.
        k.Fill(RoundBox({96, 124}, {58, 40}, 26), Hex("#C62828"));
    });
    c.Fill(RoundBox({96, 94}, {34, 5}, 2.5f), Hex("#FFFFFF"));
    const Shape crown = Polygon({{72, 46}, {70, 22}, {84, 34}, {96, 16}, {108, 34}, {122, 22}, {120, 46}});
    // The same shape grown by 1.5 pixels and filled first in a darker colour leaves an outline of
    // that width around the crown.
    c.Fill(Grow(crown, 1.5f), Hex("#E8900C"));
    c.Fill(crown, Hex("#FFC93C"));
    c.Fill(Circle({96, 38}, 4.5f), Hex("#FF3D7F"));
}

void BigKnight(Canvas& c) {
    Bust(c, {Hex("#FFB199"), Hex("#B0BEC5"), Hex("#F2C7A5"), Hex("#5B3A29"), false}, [](Canvas& k) {
        // The plume leans to the right because positive angles turn clockwise. Its lower end sits
        // behind the top of the helmet, which starts at y = 31.
        k.Fill(Rotate(Ellipse({96, 26}, 8, 14), {96, 36}, 18.0f), Hex("#FF5A36"));
    });
    // This box is larger than the head on all sides and hides the whole face, so the slit and the
    // line below it are all that shows there.
    c.Fill(RoundBox({HeadX, 62}, {29, 31}, 13), Hex("#CFD8DC"));
    c.Fill(Arc({88, 54}, 18, 3, -40, 20), Rgba{1, 1, 1, 0.7f});
    c.Fill(RoundBox({HeadX, 64}, {19, 3.5f}, 1.5f), Hex("#263238"));
    c.Fill(Segment({HeadX, 70}, {HeadX, 86}, 1.5f), Hex("#90A4AE"));
    c.Fill(Grow(Polygon({{44, 94}, {72, 94}, {72, 112}, {58, 124}, {44, 112}}), 2), Hex("#FF5A36"));
    c.Fill(Segment({58, 98}, {58, 116}, 2.5f), Hex("#FFFFFF"));
}

void BigDevil(Canvas& c) {
    Bust(c, {Hex("#FFB199"), Hex("#D32F2F"), Hex("#FF8A80"), Hex("#212121")}, [](Canvas& k) {
        // The tail spans 70 degrees on each side of 60, so from -10 to 130 degrees. The torso is
        // drawn later and covers the part that overlaps it.
        k.Fill(Arc({142, 96}, 16, 5, 60, 70), Hex("#B71C1C"));
        k.Fill(Grow(Polygon({{150, 70}, {164, 74}, {154, 84}}), 1.5f), Hex("#B71C1C"));
    });
    Horn(c, -1.0f, Hex("#FFF8E1"), 18);
    Horn(c, 1.0f, Hex("#FFF8E1"), 18);
    // The inner ends are lower than the outer ones, 61 against 58 with y growing downwards, which
    // gives the brows their frown.
    c.Fill(Segment({80, 58}, {90, 61}, 1.8f), Ink);
    c.Fill(Segment({112, 58}, {102, 61}, 1.8f), Ink);
}

void BigSamurai(Canvas& c) {
    Bust(c, {Hex("#FFB199"), Hex("#C62828"), Hex("#F2C7A5"), Hex("#212121")}, nullptr);
    for (const float side : {-1.0f, 1.0f}) {
        // Shoulder plates, mirrored like the horns: every x offset is multiplied by side, so one
        // list of corners serves both.
        const float x = HeadX + side * 44.0f;
        c.Fill(
            Grow(Polygon(
                     {{x - side * 14, 94}, {x + side * 18, 102}, {x + side * 14, 122}, {x - side * 16, 112}}),
                 2.0f),
            Hex("#E53935"));
    }
    c.Fill(HeadAbove(56), Hex("#37474F"));
    c.Fill(Arc({90, 58}, 20, 3, -40, 18), Rgba{1, 1, 1, 0.35f});
    c.Fill(RoundBox({HeadX, 56}, {34, 4}, 2), Hex("#E53935"));
    const Shape crest = Polygon({{96, 44}, {70, 14}, {78, 11}, {96, 34}, {114, 11}, {122, 14}});
    // Growing by 2 and then by 0.5 leaves an outline of 1.5 pixels. The disc below uses the same
    // difference, 6.5 against 5, and hides the crest's lowest point.
    c.Fill(Grow(crest, 2.0f), Hex("#E8900C"));
    c.Fill(Grow(crest, 0.5f), Hex("#FFC93C"));
    c.Fill(Circle({HeadX, 44}, 6.5f), Hex("#E8900C"));
    c.Fill(Circle({HeadX, 44}, 5), Hex("#FFC93C"));
}

void BigRobot(Canvas& c) {
    Bust(c, {Hex("#FFB199"), Hex("#CFD8DC"), Hex("#B0BEC5"), Hex("#B0BEC5"), false}, nullptr);
    // Antenna and ears are drawn before the head so that it overlaps their inner ends: the left
    // ear reaches x = 71 while the head starts at 68.
    c.Fill(Segment({HeadX, 36}, {HeadX, 20}, 1.8f), Hex("#78909C"));
    c.Fill(Circle({HeadX, 18}, 6), Hex("#FF1744"));
    c.Fill(RoundBox({66, 64}, {5, 9}, 2.5f), Hex("#FF9F1C"));
    c.Fill(RoundBox({126, 64}, {5, 9}, 2.5f), Hex("#FF9F1C"));
    // The square head contains the whole round one, so the face from Bust disappears and the visor
    // and mouth below replace it.
    const Shape head = RoundBox({HeadX, 64}, {28, 27}, 7);
    c.Shadow(head, Rgba{0, 0, 0, 0.15f}, 4);
    c.Fill(head, Hex("#B0BEC5"));
    c.Fill(Arc({88, 56}, 18, 3, -40, 20), Rgba{1, 1, 1, 0.6f});
    c.Fill(RoundBox({HeadX, 62}, {20, 6}, 3), Hex("#00E5FF"));
    c.Fill(RoundBox({HeadX, 80}, {10, 2.5f}, 1), Hex("#37474F"));
    c.Fill(RoundBox({HeadX, 114}, {20, 10}, 3), Hex("#FFD23F"));
    c.Fill(Circle({106, 112}, 3.5f), Hex("#FF1744"));
}

void BigPharaoh(Canvas& c) {
    Bust(c, {Hex("#FFB199"), Hex("#FFFFFF"), Hex("#E0AC69"), Hex("#212121"), false}, [](Canvas& k) {
        // The cloth widens downwards and is drawn behind the head, so it shows only beside it. The
        // strips added later at x = 64 and 128 lie in front of the shoulders.
        k.Fill(Polygon({{66, 56}, {126, 56}, {134, 106}, {58, 106}}), Hex("#FFC93C"));
    });
    c.Fill(Ellipse({HeadX, 100}, 36, 9), Hex("#1E88E5"));
    c.Fill(RoundBox({HeadX, 98}, {4, 10}, 2), Hex("#FFC93C"));
    for (const float x : {64.0f, 128.0f}) {
        c.Fill(RoundBox({x, 84}, {8, 22}, 3), Hex("#FFC93C"));
        // The stripes are half a pixel wider on each side than the strip they cross, so none of
        // its colour shows at their ends.
        c.Fill(RoundBox({x, 82}, {8.5f, 3}, 1), Hex("#1E88E5"));
        c.Fill(RoundBox({x, 94}, {8.5f, 3}, 1), Hex("#1E88E5"));
    }
    c.Fill(HeadAbove(56), Hex("#FFC93C"));
    c.Fill(RoundBox({HeadX, 56}, {30, 3}, 1.5f), Hex("#1E88E5"));
    c.Fill(RoundBox({HeadX, 46}, {22, 2.5f}, 1.2f), Hex("#1E88E5"));
    c.Fill(Grow(Polygon({{92, 58}, {100, 58}, {96, 46}}), 1.5f), Hex("#E53935"));
}

void BigChef(Canvas& c) {
    Bust(c, {Hex("#FFB199"), Hex("#FFFFFF"), Hex("#F2C7A5"), Hex("#6D4C41")}, nullptr);
    // Joining the parts into one shape first makes the grown outline follow the outer silhouette
    // only. Outlining each part separately would draw lines between the puffs.
    const Shape hat = Union({RoundBox({HeadX, 36}, {22, 14}, 3), Circle({82, 20}, 13), Circle({110, 20}, 13),
                             Circle({HeadX, 13}, 14)});
    c.Fill(Grow(hat, 1.5f), Hex("#D6DCE4"));
    c.Fill(hat, Hex("#FFFFFF"));
    c.Fill(Union(Ellipse({89, 76}, 8, 3.5f), Ellipse({103, 76}, 8, 3.5f)), Hex("#6D4C41"));
    c.Fill(RoundBox({HeadX, 96}, {16, 5}, 3), Hex("#E53935"));
    // The pivot is near the top of the loose end, so turning it by -15 degrees swings its lower
    // part to the right.
    c.Fill(Rotate(RoundBox({102, 104}, {5, 7}, 2), {102, 98}, -15), Hex("#E53935"));
    for (const V2 button : {V2{84, 112}, V2{108, 112}, V2{84, 123}, V2{108, 123}}) {
        c.Fill(Circle(button, 2.6f), Hex("#424242"));
    }
}

void SmallDefault(Canvas& c) {
    Bust(c, {Hex("#9CC8FF"), Hex("#2F8CFF")}, nullptr);
    // The cap ends at y = 52, two pixels above the hair's lower edge, so a thin line of hair stays
    // visible. The brim is centred 8 pixels right of the head, which turns the cap sideways.
    c.Fill(HeadAbove(52), Hex("#2F8CFF"));
    c.Fill(Ellipse({104, 52}, 26, 5), Hex("#FFFFFF"));
}

void SmallWizard(Canvas& c) {
    Bust(c, {Hex("#9CC8FF"), Hex("#3949AB"), Hex("#F2C7A5"), Hex("#5B3A29"), false}, nullptr);
    // Grown by 3, the beard starts at y = 75 and hides the mouth from Bust, so the next line draws
    // the same mouth again on top.
    c.Fill(Grow(Polygon({{78, 78}, {114, 78}, {96, 112}}), 3), Hex("#FFFFFF"));
    c.Fill(Arc({96, 70}, 9, 2.6f, 180, 42), Ink);
    c.Fill(Grow(Polygon({{70, 44}, {122, 44}, {104, 2}}), 2), Hex("#283593"));
    // The brim lies over the base of the cone at y = 44 and hides its straight lower edge.
    c.Fill(Ellipse({HeadX, 45}, 40, 6), Hex("#283593"));
    c.Fill(Grow(Polygon(StarPoints({100, 28}, 5, 7, 3)), 1), Hex("#FFD23F"));
}

void SmallPirate(Canvas& c) {
    Bust(c, {Hex("#9CC8FF"), Hex("#FFFFFF"), Hex("#F2C7A5"), Hex("#212121")}, nullptr);
    // The strap passes through about (106, 66), the centre of the right eye, where the patch is
    // then placed. With radius 6.5 the patch fully covers the eye's 3.4.
    c.Fill(Segment({72, 50}, {118, 72}, 1.6f), Hex("#111827"));
    c.Fill(Circle({106, 66}, 6.5f), Hex("#111827"));
    // The headband spans y = 45 to 53. The hat reaches down to 47 once grown, so the lower six
    // pixels stay visible.
    c.Fill(RoundBox({HeadX, 49}, {29, 4}, 2), Hex("#FF5A36"));
    c.Fill(Grow(Polygon({{60, 44}, {132, 44}, {118, 32}, {96, 22}, {74, 32}}), 3), Hex("#212121"));
    c.Fill(Circle({96, 34}, 4.5f), Hex("#FFFFFF"));
}

void SmallAstronaut(Canvas& c) {
    Bust(c, {Hex("#9CC8FF"), Hex("#ECEFF1"), Hex("#F2C7A5"), Hex("#5B3A29")}, [](Canvas& k) {
        // The pack is narrower than the torso but starts higher, at y = 80 against 92, so it shows
        // above the shoulders.
        k.Fill(RoundBox({96, 100}, {40, 20}, 10), Hex("#B0BEC5"));
    });
    // At 45 percent alpha the helmet tints the face without hiding it. Its radius of 36 leaves a
    // rim of 9 pixels around the head.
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

void SmallNinja(Canvas& c) {
    Bust(c, {Hex("#9CC8FF"), Hex("#37474F"), Hex("#F2C7A5"), Hex("#37474F")}, [](Canvas& k) {
        k.Fill(Segment({118, 52}, {146, 62}, 3.5f), Hex("#E53935"));
        k.Fill(Segment({118, 55}, {140, 76}, 3.5f), Hex("#E53935"));
        k.Fill(Segment({68, 96}, {50, 72}, 4), Hex("#E53935"));
        k.Fill(Rotate(RoundBox({64, 91}, {9, 2.2f}, 1), {64, 91}, 53), Hex("#CFD8DC"));
    });
    // The mask is the head grown by 2 pixels with a rounded opening cut out from y = 59 to 73. The
    // skin and eyes beneath show through there, while the mouth is covered.
    c.Fill(Subtract(Grow(Head(), 2.0f), RoundBox({HeadX, 66}, {24, 7}, 5)), Hex("#37474F"));
    c.Fill(Circle({86, 66}, 3.4f), Ink);
    c.Fill(Circle({106, 66}, 3.4f), Ink);
    c.Fill(RoundBox({HeadX, 53}, {30, 4}, 2), Hex("#E53935"));
}

void SmallClown(Canvas& c) {
    Bust(c, {Hex("#9CC8FF"), Hex("#FFD23F"), Hex("#F2C7A5"), Hex("#3DDC84"), false}, [](Canvas& k) {
        // Tufts of hair at both sides, drawn behind so that the head covers their inner halves.
        // The hair from Bust is switched off for this reason.
        k.Fill(Union(Circle({66, 58}, 13), Circle({64, 72}, 11)), Hex("#3DDC84"));
        k.Fill(Union(Circle({126, 58}, 13), Circle({128, 72}, 11)), Hex("#3DDC84"));
    });
    // Gives five circles, at 70, 83, 96, 109 and 122. These values are exact as floats, so the
    // last one is reliably included. The step of 13 is less than the diameter of 14, so the ruffle
    // has no gaps.
    for (float x = 70; x <= 122; x += 13) {
        c.Fill(Circle({x, 96}, 7), Hex("#FFFFFF"));
    }
    c.Fill(Circle({HeadX, 114}, 4.5f), Hex("#E53935"));
    c.Fill(Circle({HeadX, 74}, 6), Hex("#FF1744"));
    c.Fill(Grow(Polygon({{80, 42}, {112, 42}, {102, 10}}), 2), Hex("#2F8CFF"));
    c.Fill(Circle({102, 9}, 6), Hex("#FFFFFF"));
}

void SmallBee(Canvas& c) {
    Bust(c, {Hex("#9CC8FF"), Hex("#FFD23F"), Hex("#F2C7A5"), Hex("#212121")}, [](Canvas& k) {
        // The angles are opposite, so the upper ends of both wings lean outwards.
        k.Fill(Rotate(Ellipse({58, 80}, 14, 24), {58, 80}, -35), Rgba{1, 1, 1, 0.9f});
        k.Fill(Rotate(Ellipse({134, 80}, 14, 24), {134, 80}, 35), Rgba{1, 1, 1, 0.9f});
    });
    // Repeats the torso from Bust so the stripes can be cut to its outline; the two must change
    // together. The stripe boxes are wider than the torso, so its edge alone sets where they end.
    const Shape torso = RoundBox({96, 126}, {46, 34}, 24);
    c.Fill(Intersect(torso, RoundBox({96, 108}, {50, 4.5f}, 0)), Hex("#212121"));
    c.Fill(Intersect(torso, RoundBox({96, 122}, {50, 4.5f}, 0)), Hex("#212121"));
    for (const float side : {-1.0f, 1.0f}) {
        c.Fill(Segment({HeadX + side * 9, 40}, {HeadX + side * 17, 18}, 1.8f), Hex("#212121"));
        c.Fill(Circle({HeadX + side * 18, 16}, 5), Hex("#212121"));
    }
}

void SmallAlien(Canvas& c) {
    Bust(c, {Hex("#9CC8FF"), Hex("#7E57C2"), Hex("#A3E635"), Hex("#A3E635"), false}, nullptr);
    for (const float side : {-1.0f, 1.0f}) {
        c.Fill(Segment({HeadX + side * 11, 42}, {HeadX + side * 21, 18}, 2), Hex("#8BC34A"));
        c.Fill(Circle({HeadX + side * 22, 16}, 5.5f), Hex("#FF3D7F"));
        // The large eyes cover the ones from Bust. The highlight's offset of 2 is not multiplied
        // by side, so both eyes catch the light on the same side.
        c.Fill(Ellipse({HeadX + side * 10, 63}, 6.5f, 8.5f), Ink);
        c.Fill(Circle({HeadX + side * 10 + 2, 60}, 2.2f), Hex("#FFFFFF"));
    }
    c.Fill(RoundBox({HeadX, 96}, {17, 4}, 2), Hex("#ECEFF1"));
    c.Fill(Circle({HeadX, 114}, 5), Hex("#FFD23F"));
}

}  // namespace

// Adds to the end of the list and leaves what it already holds alone. The border is empty, so no
// sprite asset is written or checked for these. The name becomes the file name, as in
// skin_BigKing.png, so each id must be unique or one image would overwrite another.
void AppendSkinPreviews(std::vector<SpriteRecipe>& recipes) {
    const auto preview = [&recipes](const char* id, void (*draw)(Canvas&)) {
        recipes.push_back({std::string("skin_") + id, 192, 128, std::nullopt, draw});
    };
    preview("BigDefault", BigDefault);
    preview("BigViking", BigViking);
    preview("BigKing", BigKing);
    preview("BigKnight", BigKnight);
    preview("BigDevil", BigDevil);
    preview("BigSamurai", BigSamurai);
    preview("BigRobot", BigRobot);
    preview("BigPharaoh", BigPharaoh);
    preview("BigChef", BigChef);
    preview("SmallDefault", SmallDefault);
    preview("SmallWizard", SmallWizard);
    preview("SmallPirate", SmallPirate);
    preview("SmallAstronaut", SmallAstronaut);
    preview("SmallCowboy", SmallCowboy);
    preview("SmallNinja", SmallNinja);
    preview("SmallClown", SmallClown);
    preview("SmallBee", SmallBee);
    preview("SmallAlien", SmallAlien);
}

}  // namespace icons
