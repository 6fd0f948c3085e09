#!/usr/bin/env python3
"""Holds every library of the project to the layer order.

Reads the libraries CMake recorded (build/layers/libraries.txt: "name|folder|deps|sources", the
sources * for the whole folder and its subfolders)
and the quoted includes of every source file, and fails, naming the file and the include, when

- a library's file includes a header of a library in a later layer than its own, or of a library
  it does not depend on in CMake (directly or through its dependencies);
- a file under engine/ includes anything of game/;
- a library depends in CMake on one in a later layer, or the dependencies form a cycle;
- a game library lists a project library in its dependencies that none of its files includes.

The layer order is the list of folders passed with --order, lowest first (SIZESHIFT_MODULES of the
top CMakeLists.txt): a library may use only the libraries of folders listed before its own.
"""

import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inc")


class Library:
    def __init__(self, name, folder, deps, sources):
        self.name = name
        self.folder = folder
        self.deps = deps
        self.sources = sources  # None for the whole folder

    def owns(self, path):
        if self.sources is None:
            return path.startswith(self.folder + "/")
        # A library of listed sources owns those and the headers beside them.
        return path in self.sources or (os.path.dirname(path) == self.folder and path.endswith(".h"))


def read_libraries(path):
    libraries = {}
    with open(path, encoding="utf-8") as listing:
        for line in listing:
            line = line.strip()
            if not line:
                continue
            name, folder, deps, sources = line.split("|", 3)
            libraries[name] = Library(name, folder, [d for d in deps.split(";") if d],
                                      None if sources == "*" else set(sources.split(";")))
    for library in libraries.values():
        library.deps = [d for d in library.deps if d in libraries]
    return libraries


def owner(libraries, path):
    """The library whose folder holds the file; the innermost one when folders nest."""
    best = None
    for library in libraries.values():
        if library.owns(path) and (best is None or len(library.folder) > len(best.folder)):
            best = library
    return best


def layer_of(order, folder):
    """Index of the innermost listed folder that holds this one, or None."""
    best = None
    for index, module in enumerate(order):
        if folder == module or folder.startswith(module + "/"):
            if best is None or len(module) > len(order[best]):
                best = index
    return best


def closure(libraries, name):
    seen = set()
    stack = list(libraries[name].deps)
    while stack:
        dep = stack.pop()
        if dep not in seen:
            seen.add(dep)
            stack.extend(libraries[dep].deps)
    return seen


def find_cycle(libraries):
    state = {}
    path = []

    def visit(name):
        state[name] = "open"
        path.append(name)
        for dep in libraries[name].deps:
            if state.get(dep) == "open":
                return path[path.index(dep):] + [dep]
            if dep not in state:
                found = visit(dep)
                if found:
                    return found
        path.pop()
        state[name] = "done"
        return None

    for name in sorted(libraries):
        if name not in state:
            found = visit(name)
            if found:
                return found
    return None


def source_files(root):
    for top in sorted(os.listdir(root)):
        if top.startswith(".") or top == "build" or not os.path.isdir(os.path.join(root, top)):
            continue
        for folder, subfolders, files in os.walk(os.path.join(root, top)):
            subfolders[:] = sorted(s for s in subfolders if not s.startswith("."))
            for file in sorted(files):
                if file.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, file), root).replace(os.sep, "/")


def includes(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1)


def check(root, libraries, order):
    problems = []
    rank = {name: layer_of(order, lib.folder) for name, lib in libraries.items()}

    def not_below(user, used):
        """Whether user may not use used: used's folder is not listed before user's. Libraries of
        one listed folder (the SDK stand-ins) may use each other; the cycle check covers them."""
        if user == used or rank[used] is None or rank[user] is None:
            return False
        if rank[used] == rank[user]:
            return libraries[user].folder == order[rank[user]]
        return rank[used] > rank[user]

    for name, library in sorted(libraries.items()):
        for dep in library.deps:
            if not_below(name, dep):
                problems.append(f"CMake: {name} ({library.folder}) depends on {dep} "
                                f"({libraries[dep].folder}), which is not in a layer below it")
    cycle = find_cycle(libraries)
    if cycle:
        problems.append("CMake: the library dependencies form a cycle: " + " -> ".join(cycle))

    reachable = {name: closure(libraries, name) for name in libraries}
    used = {name: set() for name in libraries}
    for path in source_files(root):
        user = owner(libraries, path)
        for number, header in includes(root, path):
            where = f"{path}:{number}: #include \"{header}\""
            if path.startswith("engine/") and header.startswith("game/"):
                problems.append(f"{where}: engine/ includes game/")
                continue
            # Test support sees the whole tree, as the test programs do.
            if user is None or user.folder.startswith("tests/") or \
                    not os.path.isfile(os.path.join(root, header)):
                continue
            target = owner(libraries, header)
            if target is None or target.name == user.name:
                continue
            used[user.name].add(target.name)
            if not_below(user.name, target.name):
                problems.append(f"{where}: {user.name} ({user.folder}) reaches {target.name} "
                                f"({target.folder}), a layer above it")
            elif target.name not in reachable[user.name]:
                problems.append(f"{where}: {user.name} ({user.folder}) includes {target.name}, "
                                "which it does not depend on in CMake")
    for name, library in sorted(libraries.items()):
        if not library.folder.startswith("game"):
            continue
        for dep in library.deps:
            if dep not in used[name]:
                problems.append(f"CMake: {name} lists {dep} in its dependencies, but none of its "
                                "files includes it")
    return problems


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, help="the source tree")
    parser.add_argument("--libraries", required=True, help="build/layers/libraries.txt")
    parser.add_argument("--order", required=True, help="the folders, lowest layer first, separated by commas")
    args = parser.parse_args(argv)
    libraries = read_libraries(args.libraries)
    order = [m for m in re.split(r"[;,]", args.order) if m]
    problems = check(args.root, libraries, order)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} layer violation(s); docs/architecture.md shows what each folder may use.")
        return 1
    print(f"{len(libraries)} libraries follow the layer order.")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
