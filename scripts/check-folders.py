#!/usr/bin/env python3
"""Checks the include graph of the sources.

- Each library includes only itself and the libraries below it (engine < kit < framework < game < main).
- Inside a library, the top folders (engine/render, game/board, ...) form a graph without cycles;
  files at a library's root (registrars) stand above its folders.
- SDL headers and SDL types stay inside folders named "sdl".

Exits 1 and names every offending include. Known edges and files that still break a rule are listed
below; each entry is a debt to pay off, and a new one fails the check.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LIBRARIES = ["engine", "kit", "framework", "game", "main"]
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp")

# Folder edges that may close a cycle for now. The game's areas call the SDK manager (game/sdk), which
# grants rewards back into them, and GameController (game/flow) reaches the level controller for
# revives and level loads while the board (game/board) reports wins and losses to it; the gallery (game/app/Gallery) opens every page of game/meta and game/flow. A facade,
# an event or a move to the game's root would remove them.
KNOWN_CYCLE_EDGES = {
    ("game/app", "game/meta"),
    ("game/app", "game/flow"),  # the gallery opens the game's pages; GameApp builds the debug dialog
    ("game/app", "game/sdk"),
    ("game/board", "game/sdk"),
    ("game/meta", "game/sdk"),
    ("game/flow", "game/sdk"),
    ("game/flow", "game/board"),
    ("game/board", "game/flow"),
}

# Files outside an "sdl" folder that still name SDL: the texture keeps its pixels in an SDL surface,
# input translates SDL events, the clipboard goes through SDL; the program reads SDL's video-driver
# variable to tell whether a display exists.
KNOWN_SDL_FILES = {
    "main/mahjong.cpp",
    "engine/render/Texture.h",
    "engine/render/Texture.cpp",
    "engine/input/Input.h",
    "engine/input/Input.cpp",
    "engine/platform/SystemServices.cpp",
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SDL_TYPE = re.compile(r"\bSDL_[A-Za-z]|\bMix_[A-Z]|\bTTF_[A-Z]|\bIMG_[A-Z]")


def sources():
    for library in LIBRARIES:
        for folder, _, files in os.walk(os.path.join(ROOT, library)):
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    path = os.path.join(folder, name)
                    yield library, os.path.relpath(path, ROOT).replace(os.sep, "/")


def folder_of(rel):
    parts = rel.split("/")
    return parts[0] + "/" + parts[1] if len(parts) > 2 else parts[0]


def in_sdl_folder(rel):
    return "sdl" in rel.split("/")[:-1]


def find_cycle_edges(edges):
    """One cycle, as a list of edges, for each strongly connected component of several folders."""
    index, low, stack, on_stack, component = {}, {}, [], set(), {}
    counter = [0]
    nodes = set(edges) | {b for targets in edges.values() for b in targets}

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component[w] = v
                if w == v:
                    break

    sys.setrecursionlimit(10000)
    for v in sorted(nodes):
        if v not in index:
            visit(v)
    groups = {}
    for v, root in component.items():
        groups.setdefault(root, set()).add(v)
    return [one_cycle(edges, members) for members in groups.values() if len(members) > 1]


def one_cycle(edges, members):
    """The shortest way from the first member back to itself inside its component, as edges."""
    start = min(members)
    previous = {}
    frontier = [start]
    while frontier:
        following = []
        for v in frontier:
            for w in sorted(edges.get(v, ())):
                if w not in members or w in previous:
                    continue
                previous[w] = v
                if w == start:
                    path, node = [], start
                    while True:
                        path.append((previous[node], node))
                        node = previous[node]
                        if node == start:
                            return list(reversed(path))
                following.append(w)
        frontier = following
    return []


def main():
    problems = []
    edges = {}
    where = {}
    sdl_seen = set()
    for library, rel in sources():
        own = folder_of(rel)
        allowed = set(LIBRARIES[: LIBRARIES.index(library) + 1])
        with open(os.path.join(ROOT, rel), encoding="utf-8", errors="replace") as f:
            text = f.read()
        for number, line in enumerate(text.splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            kind, target = match.groups()
            if kind == "<" and target.startswith(("SDL", "SDL2/")):
                if not in_sdl_folder(rel):
                    sdl_seen.add(rel)
                continue
            top = target.split("/")[0]
            if kind != '"' or top not in LIBRARIES:
                continue
            if top not in allowed:
                problems.append(f"{rel}:{number}: {library} may not include {target}")
                continue
            if top != library:
                continue
            other = folder_of(target)
            if other != own and other != library:
                edges.setdefault(own, set()).add(other)
                where.setdefault((own, other), f"{rel}:{number}")
        if not in_sdl_folder(rel) and SDL_TYPE.search(text):
            sdl_seen.add(rel)

    # The known edges are left out; whatever cycle remains is new.
    checked = {a: {b for b in targets if (a, b) not in KNOWN_CYCLE_EDGES} for a, targets in edges.items()}
    for cycle in find_cycle_edges(checked):
        names = " -> ".join([a for a, _ in cycle] + [cycle[0][0]])
        sites = "; ".join(f"{a} -> {b} at {where[(a, b)]}" for a, b in cycle)
        problems.append(f"cycle of folders {names} ({sites})")
    for rel in sorted(sdl_seen - KNOWN_SDL_FILES):
        problems.append(f"{rel}: SDL outside an sdl folder")
    for a, b in sorted(KNOWN_CYCLE_EDGES - set(where)):
        print(f"note: {a} -> {b} is gone; remove it from KNOWN_CYCLE_EDGES")
    for rel in sorted(KNOWN_SDL_FILES - sdl_seen):
        print(f"note: {rel} no longer names SDL; remove it from KNOWN_SDL_FILES")

    for p in problems:
        print(p)
    if problems:
        print(f"check-folders: {len(problems)} problem(s)")
        return 1
    print("check-folders: the folder graph has no new cycle and SDL stays in its folders")
    return 0


if __name__ == "__main__":
    sys.exit(main())
