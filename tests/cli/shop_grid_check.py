#!/usr/bin/env python3
"""A skin added as the skin guide says shows in the shop, drawn offscreen at 540 x 960.

    shop_grid_check.py SIZESHIFT OUT_FOLDER

A copy of the content gets a tenth big skin, `BigTenth`: its skin template (a green chef) and its
line in the collection, nothing else. The player opens the shop and drags the grid up. The
screenshot of the shipped content shows the grid's three rows; the one with the tenth skin shows a
fourth row whose first slot holds the new skin (its green shirt), and the scroll indicator.
"""

import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SHIRT = (0x2E, 0xC4, 0x4F)
SCRIPT = """until Canvas/PolicyPanel/Content/Card/AcceptButton 5
wait 0.5
click Canvas/PolicyPanel/Content/Card/AcceptButton
until Canvas/HomePanel/Content/CollectionButton 5
wait 0.5
click Canvas/HomePanel/Content/CollectionButton
wait 1.5
drag 50% 20% 50% 50% 0.4
wait 1
"""


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def read_png(path):
    """Width, height and rows of RGB(A) pixels of an 8-bit PNG, as the game writes them."""
    with open(path, "rb") as f:
        data = f.read()
    pos, chunks, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    width, height, depth, colour = header[0], header[1], header[2], header[3]
    if depth != 8 or colour not in (2, 6):
        fail("unexpected PNG format in %s" % path)
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def shirt_pixels(rows, box):
    x0, y0, x1, y1 = box
    return sum(1 for y in range(y0, y1) for x in range(x0, x1)
               if all(abs(a - b) <= 40 for a, b in zip(rows[y][x], SHIRT)))


def shop_shot(program, content, out, name):
    with tempfile.TemporaryDirectory() as work:
        script = os.path.join(work, "shop.txt")
        with open(script, "w") as f:
            f.write(SCRIPT)
        shot = os.path.join(out, name)
        result = subprocess.run([program, "--window", "540x960", "--script", script, "--screenshot", shot,
                                 "--at", "5.5", "--data-dir", os.path.join(work, "data")],
                                capture_output=True, text=True, timeout=300,
                                env=dict(os.environ, SDL_VIDEODRIVER="offscreen", SIZESHIFT_CONTENT=content))
        if result.returncode != 0:
            fail("%s: exit %d: %s" % (name, result.returncode, result.stderr[-500:]))
        return read_png(shot)


def add_tenth_skin(content):
    skins = os.path.join(content, "templates", "skins")
    with open(os.path.join(skins, "BigChef.template.json")) as f:
        skin = json.load(f)
    # The chef in a green shirt, with no preview picture of its own: the shop photographs it.
    skin["name"] = "BigTenth"
    skin["components"][0].pop("preview", None)
    skin["children"][0]["components"][0]["shirtColor"] = "#2EC44F"
    with open(os.path.join(skins, "BigTenth.template.json"), "w") as f:
        json.dump(skin, f, indent=2)
    path = os.path.join(content, "collection", "Collection.asset.json")
    with open(path) as f:
        collection = json.load(f)
    position = collection["templates"].index("templates/skins/BigChef.template.json") + 1
    collection["templates"].insert(position, "templates/skins/BigTenth.template.json")
    with open(path, "w") as f:
        json.dump(collection, f, indent=2)


def main():
    program, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        content = os.path.join(work, "content")
        shutil.copytree(os.path.join(ROOT, "content"), content, ignore=shutil.ignore_patterns("__pycache__"))
        _, _, shipped = shop_shot(program, content, out, "shop-nine-skins.png")
        add_tenth_skin(content)
        width, height, grown = shop_shot(program, content, out, "shop-ten-skins.png")
    # The fourth row's first slot, once scrolled up: the lower left of the grid.
    box = (int(width * 0.08), int(height * 0.70), int(width * 0.34), int(height * 0.87))
    before, after = shirt_pixels(shipped, box), shirt_pixels(grown, box)
    if after < 30:
        fail("the tenth skin's green shirt is not in the grid's lower left after scrolling (%d pixels)" % after)
    if before > 5:
        fail("the shipped shop already shows green there (%d pixels): the check sees something else" % before)
    print("the tenth skin shows in the grid: %d green pixels (the shipped shop: %d)" % (after, before))


if __name__ == "__main__":
    main()
