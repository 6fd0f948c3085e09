"""The layer checker on small trees made for each fault, and on a copy of the real tree with one
upward include added."""

import contextlib
import io
import os
import shutil
import tempfile
import unittest

import check_layers

ORDER = "engine/core,game/core,game/ui/kit,game/screens"
LIBRARIES = """engine_core|engine/core||*
game_core|game/core|engine_core|*
game_ui_kit|game/ui/kit|game_core|*
game_screens|game/screens|game_ui_kit|*
"""
CLEAN = {
    "engine/core/log.h": "#pragma once\n",
    "game/core/event.h": '#pragma once\n#include "engine/core/log.h"\n',
    "game/ui/kit/panel.h": '#pragma once\n#include "game/core/event.h"\n',
    "game/screens/home_panel.cpp": '#include "game/ui/kit/panel.h"\n#include <vector>\n',
}


def run(root, libraries, order):
    output = io.StringIO()
    with contextlib.redirect_stdout(output):
        status = check_layers.main(["--root", root, "--libraries", libraries, "--order", order])
    return status, output.getvalue()


class SmallTrees(unittest.TestCase):
    def check(self, changes, libraries=LIBRARIES):
        with tempfile.TemporaryDirectory() as root:
            files = dict(CLEAN)
            files.update(changes)
            for path, text in files.items():
                if text is None:
                    continue
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as file:
                    file.write(text)
            listing = os.path.join(root, "libraries.txt")
            with open(listing, "w", encoding="utf-8") as file:
                file.write(libraries)
            return run(root, listing, ORDER)

    def test_clean_tree_passes(self):
        status, output = self.check({})
        self.assertEqual(status, 0, output)

    def test_each_fault_fails_naming_the_file_and_the_include(self):
        cases = [
            ("upward include",
             {"game/ui/kit/panel.cpp": '#include "game/ui/kit/panel.h"\n#include "game/screens/home_panel.h"\n',
              "game/screens/home_panel.h": "#pragma once\n"},
             LIBRARIES,
             'game/ui/kit/panel.cpp:2: #include "game/screens/home_panel.h": game_ui_kit (game/ui/kit) '
             "reaches game_screens (game/screens), a layer above it"),
            ("engine includes game",
             {"engine/core/log.cpp": '#include "game/core/event.h"\n'},
             LIBRARIES,
             'engine/core/log.cpp:1: #include "game/core/event.h": engine/ includes game/'),
            ("include of a library below that is not a dependency",
             {"game/core/event.h": "#pragma once\n",
              "game/screens/home_panel.cpp": '#include "game/ui/kit/panel.h"\n#include "engine/core/log.h"\n'},
             LIBRARIES.replace("game_core|game/core|engine_core|", "game_core|game/core||"),
             'game/screens/home_panel.cpp:2: #include "engine/core/log.h": game_screens (game/screens) '
             "includes engine_core, which it does not depend on in CMake"),
            ("upward CMake dependency",
             {},
             LIBRARIES.replace("game_core|game/core|engine_core|", "game_core|game/core|engine_core;game_screens|"),
             "CMake: game_core (game/core) depends on game_screens (game/screens), which is not in a layer below it"),
            ("stale dependency",
             {},
             LIBRARIES.replace("game_screens|game/screens|game_ui_kit|", "game_screens|game/screens|game_ui_kit;game_core|"),
             "CMake: game_screens lists game_core in its dependencies, but none of its files includes it"),
        ]
        for name, changes, libraries, expected in cases:
            with self.subTest(name):
                status, output = self.check(changes, libraries)
                self.assertEqual(status, 1, output)
                self.assertIn(expected, output)

    def test_a_cycle_of_dependencies_fails(self):
        libraries = LIBRARIES.replace("engine_core|engine/core||", "engine_core|engine/core|game_core|")
        status, output = self.check({}, libraries)
        self.assertEqual(status, 1, output)
        self.assertIn("the library dependencies form a cycle", output)


@unittest.skipUnless(os.environ.get("SIZESHIFT_SOURCE") and os.environ.get("SIZESHIFT_LIBRARIES"),
                     "run by ctest, which names the tree and its library list")
class RealTree(unittest.TestCase):
    def test_an_upward_include_in_the_panel_framework_fails(self):
        source = os.environ["SIZESHIFT_SOURCE"]
        with tempfile.TemporaryDirectory() as root:
            for top in ("engine", "sdk", "game", "app"):
                shutil.copytree(os.path.join(source, top), os.path.join(root, top),
                                ignore=shutil.ignore_patterns("*.png", "*.wav", "*.ogg", "*.ttf"))
            order = os.environ["SIZESHIFT_LAYERS"]
            status, output = run(root, os.environ["SIZESHIFT_LIBRARIES"], order)
            self.assertEqual(status, 0, output)

            panel = os.path.join(root, "game/ui/kit/panel.cpp")
            with open(panel, "a", encoding="utf-8") as file:
                file.write('#include "game/screens/level_panel.h"\n')
            with open(panel, encoding="utf-8") as file:
                lines = sum(1 for _ in file)
            status, output = run(root, os.environ["SIZESHIFT_LIBRARIES"], order)
            self.assertEqual(status, 1, output)
            self.assertIn(f'game/ui/kit/panel.cpp:{lines}: #include "game/screens/level_panel.h": '
                          "game_ui_kit (game/ui/kit) reaches game_screens (game/screens), a layer above it",
                          output)


if __name__ == "__main__":
    unittest.main()
