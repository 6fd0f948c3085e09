#!/usr/bin/env python3
"""Writes the shipped levels (level_NN.asset.json and level_NN.template.json) from the layouts below.

Each level is a template made of the track, obstacle, pick-up, gate, crowd and enemy templates laid
out along +z. Run it from anywhere: python3 content/levels/generate_levels.py
The layouts keep the scale notes: 18 units or more between two demands for different sizes, the
size an obstacle wants shown on it, and nothing that needs steering right after a speed pad.
"""

import argparse
import json
import math
import os
import random

from level_rules import *  # noqa: F401,F403 (the template names and the layout rules)

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = HERE  # where the level files are written

SOLID = "materials/world_Solid.asset.json"
GIANT_FLOOR_LAYER = 6  # the physics layer that only the giant collides with

# Palette looks: grass and its stripes, the track tiles and their bands, and the two kerb colours.
THEMES = {
    "meadow": dict(grass="#7ED957", stripe="#6BC74A", tiles="#F3E9DC", bands="#E2CFB6", kerb="#FF6F61", kerb2="#FFFFFF",
                   scenery={"tree": 4, "bush": 3, "flowers": 3, "rock": 1}, ponds=1, fence=True),
    "pinehills": dict(grass="#6BC74A", stripe="#5DB83F", tiles="#F4FAFF", bands="#DCE8F2", kerb="#2F8CFF", kerb2="#FFFFFF",
                      scenery={"pine": 6, "rock": 3, "bush": 1}, ponds=0, fence=False),
    "garden": dict(grass="#8FE06A", stripe="#7ED957", tiles="#FFF4E6", bands="#F4DDBF", kerb="#FFC93C", kerb2="#FFFFFF",
                   scenery={"flowers": 6, "bush": 3, "tree": 1}, ponds=2, fence=True),
    "lakeside": dict(grass="#7ED957", stripe="#6BC74A", tiles="#EAF4FF", bands="#CDEBFF", kerb="#38B6FF", kerb2="#FFFFFF",
                     scenery={"tree": 3, "pond": 0, "bush": 2, "flowers": 2}, ponds=4, fence=False),
    "orchard": dict(grass="#76D35A", stripe="#64C248", tiles="#F3E9DC", bands="#E2CFB6", kerb="#FF9F1C", kerb2="#FFFFFF",
                    scenery={"tree": 7, "bush": 2}, ponds=0, fence=True),
    "rocky": dict(grass="#86D65E", stripe="#72C44C", tiles="#F0ECE6", bands="#D9D2C8", kerb="#8FA3BF", kerb2="#FFFFFF",
                  scenery={"rock": 5, "pine": 3, "bush": 1}, ponds=0, fence=False),
    "violet": dict(grass="#7ED957", stripe="#6BC74A", tiles="#F6F0FF", bands="#E4D8FA", kerb="#9B6BFF", kerb2="#FFFFFF",
                   scenery={"flowers": 4, "tree": 2, "bush": 2}, ponds=1, fence=True),
    "festival": dict(grass="#7ED957", stripe="#6BC74A", tiles="#FFF8E1", bands="#F2E3B3", kerb="#3DDC84", kerb2="#FFFFFF",
                     scenery={"tree": 2, "flowers": 3, "bush": 2, "pine": 1}, ponds=1, fence=True),
    # The themes of the later levels, each for a few levels in turn.
    "snow": dict(grass="#EEF5FB", stripe="#DDE9F3", tiles="#CFDCE8", bands="#BCCCDB", kerb="#E23E57", kerb2="#FFFFFF",
                 scenery={"snowpine": 6, "snowrock": 2}, ponds=0, fence=False,
                 sky=dict(fog="#E4EEF7", top="#8FB4D9", horizon="#E4EEF7", bottom="#FFFFFF")),
    "desert": dict(grass="#EBC98B", stripe="#DDB877", tiles="#F6E7CC", bands="#E8D2AC", kerb="#D9643A", kerb2="#FFF3DE",
                   scenery={"cactus": 5, "dune": 3, "rock": 2}, ponds=0, fence=False,
                   sky=dict(fog="#F6DDB0", top="#4FA3E0", horizon="#F6DDB0", bottom="#FFF1D6")),
    "dusk": dict(grass="#5E6B8C", stripe="#56627F", tiles="#8E95AD", bands="#7C839C", kerb="#FFB347", kerb2="#3B4260",
                 scenery={"building": 6, "lamp": 3}, ponds=0, fence=True,
                 sky=dict(fog="#F2A07B", top="#2B2F5C", horizon="#F2A07B", bottom="#6B4F7A")),
}


def vec(*values):
    return [round(v, 3) for v in values]


def colour_overrides(names, theme):
    """Overrides that give a road piece (or an obstacle's own road) the theme's colours."""
    result = []
    for name in names:
        if name == "Tiles":
            colour = theme["tiles"]
        elif name == "Grass":
            colour = theme["grass"]
        elif name.startswith("Stripe"):
            colour = theme["stripe"]
        elif name.startswith("Band"):
            colour = theme["bands"]
        elif name in ("Kerb Left", "Kerb Right"):
            colour = theme["kerb2"]
        elif name.startswith("Kerb"):
            colour = theme["kerb"]
        else:
            continue
        result.append({"path": name, "component": "MeshRenderer", "fields": {"vertexColor": colour}})
    return result


def template_children(path):
    with open(os.path.join(HERE, "..", path)) as f:
        return json.load(f)


