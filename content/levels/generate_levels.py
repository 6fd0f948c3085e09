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
                 "finish": "Finish", "gatebig": "Big Gate", "gatesmall": "Small Gate"}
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
        scale = None if width >= 12.0 else (width / 12.0, 1, 1)
        self.events.append((z, "gate" + size, (x - width / 2, x + width / 2)))
        return self.instance(OBSTACLE["gate" + size], "Big Gate" if size == "big" else "Small Gate", (x, 0, z),
                             scale=scale)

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
        check_layout(self)
        self.build_road()
        self.build_scenery()
        stem = "level_%02d" % self.number
        template = {"comment": self.title, "name": "Level%02d" % self.number, "children": self.children}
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
    lv = Level(1, "Meadow: a big gate, a brick wall, apples to pick and the finish, wide and slow.", "meadow", 230, 101)
    lv.bag(20)
    lv.gate("big", 40)
    lv.food_row("big", 56, 0.0, 4)
    lv.obstacle("wall", 95)
    lv.food_pairs(122, 4, "big", "small")
    lv.obstacle("mushroom", 160)
    lv.food_row("big", 178, -2.0, 4)
    return lv


def level_02():
    lv = Level(2, "Garden: carrots while the giant is average, a small gate and a low tunnel, then a big gate and "
                  "a wall.", "garden", 250, 202)
    lv.food_row("average", 16, 0.0, 3)
    lv.gate("small", 45)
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
    lv.gate("big", 40)
    lv.obstacle("wall", 65)
    lv.water_cut(80, 10, -1)
    lv.joiners(102, 4.8)
    lv.holes(120, 30, [("forward", -3.6, 6), ("left", -1.0, 15), ("right", -3.6, 24)])
    lv.gate("small", 168)
    lv.food_row("small", 178, 0.0, 3)
    lv.obstacle("tunnel", 205)
    lv.food_pairs(222, 3, "small", "big")
    lv.board(250, 0.0)
    return lv


def level_05():
    lv = Level(5, "Orchard: a wall, a rope bridge over a river, a wall to climb, a side fan and mouse holes.",
               "orchard", 300, 505)
    lv.gate("big", 30)
    lv.obstacle("wall", 52)
    lv.food_row("big", 60, 0.0, 3)
    lv.obstacle("bridge", 100)
    lv.food_row("small", 126, -1.5, 3)
    lv.obstacle("climb", 160)
    lv.obstacle("sidefan", 215)
    lv.food_pairs(234, 3, "big", "small")
    lv.obstacle("mousehole", 258)
    lv.obstacle("mushroom", 272)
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
    lv.gate("small", 225)
    lv.obstacle("narrow", 245)
    lv.food_row("small", 262, 0.0, 4)
    lv.obstacle("mushroom", 285)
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
    lv.gate("big", 255)
    lv.holes(270, 30, [("forward", 3.6, 5), ("left", 1.0, 13), ("right", 3.6, 21), ("forward", -3.6, 27)])
    lv.obstacle("wall", 312)
    return lv


def level_08():
    lv = Level(8, "Festival: gates side by side to choose from, a narrow passage, mouse holes, a squad, a bridge, "
                  "pits and a fast finish.", "festival", 360, 808)
    lv.crowd()
    lv.gate("big", 35, x=-3.0, width=6.0)
    lv.gate("small", 35, x=3.0, width=6.0)
    lv.obstacle("narrow", 62)
    lv.food_row("small", 78, 0.0, 3)
    lv.obstacle("mousehole", 110)
    lv.squad(140, 0.0)
    lv.food_row("big", 150, 1.5, 4)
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
    lv.obstacle("bigblock", 50)
    lv.obstacle("abyss", 70)
    lv.obstacle("updraft", 130)
    lv.food_row("small", 205, 0.0, 3)
    lv.obstacle("sidefan", 228)
    lv.obstacle("climb", 258)
    lv.obstacle("narrow", 312)
    lv.food_row("small", 328, 1.5, 3)
    lv.obstacle("mousehole", 350)
    lv.obstacle("speed", 364)
    lv.food_row("big", 372, 0.0, 4, step=5.0)
    return lv


def level_10():
    lv = Level(10, "Lake crossing: an enemy giant, a squad with guns, a pond across half the road, a bridge, pits, "
                   "a board and a side fan that blows the crowd away at the end.", "lakeside", 410, 1010)
    lv.crowd()
    lv.food_row("average", 14, 0.0, 3)
    lv.gate("big", 30)
    lv.obstacle("wall", 50)
    lv.enemy_giant(90, -2.0)
    lv.squad(172, 0.0)
    lv.food_row("big", 188, 0.0, 4)
    lv.joiners(232, 4.8)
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
    lv.obstacle("narrow", 200)
    lv.obstacle("bridge", 240)
    lv.food_row("small", 264, 0.0, 3)
    lv.obstacle("mousehole", 290)
    lv.obstacle("wall", 310)
    lv.obstacle("sidefan", 335)
    lv.obstacle("speed", 365)
    lv.food_row("big", 375, 0.0, 4, step=5.0)
    return lv


def level_12():
    lv = Level(12, "Grand festival: everything at once, a squad, an enemy giant, pits, a climb, an updraft that "
                   "throws the crowd into the air and a fast finish.", "festival", 420, 1212)
    lv.crowd()
    lv.food_row("average", 14, 0.0, 3)
    lv.gate("big", 30)
    lv.squad(62, 0.0)
    lv.food_row("big", 70, -1.5, 3)
    lv.enemy_giant(110, 2.0)
    lv.joiners(190, -4.8)
    lv.obstacle("climb", 205)
    lv.holes(250, 30, [("forward", 3.6, 5), ("left", 1.0, 12), ("right", -3.6, 27), ("left", -1.0, 29)])
    lv.gate("small", 288)
    lv.obstacle("tunnel", 305)
    lv.obstacle("updraft", 320)
    lv.obstacle("speed", 405)
    return lv


LEVELS = [level_01, level_02, level_03, level_04, level_05, level_06, level_07, level_08, level_09, level_10,
          level_11, level_12]


def main():
    global OUT
    parser = argparse.ArgumentParser(description="Writes the shipped level files.")
    parser.add_argument("--out", default=HERE, help="the folder to write to (default: beside this script)")
    OUT = parser.parse_args().out
    for make in LEVELS:
        make().write()


if __name__ == "__main__":
    main()
