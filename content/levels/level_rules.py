"""What a level is made of and the rules it must keep, shared by the level generator and the level
checker: the content templates of each kind of thing on the track, and the spacing and path rules
that keep a level readable for a player and playable for the bot."""

RUN_SPEED = 9.0  # the giant's running speed, units a second

ROAD = {10: "templates/track/Road10.template.json", 20: "templates/track/Road20.template.json",
        40: "templates/track/Road40.template.json"}
OBSTACLE = {
    "wall": "templates/obstacles/Wall.template.json",
    "climb": "templates/obstacles/ClimbWall.template.json",
    "bigblock": "templates/obstacles/GateBigBlock.template.json",
    "tunnel": "templates/obstacles/SmallTunnel.template.json",
    "narrow": "templates/obstacles/NarrowPassage.template.json",
    "abyss": "templates/obstacles/AbyssBlock.template.json",
    "bridge": "templates/obstacles/Bridge.template.json",
    "sidefan": "templates/obstacles/SideFan.template.json",
    "updraft": "templates/obstacles/UpdraftFan.template.json",
    "mousehole": "templates/obstacles/MouseHole.template.json",
    "speed": "templates/obstacles/SpeedPad.template.json",
    "mushroom": "templates/obstacles/ActionProp.template.json",
    "finish": "templates/obstacles/Finish.template.json",
    "gatebig": "templates/gates/GateBig.template.json",
    "gatesmall": "templates/gates/GateSmall.template.json",
    "frame": "templates/obstacles/AverageFrame.template.json",
    "gateaverage": "templates/gates/GateAverage.template.json",
}
# The bonus run past the finish line: steps x1 to x5 from 1 to 31 units past its z, which the
# generator puts at the end of the finish line (the level's length + 3).
FINISH_BONUS = "templates/obstacles/FinishBonus.template.json"
FINISH_BONUS_OFFSET = 3.0
# The size gates, and the size each gives.
GATES = {"gatebig": "B", "gatesmall": "S", "gateaverage": "A"}
# Obstacles that bring their own stretch of road, and its length.
OWN_ROAD = {"abyss": 40, "bridge": 20, "updraft": 20}
FOOD = {"big": "templates/pickups/FoodBig.template.json", "small": "templates/pickups/FoodSmall.template.json",
        "average": "templates/pickups/FoodAverage.template.json"}
BAG = "templates/pickups/Bag.template.json"
FAIL_ZONE = "templates/obstacles/FailZone.template.json"
WATER = "#38B6FF"
CROWD = "templates/crowd/Crowd.template.json"
JOINERS = "templates/crowd/JoiningGroup.template.json"
HOLE = {"forward": "templates/crowd/Hole.template.json", "left": "templates/crowd/HoleLeft.template.json",
        "right": "templates/crowd/HoleRight.template.json"}
BOARD = "templates/crowd/Board.template.json"
SQUAD = "templates/enemies/Squad.template.json"
ENEMY_GIANT = "templates/enemies/EnemyGiant.template.json"
SCENERY = {
    "tree": "templates/track/Tree.template.json", "pine": "templates/track/PineTree.template.json",
    "bush": "templates/track/Bush.template.json", "rock": "templates/track/Rock.template.json",
    "flowers": "templates/track/Flowers.template.json", "pond": "templates/track/Pond.template.json",
    "cloud": "templates/track/Cloud.template.json", "fence": "templates/track/Fence10.template.json",
    "snowpine": "templates/track/SnowyPine.template.json", "snowrock": "templates/track/SnowRock.template.json",
    "cactus": "templates/track/Cactus.template.json", "dune": "templates/track/Dune.template.json",
    "building": "templates/track/Building.template.json", "lamp": "templates/track/StreetLamp.template.json",
}
# What the layout checker knows of each obstacle: where its test starts and its body ends (from the
# placed z), and the sizes it lets through.
DEMANDS = {
    "wall": (0.3, 2.45, "B"), "climb": (0.3, 34.0, "B"), "bigblock": (0.0, 2.9, "B"), "tunnel": (0.0, 7.5, "S"),
    "narrow": (0.0, 11.5, "AS"), "mousehole": (1.5, 4.5, "AB"), "abyss": (0.3, 32.5, "B"),
    "bridge": (1.1, 18.0, "AS"), "sidefan": (2.0, 14.0, "AB"), "updraft": (1.0, 75.0, "AS"), "squad": (0.0, 8.0, "AB"),
    "frame": (0.0, 2.8, "A"),
}
# Things an enemy giant's legs would set off, and what a squad cannot walk through.
ENEMY_BLOCKED = set(DEMANDS) | set(GATES) | {"food", "speed", "joiners", "finish", "water"}
SQUAD_BLOCKED = {"wall", "climb", "bigblock", "frame", "abyss", "bridge", "sidefan", "updraft", "pits", "board", "finish",
                 "enemy", "water"}


def layout_problems(events, walker_paths):
    """Fails on a layout a player could not read or the bot could not play: two demands for
    different sizes closer than 18 units, no room to change the size behind a body or a gate, a test
    for the average size with no average gate before it (no button gives that size), an abyss after
    a speed pad, anything a walking squad or enemy giant would run into or set off."""
    problems = []
    events = sorted(events, key=lambda e: e[0])
    size = "A"
    previous = None  # (trigger z, body end)
    last_gate = -1e9
    speed_pad = None
    average_gate = False  # an average gate since the giant last had another size
    for z, kind, extra in events:
        if kind in GATES:
            x0, x1 = extra
            if x1 - x0 >= 11.5:
                size = GATES[kind]
                average_gate = size == "A"
            elif kind == "gateaverage":
                average_gate = True
            last_gate = z
        elif kind == "speed":
            speed_pad = z
        elif kind in DEMANDS:
            start, body, passes = DEMANDS[kind]
            trigger = z + start
            if kind == "abyss" and speed_pad is not None and speed_pad < z:
                problems.append("abyss block at %g comes after the speed pad at %g" % (z, speed_pad))
            if size not in passes:
                if passes == "A" and not average_gate:
                    problems.append("%s at %g wants the average size, which no button gives: put an average gate "
                                    "before it" % (kind, z))
                size = passes[-1] if passes[-1] != "A" else passes[0]
                average_gate = size == "A"
                room_from = max(previous[1] if previous else -1e9, last_gate + 1.5)
                if previous and trigger - previous[0] < 18:
                    problems.append("%s at %g needs another size only %.1f units after the last test" %
                                    (kind, z, trigger - previous[0]))
                if trigger - room_from < 8:
                    problems.append("%s at %g leaves %.1f units to change the size" % (kind, z, trigger - room_from))
            previous = (trigger, trigger + body)
    for z0, z1, what in walker_paths:
        blocked = ENEMY_BLOCKED if what == "enemy" else SQUAD_BLOCKED
        for z, kind, _ in events:
            if kind in blocked and z0 <= z <= z1 and not (kind == what and abs(z - z0 - (4 if what == "squad" else 10)) < 1):
                problems.append("%s at %g stands in the way of the %s walking over %g..%g" % (kind, z, what, z0, z1))
    return problems