def road_piece_names(length):
    data = template_children(ROAD[length])
    return [c["name"] for c in data["children"]]


def own_road_names(kind):
    """The coloured pieces of an obstacle that brings its own road, as override paths."""
    data = template_children(OBSTACLE[kind])
    paths = []
    for child in data["children"]:
        if child["name"].startswith("Road"):
            for piece in child.get("children", []):
                paths.append((child["name"] + "/" + piece["name"], piece["name"]))
    return paths


class Level:
    def __init__(self, number, title, theme, length, seed):
        self.number = number
        self.title = title
        self.theme = THEMES[theme]
        self.theme_name = theme
        self.length = length  # z of the finish line
        self.random = random.Random(seed)
        self.children = []
        self.gaps = []  # (z0, z1) stretches without plain road: own roads and hole grounds
        self.counts = {}
        self.quiet = []  # (z0, z1, side) stretches of verge kept free of scenery
        self.speed_pad_at = None
        self.events = []  # (z, kind, extra) of everything the layout checker looks at
        self.walker_paths = []  # (z0, z1, what) stretches a squad or an enemy giant walks over
        self.average_again = False  # the course's giant is average again after an average gate

    def name(self, base):
        self.counts[base] = self.counts.get(base, 0) + 1
        return "%s %d" % (base, self.counts[base])

    def add(self, node):
        self.children.append(node)
        return node

    def instance(self, template, base, position, rotation=None, overrides=None, scale=None):
        node = {"template": template, "name": self.name(base), "position": vec(*position)}
        if rotation is not None:
            node["rotation"] = vec(*rotation)
        if scale is not None:
            node["scale"] = vec(*scale)
        if overrides:
            node["overrides"] = overrides
        return self.add(node)

    def obstacle(self, kind, z, x=0.0):
        names = {"wall": "Wall", "climb": "Climb Wall", "bigblock": "Big Gate Block", "tunnel": "Small Tunnel",
                 "narrow": "Narrow Passage", "abyss": "Abyss Block", "bridge": "Bridge", "sidefan": "Side Fan",
                 "updraft": "Updraft Fan", "mousehole": "Mouse Holes", "speed": "Speed Pad", "mushroom": "Mushroom",
                 "finish": "Finish", "gatebig": "Big Gate", "gatesmall": "Small Gate", "frame": "Average Frame"}
        overrides = None
        if kind in OWN_ROAD:
            self.gaps.append((z, z + OWN_ROAD[kind]))
            overrides = [dict(o, path=p) for p, n in own_road_names(kind) for o in colour_overrides([n], self.theme)]
        if kind == "sidefan":
            self.quiet.append((z - 4, z + 16, -1))
        if kind == "mushroom":
            self.quiet.append((z - 2, z + 8, 1))
        if kind == "speed":
            self.speed_pad_at = z
        self.events.append((z, kind, x))
        return self.instance(OBSTACLE[kind], names[kind], (x, 0, z), overrides=overrides)

    def gate(self, size, z, x=0.0, width=12.0):
        if "gate" + size not in GATES:
            raise ValueError("level %d: a gate at %g is big, small or average, not %r" % (self.number, z, size))
        scale = None if width >= 12.0 else (width / 12.0, 1, 1)
        self.events.append((z, "gate" + size, (x - width / 2, x + width / 2)))
        return self.instance(OBSTACLE["gate" + size], size.capitalize() + " Gate", (x, 0, z), scale=scale)

    def food(self, kind, z, x):
        self.events.append((z, "food", kind))
        return self.instance(FOOD[kind], "Food " + kind.capitalize(), (x, 0, z))

    def food_row(self, kind, z0, x, count, step=4.0):
        for i in range(count):
            self.food(kind, z0 + i * step, x)

    def food_pairs(self, z0, count, left, right, xl=-2.5, xr=2.5, step=5.0):
        """Two lines side by side: the player picks the side of the size the giant has."""
        for i in range(count):
            self.food(left, z0 + i * step, xl)
            self.food(right, z0 + i * step, xr)

    def bag(self, z, x=-8.8):
        self.quiet.append((z - 3, z + 3, -1 if x < 0 else 1))
        return self.instance(BAG, "Bag", (x, 0, z))

    def crowd(self, z=-6.0):
        return self.instance(CROWD, "Crowd", (0, 0, z))

    def joiners(self, z, x):
        self.quiet.append((z - 3, z + 3, -1 if x < 0 else 1))
        self.events.append((z - 7, "joiners", x))
        return self.instance(JOINERS, "Joining Men", (x, 0, z))

    def holes(self, z0, length, pits):
        """A stretch of road with open ground under each crowd pit: pits are (kind, x, dz)."""
        self.gaps.append((z0, z0 + length))
        ground = {"name": self.name("Pit Ground"), "position": vec(0, 0, z0), "components": [
            {"type": "NavMeshSurface", "shape": "Box", "center": vec(0, -0.1, length / 2), "size": vec(12, 0.2, length)}],
            "children": []}
        # Tiles and grass are drawn whole; the pits' dark insides cover the tiles where they open.
        ground["children"] += self.surface(length, -6.0, 6.0)
        # Solid ground everywhere except a 2.4 square under each pit.
        openings = [(x - 1.2, x + 1.2, dz - 1.2, dz + 1.2) for _, x, dz in pits]
        ground["children"] += colliders(length, openings)
        # The giant runs on over a pit that swallows its men: a floor under each opening that only
        # the giant's layer stands on.
        ground["children"] += giant_floors(length, openings)
        self.add(ground)
        self.events.append((z0, "pits", length))
        for kind, x, dz in pits:
            self.instance(HOLE[kind], "Pit", (x, 0, z0 + dz))

    def surface(self, length, x0, x1):
        """The drawn road between x0 and x1 over length, with the bands, kerbs and grass of a road piece."""
        parts = [mesh("Tiles", ((x0 + x1) / 2, -0.1, length / 2), (x1 - x0, 0.2, length), self.theme["tiles"]),
                 mesh("Grass Left", (-23.0, -0.13, length / 2), (34, 0.2, length), self.theme["grass"]),
                 mesh("Grass Right", (23.0, -0.13, length / 2), (34, 0.2, length), self.theme["grass"])]
        for i, bz in enumerate(range(2, int(length), 4)):
            parts.append(mesh("Band %d" % i, ((x0 + x1) / 2, 0.003, bz), (x1 - x0, 0.01, 2), self.theme["bands"]))
        for i, kz in enumerate(range(0, int(length), 4)):
            for side, kx in (("Left", -6.35), ("Right", 6.35)):
                colour = self.theme["kerb"] if i % 2 == 0 else self.theme["kerb2"]
                parts.append(mesh("Kerb %s %d" % (side, i), (kx, 0, kz + 2), (0.7, 0.22, 4), colour))
        return parts

    def water_cut(self, z0, length, side):
        """A stretch where a pond has eaten one side of the road (x from 1 to 6 on that side): the
        giant that steps in sinks into the fail zone under the water, men keep to the dry tiles."""
        self.gaps.append((z0, z0 + length))
        wet0, wet1 = (1.0, 6.0) if side > 0 else (-6.0, -1.0)
        dry0, dry1 = (-6.0, 1.0) if side > 0 else (-1.0, 6.0)
        ground = {"name": self.name("Water Cut"), "position": vec(0, 0, z0), "components": [
            {"type": "NavMeshSurface", "shape": "Box", "center": vec((dry0 + dry1) / 2, -0.1, length / 2),
             "size": vec(dry1 - dry0, 0.2, length)}], "children": []}
        ground["children"] += self.surface(length, dry0, dry1)
        ground["children"].append(mesh("Water", ((wet0 + wet1) / 2, -0.45, length / 2), (wet1 - wet0, 0.1, length),
                                       WATER))
        ground["children"].append(mesh("Bank", ((wet0 + wet1) / 2 - 2.5 * side, -0.25, length / 2),
                                       (0.3, 0.5, length), "#8C6A4A"))
        ground["children"] += colliders(length, [(wet0, wet1, 0.0, length)])
        self.add(ground)
        self.quiet.append((z0, z0 + length, side))
        self.events.append((z0, "water", side))
        return self.instance(FAIL_ZONE, "Water Fail Zone", ((wet0 + wet1) / 2, -4.0, z0),
                             scale=((wet1 - wet0) / 12.0, 1, length / 4.0))

    def board(self, z, x=0.0):
        self.events.append((z, "board", x))
        return self.instance(BOARD, "Board", (x, 0, z))

    def squad(self, meet, x=0.0, speed=4.0):
        """A squad that walks toward the giant from the start and meets it where the giant reaches z
        meet (at the giant's normal speed): its battle zone is 2 units before its centre."""
        z = meet * (1 + speed / RUN_SPEED) + 2.3
        self.walker_paths.append((meet - 4, z + 8, "squad"))
        self.events.append((meet, "squad", x))
        return self.instance(SQUAD, "Squad", (x, 0, z), rotation=(0, 180, 0), overrides=[
            {"path": "", "component": "SquadMoving", "fields": {"speed": speed}}])

    def enemy_giant(self, meet, x=0.0, speed=3.0):
        """An enemy giant that walks toward the crowd and reaches it (its melee zone, 10 units ahead of
        it, touching the men 6 units behind the giant) when the giant is at z meet."""
        z = meet * (1 + speed / RUN_SPEED) + 5.5
        self.walker_paths.append((meet - 10, z + 6, "enemy"))
        self.events.append((meet, "enemy", x))
        return self.instance(ENEMY_GIANT, "Enemy Giant", (x, 0, z), rotation=(0, 180, 0), overrides=[
            {"path": "", "component": "GigantMoving", "fields": {"speed": speed}}])

    def course(self, z, steps, pairs=3):
        """Lays the tests of steps out one after another from z, each followed by food pairs (one of
        each button size, so the giant picks the side of its size) and the room the rules ask for.
        A step is an obstacle kind, ("gate", size, x, width) just before the next test, or ("squad",
        speed) for a squad battle that ends the course. Returns the z after the last test."""
        for step in steps:
            # Food pays the giant as the bot plays it: grapes once an average gate has given the
            # average size back and the tests since let it keep it.
            if isinstance(step, tuple) and step[0] == "gate":
                self.average_again = step[1] == "average"
            elif step in DEMANDS and "A" not in DEMANDS[step][2]:
                self.average_again = False
            # Whole units, and the start of a road piece for an obstacle that brings its own road.
            z = math.ceil(z / 10.0) * 10.0 if step in OWN_ROAD else float(math.ceil(z))
            if isinstance(step, tuple) and step[0] == "gate":
                _, size, x, width = step
                self.gate(size, z, x=x, width=width)
                z += 14.0
                continue
            if isinstance(step, tuple) and step[0] == "squad":
                self.squad(z, 0.0, step[1])
                z += 8.0
                continue
            self.obstacle(step, z)
            end = z + max(DEMANDS[step][1] if step in DEMANDS else 4.0, OWN_ROAD.get(step, 0))
            self.food_pairs(end + 6.0, pairs, "average" if self.average_again else "big", "small")
            z = end + 6.0 + 5.0 * (pairs - 1) + 14.0
            if z - 14.0 > self.length - 10.0:
                raise ValueError("level %d: the course runs past the finish at %g" % (self.number, self.length))
        return z

    def run_in(self, z, pairs):
        """Food pairs on the free road from z toward the finish: the later levels pay more."""
        fits = int((self.length - 8.0 - z) // 5.0) + 1
        self.food_pairs(math.ceil(z), max(0, min(pairs, fits)), "average" if self.average_again else "big", "small")

    def build_road(self):
        start = -40.0
        end = start + math.ceil((self.length + 45.0 - start) / 10.0) * 10.0
        gaps = sorted(self.gaps)
        z = start
        spans = []
        for g0, g1 in gaps + [(end, end)]:
            if g0 > z:
                spans.append((z, g0))
            z = max(z, g1)
        for z0, z1 in spans:
            z = z0
            while z1 - z >= 10 - 1e-6:
                left = z1 - z
                piece = 40 if left >= 40 else 20 if left >= 20 else 10
                names = road_piece_names(piece)
                self.instance(ROAD[piece], "Road", (0, 0, z), overrides=colour_overrides(names, self.theme))
                z += piece
            if z1 - z > 1e-6:
                raise ValueError("level %d: road span %.1f..%.1f is not a multiple of 10" % (self.number, z0, z1))

    def build_scenery(self):
        theme = self.theme
        kinds = [k for k, w in theme["scenery"].items() for _ in range(w)]
        end = self.length + 44.0
        z = -36.0
        side = 1
        while z < end:
            side = -side
            x = side * self.random.uniform(10.0, 19.0)
            if not self.is_quiet(z, side) and kinds:
                kind = self.random.choice(kinds)
                self.instance(SCENERY[kind], kind.capitalize(), (x, 0, z), rotation=(0, self.random.uniform(0, 360), 0))
            z += self.random.uniform(4.0, 6.5)
        for i in range(theme["ponds"]):
            pz = self.length * (i + 0.5) / max(1, theme["ponds"])
            pside = -1 if i % 2 == 0 else 1
            if not self.is_quiet(pz, pside):
                self.instance(SCENERY["pond"], "Pond", (pside * self.random.uniform(17, 24), 0, pz))
        if theme["fence"]:
            # A fenced stretch before the finish line and past it, like the run-in of a race.
            fz = math.floor((self.length - 30.0) / 10.0) * 10.0
            while fz < end:
                for fside in (-1, 1):
                    if not self.is_quiet(fz + 5, fside) and not self.in_gap(fz, fz + 10):
                        self.instance(SCENERY["fence"], "Fence", (fside * 8.2, 0, fz))
                fz += 10.0
        cz = 20.0
        i = 0
        while cz < end:
            self.instance(SCENERY["cloud"], "Cloud", (self.random.uniform(-34, 34), self.random.uniform(26, 42), cz))
            cz += self.random.uniform(38, 55)
            i += 1

    def is_quiet(self, z, side):
        return any(z0 <= z <= z1 and (s == side or s == 0) for z0, z1, s in self.quiet)

    def in_gap(self, z0, z1):
        return any(not (z1 <= g0 or z0 >= g1) for g0, g1 in self.gaps)

    def write(self):
        self.obstacle("finish", self.length)
        self.instance(FINISH_BONUS, "Finish Bonus", (0, 0, self.length + FINISH_BONUS_OFFSET))
        check_layout(self)
        self.build_road()
        self.build_scenery()
        stem = "level_%02d" % self.number
        template = {"comment": self.title, "name": "Level%02d" % self.number}
        if "sky" in self.theme:
            sky = self.theme["sky"]
            template["components"] = [{"type": "LevelTheme", "fogColor": sky["fog"], "skyTopColor": sky["top"],
                                       "skyHorizonColor": sky["horizon"], "skyBottomColor": sky["bottom"]}]
        template["children"] = self.children
        with open(os.path.join(OUT, stem + ".template.json"), "w") as f:
            json.dump(template, f, indent=2)
            f.write("\n")
        with open(os.path.join(OUT, stem + ".asset.json"), "w") as f:
            json.dump({"$class": "CustomLevel", "levelTemplate": "levels/%s.template.json" % stem}, f, indent=2)
            f.write("\n")


def check_layout(lv):
    problems = layout_problems(lv.events, lv.walker_paths)
    if problems:
        raise ValueError("level %d: " % lv.number + "; ".join(problems))


def colliders(length, openings):
    return [{"name": "Ground %d" % i, "position": vec(cx, -0.2, cz),
             "components": [{"type": "BoxCollider", "size": vec(sx, 0.4, sz)}]}
            for i, (cx, cz, sx, sz) in enumerate(ground_boxes(length, openings))]


def giant_floors(length, openings):
    """Floors under the openings, cut along z where the ground is, so that overlapping pits get
    floors that meet instead of doubling up."""
    floors = []
    for z0, z1 in strips(length, openings):
        mid = (z0 + z1) / 2
        for x0, x1 in sorted((o[0], o[1]) for o in openings if o[2] < mid < o[3]):
            floors.append({"name": "Giant Floor %d" % len(floors), "layer": GIANT_FLOOR_LAYER,
                           "position": vec((x0 + x1) / 2, -0.2, mid),
                           "components": [{"type": "BoxCollider", "size": vec(x1 - x0, 0.4, z1 - z0)},
                                          {"type": "GiantFloor"}]})
    return floors


def mesh(name, position, size, colour):
    return {"name": name, "position": vec(*position), "components": [
        {"type": "MeshRenderer", "shape": "Box", "size": vec(*size), "vertexColor": colour, "material": SOLID}]}


def strips(length, openings):
    """The stretches along z between the ground's ends and the openings' edges."""
    edges = sorted({0.0, length} | {o[2] for o in openings} | {o[3] for o in openings})
    return [(z0, z1) for z0, z1 in zip(edges, edges[1:]) if z1 - z0 >= 1e-6]


def ground_boxes(length, openings):
    """Boxes (centre x, centre z, size x, size z) covering x in [-40, 40], z in [0, length] except
    the openings (x0, x1, z0, z1)."""
    boxes = []
    for z0, z1 in strips(length, openings):
        mid = (z0 + z1) / 2
        open_x = sorted((o[0], o[1]) for o in openings if o[2] < mid < o[3])
        x = -40.0
        for x0, x1 in open_x + [(40.0, 40.0)]:
            if x0 > x:
                boxes.append(((x + x0) / 2, mid, x0 - x, z1 - z0))
            x = max(x, x1)
    return boxes


def level_01():
    lv = Level(1, "Meadow: a narrow big gate to steer into, a brick wall, apples to pick and the finish, wide and "
                  "slow.", "meadow", 230, 101)
    lv.bag(20)
    # A narrow gate off to the left: the giant only grows when the player steers into it.
    lv.gate("big", 40, x=-3.0, width=4.0)
    lv.food_row("big", 56, -3.0, 4)
    lv.obstacle("wall", 95)
    lv.food_pairs(122, 4, "big", "small")
    lv.obstacle("mushroom", 160)
    lv.food_row("big", 178, -2.0, 4)
    return lv


def level_02():
    lv = Level(2, "Garden: carrots while the giant is average, a low tunnel to press Small for, then a big gate "
                  "and a wall.", "garden", 250, 202)
    lv.food_row("average", 16, 0.0, 3)
    # No gate before the tunnel: only the Small button gets the giant through.
    lv.food_row("small", 58, 2.0, 4)
    lv.obstacle("tunnel", 92)
    lv.food_pairs(112, 3, "small", "big", xl=-2.2, xr=2.2)
    lv.gate("big", 140)
    lv.food_row("big", 150, -1.5, 3)
    lv.obstacle("wall", 180)
    lv.bag(196, 8.8)
    lv.obstacle("mushroom", 205)
    lv.food_row("big", 215, 1.5, 3)
    return lv


def level_03():
    lv = Level(3, "Pine hills: two gates, a narrow stone passage, mouse holes, a wall and the first speed pad.",
               "pinehills", 270, 303)
    lv.gate("big", 35)
    lv.food_row("big", 46, -2.0, 4)
    lv.gate("small", 75)
    lv.food_row("small", 85, 1.5, 3)
    lv.obstacle("narrow", 110)
    lv.food_pairs(128, 3, "small", "big")
    lv.obstacle("mousehole", 160)
    lv.food_row("big", 174, 0.0, 3)
    lv.obstacle("wall", 205)
    lv.obstacle("speed", 222)
    lv.food_pairs(232, 3, "big", "small", step=6.0)
    return lv


def level_04():
    lv = Level(4, "Lakeside: the crowd runs along; men join by the road, pits to steer the crowd round, a board "
                  "to ride, a wall and a tunnel.", "lakeside", 290, 404)
    lv.crowd()
    lv.food_row("average", 14, 0.0, 3)
    lv.gate("big", 40, x=3.5, width=4.0)
    lv.obstacle("wall", 65)
    lv.water_cut(80, 10, -1)
    lv.joiners(102, 4.8)
    lv.holes(120, 30, [("forward", -3.6, 6), ("left", -1.0, 15), ("right", -3.6, 24)])
    lv.gate("small", 168)
    lv.food_row("small", 178, 0.0, 3)
    lv.obstacle("tunnel", 205)
    lv.food_pairs(222, 5, "small", "big")
    lv.board(250, 0.0)
    lv.food_pairs(262, 5, "big", "small")
    return lv


def level_05():
    lv = Level(5, "Orchard (boss): a wall, a rope bridge over a river, a wall to climb, a low tunnel and a squad "
                  "that only a grown giant scares off.", "orchard", 300, 505)
    lv.gate("big", 30)
    lv.obstacle("wall", 52)
    lv.food_row("big", 60, 0.0, 3)
    lv.food_pairs(72, 5, "big", "small")
    lv.obstacle("bridge", 100)
    lv.food_row("small", 126, -1.5, 3)
    lv.food_pairs(140, 3, "small", "big")
    lv.obstacle("climb", 160)
    lv.obstacle("tunnel", 205)
    lv.food_row("small", 218, 0.0, 4)
    lv.squad(240, 0.0, 1.5)
    lv.food_pairs(256, 4, "big", "small")
    return lv


def level_06():
    lv = Level(6, "Rocky pass: a squad charges and shoots, a wall to climb, men to join and a narrow passage.",
               "rocky", 320, 606)
    lv.crowd()
    lv.food_row("average", 14, 0.0, 3)
    lv.gate("big", 35)
    lv.food_row("big", 45, 0.0, 3)
    lv.squad(80, 0.0)
    lv.food_row("big", 96, -1.5, 3)
    lv.obstacle("climb", 150)
    lv.joiners(205, -4.8)
    lv.gate("small", 225, x=3.5, width=4.0)
    lv.obstacle("narrow", 245)
    lv.food_row("small", 262, 0.0, 4)
    lv.obstacle("mushroom", 285)
    lv.food_pairs(292, 4, "small", "big")
    return lv


def level_07():
    lv = Level(7, "Violet fields: a tunnel, men joining, an enemy giant the crowd fights in slow motion, pits of "
                  "every kind and a wall.", "violet", 340, 707)
    lv.crowd()
    lv.food_row("average", 14, 0.0, 3)
    lv.gate("small", 40)
    lv.obstacle("tunnel", 62)
    lv.food_row("small", 78, 0.0, 3)
    lv.joiners(105, 4.8)
    lv.enemy_giant(150, 2.0)
    lv.food_pairs(215, 8, "small", "big")
    lv.gate("big", 255, x=-3.0, width=5.0)
    lv.holes(270, 30, [("forward", 3.6, 5), ("left", 1.0, 13), ("right", 3.6, 21), ("forward", -3.6, 27)])
    lv.obstacle("wall", 312)
    lv.food_pairs(320, 3, "big", "small")
    return lv


def level_08():
    lv = Level(8, "Festival: gates side by side to choose from, a narrow passage, mouse holes, a squad, a bridge, "
                  "pits and a fast finish.", "festival", 360, 808)
    lv.crowd()
    lv.gate("big", 35, x=-3.0, width=6.0)
    lv.gate("small", 35, x=3.0, width=6.0)
    lv.obstacle("narrow", 62)
    lv.food_row("small", 78, 0.0, 3)
    lv.food_pairs(90, 3, "small", "big")
    lv.obstacle("mousehole", 110)
    lv.squad(140, 0.0)
    lv.food_row("big", 150, 1.5, 4)
    lv.food_pairs(170, 8, "big", "small")
    lv.obstacle("bridge", 240)
    lv.holes(270, 30, [("left", -3.6, 5), ("forward", -1.0, 10), ("right", 3.6, 26)])
    lv.gate("big", 312)
    lv.obstacle("speed", 318)
    lv.obstacle("wall", 334)
    return lv


def level_09():
    lv = Level(9, "High pines: a big block gate, an abyss to fill, an updraft over a river, a side fan, a wall to "
                  "climb, a narrow passage and mouse holes.", "pinehills", 400, 909)
    lv.gate("big", 30)
    lv.food_pairs(36, 3, "big", "small")
    lv.obstacle("bigblock", 50)
    lv.obstacle("abyss", 70)
    lv.obstacle("updraft", 130)
    lv.food_row("small", 205, 0.0, 5)
    lv.obstacle("sidefan", 228)
    lv.food_pairs(246, 2, "big", "small")
    lv.obstacle("climb", 258)
    lv.food_pairs(296, 2, "big", "small")
    lv.obstacle("narrow", 312)
    lv.food_row("small", 328, 1.5, 3)
    lv.obstacle("mousehole", 350)
    lv.obstacle("speed", 364)
    lv.food_row("big", 372, 0.0, 5, step=5.0)
    return lv


def level_10():
    lv = Level(10, "Lake crossing: an enemy giant, a squad with guns, a pond across half the road, a bridge, pits, "
                   "a board and a side fan that blows the crowd away at the end.", "lakeside", 410, 1010)
    lv.crowd()
    lv.food_row("average", 14, 0.0, 3)
    lv.gate("big", 30)
    lv.obstacle("wall", 50)
    lv.food_pairs(56, 4, "big", "small")
    lv.enemy_giant(90, -2.0)
    lv.food_pairs(135, 6, "big", "small")
    lv.squad(172, 0.0)
    lv.food_row("big", 188, 0.0, 4)
    lv.joiners(232, 4.8)
    lv.food_pairs(240, 1, "big", "small")
    lv.gate("small", 262)
    lv.obstacle("bridge", 280)
    lv.holes(310, 30, [("forward", 3.6, 5), ("left", 1.0, 10), ("right", -3.6, 26)])
    lv.board(348, 0.0)
    lv.water_cut(360, 20, 1)
    lv.obstacle("sidefan", 385)
    return lv


def level_11():
    lv = Level(11, "Orchard rush: tight gates, walls, tunnels, a big block, a bridge, an abyss and a side fan one "
                   "after another.", "orchard", 410, 1111)
    lv.gate("small", 30, x=-3.0, width=6.0)
    lv.gate("big", 30, x=3.0, width=6.0)
    lv.obstacle("wall", 50)
    lv.obstacle("bigblock", 62)
    lv.obstacle("abyss", 90)
    lv.food_row("big", 132, -1.5, 3)
    lv.gate("big", 150, x=-3.0, width=6.0)
    lv.gate("small", 150, x=3.0, width=6.0)
    lv.obstacle("tunnel", 170)
    lv.food_pairs(182, 3, "small", "big")
    lv.obstacle("narrow", 200)
    lv.food_pairs(216, 4, "small", "big")
    lv.obstacle("bridge", 240)
    lv.food_row("small", 264, 0.0, 3)
    lv.obstacle("mousehole", 290)
    lv.obstacle("wall", 310)
    lv.food_pairs(316, 3, "big", "small")
    lv.obstacle("sidefan", 335)
    lv.food_pairs(352, 1, "big", "small")
    lv.obstacle("speed", 365)
    lv.food_row("big", 375, 0.0, 4, step=5.0)
    return lv


def level_12():
    lv = Level(12, "Grand festival: everything at once, a squad, an enemy giant, pits, a climb, an updraft that "
                   "throws the crowd into the air and a fast finish.", "festival", 420, 1212)
    lv.crowd()
    lv.food_row("average", 14, 0.0, 4)
    lv.gate("big", 30)
    lv.squad(62, 0.0)
    lv.food_row("big", 70, -1.5, 3)
    lv.food_pairs(82, 4, "big", "small")
    lv.enemy_giant(110, 2.0)
    lv.food_pairs(160, 6, "big", "small")
    lv.joiners(190, -4.8)
    lv.obstacle("climb", 205)
    lv.food_pairs(241, 2, "big", "small")
    lv.holes(250, 30, [("forward", 3.6, 5), ("left", 1.0, 12), ("right", -3.6, 27), ("left", -1.0, 29)])
    lv.gate("small", 288)
    lv.food_pairs(292, 3, "small", "big")
    lv.obstacle("tunnel", 305)
    lv.obstacle("updraft", 320)
    lv.obstacle("speed", 405)
    return lv


def boss_squad(lv, z):
    """A squad battle that decides the level: a small giant loses to it, so the giant must grow
    before it; its speed lets it meet the giant at z and stay clear of the finish."""
    walk_room = lv.length - 12.0 - 2.3  # the squad stands, and walks back from, short of the finish
    speed = max(1.5, min(4.0, RUN_SPEED * (walk_room / z - 1)))
    return lv.course(z, [("squad", round(speed, 2))])


def crowd_melee(lv, meet):
    """The crowd's opening: grapes while the giant is average, then an enemy giant fought in slow
    motion and men to join once it is beaten. Returns where the road is free again."""
    lv.crowd()
    lv.food_row("average", 14, 0.0, 3)
    lv.enemy_giant(meet, 0.0, 2.0)
    far = meet * (1 + 2.0 / RUN_SPEED) + 5.5 + 6.0
    lv.joiners(far + 10.0, 4.8)
    return far + 16.0


def level_13():
    lv = Level(13, "Snowfield: a tunnel with no gate before it, a narrow gate to a wall, a passage, mouse holes, a "
                   "climb and a last tunnel.", "snow", 400, 1313)
    lv.food_row("average", 14, 0.0, 3)
    z = lv.course(40, ["tunnel", ("gate", "big", -3.5, 4.0), "wall", "narrow", "mousehole", "climb", "tunnel"], 3)
    lv.run_in(z, 4)
    return lv


def level_14():
    lv = Level(14, "Frozen river: a big block, a bridge to shrink for, a wall, a tunnel, the first average gate and "
                   "frame, and a side fan on the ice.", "snow", 410, 1414)
    lv.food_row("average", 14, 0.0, 3)
    z = lv.course(35, ["bigblock", "bridge", ("gate", "big", 3.5, 4.0), "wall", "tunnel", "mousehole",
                   ("gate", "average", 0.0, 12.0), "frame", "sidefan"], 3)
    lv.run_in(z, 1)
    return lv


def level_15():
    lv = Level(15, "Ice fortress (boss): walls, tunnels and a climb, then a squad that only a grown giant scares "
                   "off.", "snow", 420, 1515)
    lv.food_row("average", 14, 0.0, 3)
    z = lv.course(35, ["wall", "tunnel", "climb", "narrow", "tunnel"], 3)
    z = boss_squad(lv, z)
    lv.run_in(z, 11)
    return lv


def level_16():
    lv = Level(16, "Dunes: a narrow small gate to a tunnel, a wall with no gate, a bridge, a big block, mouse "
                   "holes and a passage.", "desert", 410, 1616)
    lv.food_row("average", 14, 0.0, 3)
    z = lv.course(30, [("gate", "small", -3.5, 4.0), "tunnel", "wall", "bridge", "bigblock", "narrow", "mousehole",
                   "tunnel"], 3)
    lv.run_in(z, 5)
    return lv


def level_17():
    lv = Level(17, "Canyon: the crowd meets an enemy giant, then walls, tunnels and a climb through the rocks.",
               "desert", 420, 1717)
    z = crowd_melee(lv, 60)
    z = lv.course(z, ["tunnel", "wall", "narrow", "climb", "tunnel"], 3)
    lv.run_in(z, 12)
    return lv


def level_18():
    lv = Level(18, "Oasis: a big block, a bridge, tunnels and walls close together, then a narrow average gate to "
                   "an average frame.", "desert", 420, 1818)
    lv.food_row("average", 14, 0.0, 3)
    z = lv.course(30, ["bigblock", "tunnel", "wall", "bridge", "mousehole", "tunnel", "wall",
                   ("gate", "average", -3.5, 4.0), "frame"], 3)
    lv.run_in(z, 7)
    return lv


def level_19():
    lv = Level(19, "Town at dusk: a tunnel, a narrow gate to a wall, passages and mouse holes between the houses.",
               "dusk", 420, 1919)
    lv.food_row("average", 14, 0.0, 3)
    z = lv.course(30, ["tunnel", ("gate", "big", 3.5, 4.0), "wall", "narrow", "mousehole", "tunnel", "bigblock",
                   "narrow", "wall"], 3)
    lv.run_in(z, 9)
    return lv


def level_20():
    lv = Level(20, "Town square (boss): the crowd fights an enemy giant, then tests of every size and a squad battle "
                   "at the end.", "dusk", 420, 2020)
    z = crowd_melee(lv, 60)
    z = lv.course(z, ["tunnel", "wall", "narrow", "tunnel"], 3)
    z = boss_squad(lv, z)
    lv.run_in(z, 13)
    return lv


def level_21():
    lv = Level(21, "Night market: a wall with no gate, tunnels, a climb, a bridge, a big block and an average "
                   "frame one after another.", "dusk", 420, 2121)
    lv.food_row("average", 14, 0.0, 1)
    lv.food_row("big", 20, 0.0, 1)
    z = lv.course(30, ["wall", "tunnel", "climb", "bridge", "bigblock", ("gate", "average", 3.5, 4.0), "frame", "wall",
                   "tunnel"], 3)
    lv.run_in(z, 12)
    return lv


def level_22():
    lv = Level(22, "Snow pass: a narrow small gate, a tunnel, walls and passages switching sizes again and again.",
               "snow", 420, 2222)
    lv.food_row("average", 14, 0.0, 3)
    z = lv.course(30, [("gate", "small", 3.5, 4.0), "tunnel", "wall", "tunnel", "mousehole", "narrow", "bigblock",
                   "tunnel", "wall"], 3)
    lv.run_in(z, 10)
    return lv


def level_23():
    lv = Level(23, "Glacier: a bridge to shrink for, a climb, a side fan, tunnels, an average frame and a wall.",
               "snow", 420, 2323)
    lv.food_row("average", 14, 0.0, 3)
    z = lv.course(30, ["bridge", "climb", "tunnel", "sidefan", ("gate", "average", -3.5, 4.0), "frame", "wall",
                   "tunnel"], 4)
    lv.run_in(z, 4)
    return lv


def level_24():
    lv = Level(24, "Avalanche: the crowd meets an enemy giant, then a wall, tunnels, a passage and mouse holes.",
               "snow", 420, 2424)
    z = crowd_melee(lv, 60)
    z = lv.course(z, ["wall", "tunnel", "mousehole", "narrow", "wall", "tunnel"], 3)
    lv.run_in(z, 13)
    return lv


def level_25():
    lv = Level(25, "Desert fort (boss): a big block, tunnels, a bridge and walls, then a squad battle at the gate.",
               "desert", 420, 2525)
    lv.food_row("average", 14, 0.0, 3)
    z = lv.course(30, ["bigblock", "tunnel", "wall", "bridge", "wall", "tunnel"], 3)
    z = boss_squad(lv, z)
    lv.run_in(z, 16)
    return lv


def level_26():
    lv = Level(26, "Sandstorm: tests of all three sizes close together, an average frame among them, with fruit "
                   "between them.", "desert", 420, 2626)
    lv.food_row("average", 14, 0.0, 3)
    z = lv.course(30, ["tunnel", "wall", ("gate", "average", 3.5, 4.0), "frame", "bigblock", "tunnel", "mousehole",
                   "tunnel", "wall"], 4)
    lv.run_in(z, 7)
    return lv


def level_27():
    lv = Level(27, "Mirage: a climb, a bridge, a side fan and tunnels and walls in turn.", "desert", 420, 2727)
    lv.food_row("average", 14, 0.0, 3)
    z = lv.course(30, ["wall", "climb", "tunnel", "bridge", "mousehole", "sidefan", "tunnel", "wall"], 4)
    return lv


def level_28():
    lv = Level(28, "City lights: the crowd meets an enemy giant, then tunnels, walls and passages.", "dusk", 420,
               2828)
    z = crowd_melee(lv, 60)
    z = lv.course(z, ["tunnel", "wall", "tunnel", "bigblock", "narrow", "wall", "tunnel"], 3)
    lv.run_in(z, 14)
    return lv


def level_29():
    lv = Level(29, "Rooftops: a narrow big gate, walls, tunnels, a bridge, an average frame, sizes switching at "
                   "every test.", "dusk", 420, 2929)
    lv.food_row("average", 14, 0.0, 3)
    z = lv.course(30, [("gate", "big", -3.5, 4.0), "wall", "tunnel", "bigblock", "bridge", "wall", "tunnel",
                   ("gate", "average", -3.5, 4.0), "frame", "wall"], 3)
    lv.run_in(z, 7)
    return lv


def level_30():
    lv = Level(30, "City gate (boss): the crowd fights an enemy giant, then every size in turn and a squad battle "
                   "before the finish.", "dusk", 420, 3030)
    z = crowd_melee(lv, 60)
    z = lv.course(z, ["wall", "tunnel", "bigblock", "narrow", "tunnel"], 3)
    z = boss_squad(lv, z)
    lv.run_in(z, 15)
    return lv


LEVELS = [level_01, level_02, level_03, level_04, level_05, level_06, level_07, level_08, level_09, level_10,
          level_11, level_12, level_13, level_14, level_15, level_16, level_17, level_18, level_19, level_20,
          level_21, level_22, level_23, level_24, level_25, level_26, level_27, level_28, level_29, level_30]


def main():
    global OUT
    parser = argparse.ArgumentParser(description="Writes the shipped level files.")
    parser.add_argument("--out", default=HERE, help="the folder to write to (default: beside this script)")
    OUT = parser.parse_args().out
    for make in LEVELS:
        make().write()


if __name__ == "__main__":
    main()
