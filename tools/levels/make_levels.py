#!/usr/bin/env python3
"""Makes the level layouts and the level database file under assets/GameRes/Levels/.

Deterministic: every run writes the same files. Usage: tools/levels/make_levels.py [--check]
(--check compares with the files on disk and fails when they differ, without writing).

A layout is a stack of layers (top first). Layers alternate between two grid sizes by parity:
the bottom layer's grid (W x H) and the next one's. Offset stacks use (W - 1) x (H - 1) for the
other parity, so those layers sit half a tile shifted and each of their tiles rests on four below;
straight stacks use W x H for both, each tile resting on the one below. Shapes give a footprint on
the bottom grid and a height per cell; a layer cell is filled when the shape is that high there and
everything it rests on is filled.
"""
import json
import math
import os
import random
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONFIGS = os.path.join(ROOT, "assets", "GameRes", "Configs")
OUT = os.path.join(ROOT, "assets", "GameRes", "Levels")
TILE_MANIFEST = os.path.join(ROOT, "assets", "GameRes", "Sprites", "Tiles", "tiles.json")
ASSET_PREFIX = "Assets/GameRes/Levels/Layouts/"
LEVEL_COUNT = 1100
ENDLESS_POOL = range(34, 85)
MAX_W, MAX_H = 10, 13
# First level index of each effect; the first level of each holds that effect alone.
EFFECT_INTRO = {1: 12, 2: 24, 3: 40, 4: 60}  # Unknown, Crate, Ice, Link
FIRST_LINK_LEVEL = 10  # the first-play guide counts dock tiles, and a link takes two at once

LETTERS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
}

ANIMALS = {
    "cat": ["1000001", "1100011", "1111111", "1101011", "1111111", "0111110", "0111110", "1111111"],
    "fish": ["00011100", "10111110", "11111011", "11111111", "11111111", "10111110", "00011100"],
    "bird": ["0011000", "0111100", "1111110", "0111111", "0011111", "0001111", "0000110"],
    "turtle": ["0001000", "0011100", "1111111", "0111110", "0111110", "1111111", "0100010"],
    "rabbit": ["0100100", "0100100", "0100100", "0111100", "1111110", "1111110", "0111100"],
    "owl": ["1100011", "1111111", "1011101", "1111111", "1111111", "0111110", "0101010"],
    "crab": ["1000001", "1100011", "0111110", "1111111", "1111111", "0111110", "1010101"],
    "whale": ["0000011", "1000110", "1111110", "1111111", "1111111", "0111110", "0011100"],
    "snail": ["0011100", "0111110", "1110111", "1101011", "1111111", "1111111", "0000000"],
    "duck": ["0011000", "0111100", "0011100", "0011111", "0111111", "1111111", "0111110"],
}


def uv(x, y, w, h):
    return (x + 0.5) / w * 2 - 1, (y + 0.5) / h * 2 - 1


def bitmap(rows):
    def inside(x, y, w, h):
        bx = min(len(rows[0]) - 1, int(x * len(rows[0]) / w))
        by = min(len(rows) - 1, int(y * len(rows) / h))
        return rows[by][bx] == "1"
    return inside


# A shape: (name, stack, footprint(x, y, w, h) -> bool, height(u, v) -> 0..1).
def shapes():
    flat = lambda u, v: 1.0
    peak = lambda u, v: 1.0 - max(abs(u), abs(v)) * 0.85
    cone = lambda u, v: 1.0 - min(1.0, math.hypot(u, v)) * 0.8
    found = [
        ("pyramid", "offset", lambda x, y, w, h: True, peak),
        ("diamond", "offset", lambda x, y, w, h: sum(map(abs, uv(x, y, w, h))) <= 1.05, cone),
        ("disc", "offset", lambda x, y, w, h: math.hypot(*uv(x, y, w, h)) <= 1.05, cone),
        ("ring", "offset", lambda x, y, w, h: 0.45 <= math.hypot(*uv(x, y, w, h)) <= 1.08, flat),
        ("frame", "straight", lambda x, y, w, h: max(map(abs, uv(x, y, w, h))) >= 0.5, lambda u, v: 0.6),
        ("cross", "offset", lambda x, y, w, h: min(map(abs, uv(x, y, w, h))) <= 0.4, peak),
        ("hourglass", "offset", lambda x, y, w, h: abs(uv(x, y, w, h)[0]) <= 0.3 + 0.75 * abs(uv(x, y, w, h)[1]), flat),
        ("butterfly", "offset", lambda x, y, w, h: abs(uv(x, y, w, h)[1]) <= 0.25 + 0.9 * abs(uv(x, y, w, h)[0]), flat),
        ("bridge", "offset", lambda x, y, w, h: abs(uv(x, y, w, h)[0]) >= 0.45 or uv(x, y, w, h)[1] <= -0.25,
         lambda u, v: 1.0 if abs(u) >= 0.45 else 0.5),
        ("arch", "offset", lambda x, y, w, h: math.hypot(uv(x, y, w, h)[0], (uv(x, y, w, h)[1] + 1) / 2 * 1.6) >= 0.55
         or uv(x, y, w, h)[1] <= -0.2, flat),
        ("stairs", "straight", lambda x, y, w, h: True, lambda u, v: (u + 1) / 2 * 0.9 + 0.1),
        ("terrace", "straight", lambda x, y, w, h: True, lambda u, v: (1 - (v + 1) / 2) * 0.9 + 0.1),
        ("towers", "straight", lambda x, y, w, h: x % 3 != 2 or y in (0, h - 1), lambda u, v: 0.5 + 0.5 * abs(u)),
        ("wave", "straight", lambda x, y, w, h: True, lambda u, v: 0.55 + 0.45 * math.sin((u + 1) * math.pi * 1.5)),
        ("checker", "straight", lambda x, y, w, h: (x + y) % 2 == 0 or abs(uv(x, y, w, h)[0]) < 0.3,
         lambda u, v: 0.5),
        ("heart", "offset", lambda x, y, w, h: heart(*uv(x, y, w, h)), cone),
        ("star", "offset", lambda x, y, w, h: star(*uv(x, y, w, h)), cone),
        ("arrow", "offset", lambda x, y, w, h: arrow(*uv(x, y, w, h)), flat),
    ]
    for name, rows in ANIMALS.items():
        found.append(("animal-" + name, "offset", bitmap(rows), cone))
    for name, rows in LETTERS.items():
        found.append(("letter-" + name, "straight", bitmap(rows), lambda u, v: 0.5))
    return found


def heart(u, v):
    x, y = u * 1.25, -v * 1.25 + 0.25
    return (x * x + y * y - 1) ** 3 - x * x * y ** 3 <= 0


def star(u, v):
    r, a = math.hypot(u, v), math.atan2(v, u)
    return r <= 0.55 + 0.5 * abs(math.cos(2.5 * a))


def arrow(u, v):
    return v <= 0.05 and abs(u) <= (v + 1.05) * 0.95 or v > 0.05 and abs(u) <= 0.35


def build(shape, w, h, max_layers):
    """The layers of a shape, bottom first, as sets of (x, y); and the grid size of the other parity."""
    _, stack, inside, height = shape
    odd = (w - 1, h - 1) if stack == "offset" else (w, h)
    heights = {}
    for y in range(h):
        for x in range(w):
            if inside(x, y, w, h):
                heights[(x, y)] = max(1, min(max_layers, round(height(*uv(x, y, w, h)) * max_layers + 0.25)))
    layers = [set(heights)]
    for b in range(1, max_layers):
        below, cells = layers[-1], set()
        gw, gh = (w, h) if b % 2 == 0 else odd
        for y in range(gh):
            for x in range(gw):
                if stack == "straight":
                    support, ground = [(x, y)], [(x, y)]
                elif b % 2 == 1:
                    support = [(x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1)]
                    ground = support
                else:
                    support = [(x - 1, y - 1), (x, y - 1), (x - 1, y), (x, y)]
                    ground = [(x, y)]
                if all(s in below for s in support) and min(heights.get(g, 0) for g in ground) > b:
                    cells.add((x, y))
        if not cells:
            break
        layers.append(cells)
    return layers, odd


def grid_size(b, w, h, odd):
    return (w, h) if b % 2 == 0 else odd


def covered(layers, odd, w, h):
    """Cells (bottom index, x, y) with some tile of a higher layer over them."""
    result = set()
    for b, cells in enumerate(layers):
        cw, ch = grid_size(b, w, h, odd)
        for ub in range(b + 1, len(layers)):
            uw, uh = grid_size(ub, w, h, odd)
            shift_x, shift_y = (cw - uw) / 2, (ch - uh) / 2
            for (ux, uy) in layers[ub]:
                for (x, y) in cells:
                    if abs(ux + shift_x - x) <= 0.95 and abs(uy + shift_y - y) <= 0.95:
                        result.add((b, x, y))
    return result


def trim(layers, odd, w, h, keep):
    """Takes tiles that nothing rests on until `keep` remain: top layer first, farthest from the centre first."""
    total = sum(map(len, layers))
    while total > keep:
        cov = covered(layers, odd, w, h)
        best = None
        for b in range(len(layers) - 1, -1, -1):
            cw, ch = grid_size(b, w, h, odd)
            free = [(x, y) for (x, y) in layers[b] if (b, x, y) not in cov]
            if free and (len(layers[b]) > 1 or b == 0):
                free.sort(key=lambda c: (-(abs(c[0] + 0.5 - cw / 2) + abs(c[1] + 0.5 - ch / 2)), c[1], c[0]))
                best = (b, free[0])
                break
        if best is None:
            break
        layers[best[0]].discard(best[1])
        if not layers[-1]:
            layers.pop()
        total -= 1
    return layers


def difficulty_rows():
    rows = json.load(open(os.path.join(CONFIGS, "game_tbgameleveconfig.json"), encoding="utf-8"))
    tiles = {r["id"]: r["sameColorList"] for r in json.load(
        open(os.path.join(CONFIGS, "game_tbgameleveltilescfg.json"), encoding="utf-8"))}
    info = {}
    for r in rows:
        text = r["defaultCfg"]
        if "number" in text:
            j = json.loads(text)
            kinds, easy_hard, strategy = j.get("number", 0), j.get("easyHardValue", 0), j.get("sameColorStr", "")
        else:
            fields = [f.strip() for f in text.split(",") if f.strip()]
            kinds, easy_hard = int(fields[0]), int(fields[1])
            strategy = tiles.get(int(fields[2]), "") if len(fields) > 2 else ""
        info[r["id"] - 1] = (r["Difficulty"], kinds, easy_hard, strategy)
    return info


def target_tiles(index, grade, after_hard, kinds, rng):
    base = 36 + 84 * (1 - math.exp(-index / 230.0))
    base *= {0: 1.0, 1: 1.22, 2: 1.38}[grade]
    if after_hard:
        base *= 0.78
    base *= rng.uniform(0.92, 1.08)
    return int(min(186, max(base, 4.5 * kinds)))


def max_layers_for(index, grade, after_hard):
    layers = 3 if index < 20 else 4 if index < 80 else 5 if index < 250 else 6
    return max(2, min(7, layers + (grade > 0) + (grade > 1) - after_hard))


def cell_rows(cells, gw, gh, effects):
    return ["".join(str(effects.get((x, y), 0)) if (x, y) in cells else "." for x in range(gw)) for y in range(gh)]


def plan_effects(index, rng):
    introduced = [e for e, start in EFFECT_INTRO.items() if start <= index]
    for e, start in EFFECT_INTRO.items():
        if start == index:
            return [e]  # a new effect comes alone
    if not introduced or index % 4 == 3 or index in ENDLESS_POOL and index % 2 == 0:
        return []
    rng.shuffle(introduced)
    return sorted(introduced[: rng.choice([1, 1, 2])])


def place_effects(layers, odd, w, h, kinds_planned, index, rng):
    """Effects per bottom index: {b: {(x, y): effect}}; keeps at least three free plain tiles."""
    effects = {b: {} for b in range(len(layers))}
    if not kinds_planned:
        return effects
    total = sum(map(len, layers))
    cov = covered(layers, odd, w, h)
    free = [(b, x, y) for b, cells in enumerate(layers) for (x, y) in cells if (b, x, y) not in cov]
    budget = max(2, int(total * min(0.22, 0.06 + index / 5000.0)))
    free_plain = len(free)
    cells = sorted((b, x, y) for b, cs in enumerate(layers) for (x, y) in cs)
    rng.shuffle(cells)
    cells.sort(key=lambda c: c in set(free))  # covered cells first: effects wait under other tiles
    placed = 0
    for (b, x, y) in cells:
        if placed >= budget:
            break
        effect = kinds_planned[placed % len(kinds_planned)]
        is_free = (b, x, y) in free
        if is_free and free_plain <= 3 + 2:
            continue
        if effect == 4:
            if index < FIRST_LINK_LEVEL:
                continue
            near = [(x + dx, y + dy) for dx, dy in ((0, -1), (1, 0), (0, 1), (-1, 0))]
            if any(effects[b].get(n) == 4 for n in near):
                continue
            if not any(n in layers[b] and n not in effects[b] for n in near):
                continue
        effects[b][(x, y)] = effect
        placed += 1
        free_plain -= 1 if is_free else 0
    return effects


def hand_levels():
    """The first levels, shaped by hand: rows top layer first, 'x' a plain tile."""
    return [
        ("welcome", [["xxx", "xxx"], ["xxxx", "xxxx", "xxxx"]]),
        ("stepping stones", [["x.x.x", "x.x.x"], ["xxxxxx", "xxxxxx", "xxxxxx"]]),
        ("little bridge", [["xxxxx", "x...x", "....."], ["xxxxxx", "xxxxxx", "xx..xx", "xx..xx"]]),
        ("small pyramid", [[".....", ".x.x.", ".x.x.", "....."], ["xxxx", "xxxx", "xxxx"], ["xxxxx"] * 4]),
        ("plus", [[".....", ".....", ".xxx.", ".....", "....."], [".xx.", "xxxx", "xxxx", ".xx."],
                  [".xxx.", "xxxxx", "xxxxx", "xxxxx", ".xxx."]]),
        ("window", [["xxxxx", "x...x", "xxxxx"], ["xxxxxx"] * 4]),
        ("tower", [[".....", "..x..", ".....", "....."], ["xxxx"] * 3, ["xxxxx"] * 4]),
        ("stairs", [["......", ".xxx..", "......", "......"], ["xxxxx"] * 3, ["xxxxxx"] * 4]),
        ("flower", [["......", "..xx..", "......", "......", "..xx..", "......"],
                    [".xxx.", "xxxxx", "xxxxx", "xxxxx", ".xxx."],
                    [".xxxx.", "xxxxxx", "xxxxxx", "xxxxxx", "xxxxxx", ".xxxx."]]),
        ("double arch", [["xxxxxx", "x....x", "x....x"], ["xxxxx", "xxxxx", "x...x", "x...x"],
                         ["xxxxxx", "xxxxxx", "xx..xx", "xx..xx", "xx..xx"]]),
    ]


def normalise_hand(rows_top_first):
    """Pads every layer to its parity grid (bottom size, and the second-to-bottom size)."""
    n = len(rows_top_first)
    bottom, second = rows_top_first[-1], rows_top_first[-2]
    sizes = {0: (len(bottom[0]), len(bottom)), 1: (len(second[0]), len(second))}
    out = []
    for i, rows in enumerate(rows_top_first):
        gw, gh = sizes[(n - 1 - i) % 2]
        padded = [(r + "." * gw)[:gw] for r in rows] + ["." * gw] * (gh - len(rows))
        out.append([r.replace("x", "0") for r in padded[:gh]])
    return out


def layout_json(layers_top, bottom_size, note, info, index):
    grade, kinds, easy_hard, strategy = info
    return {
        "layers": [{"rows": rows, "deltaX": 0.0, "deltaY": 0.0} for rows in layers_top],
        "bottomLayerWidth": bottom_size[0],
        "bottomLayerHeight": bottom_size[1],
        "useInRandomizer": index in ENDLESS_POOL,
        "elementsPerLevel": kinds,
        "coinsReward": {0: 20, 1: 30, 2: 40}[grade],
        "sameColorListStr": strategy,
        "easyHardValue": easy_hard,
        "editorNote": note,
        "timer": {"enabled": False, "value": 60},
        "showLayerScale": 1.0,
        "showLayerDeltaX": 0.0,
        "showLayerDeltaY": 0.0,
    }


def generated_level(index, info, after_hard, family, seen):
    grade, kinds, _, _ = info
    for attempt in range(40):
        rng = random.Random(index * 1009 + attempt * 7 + 3)
        shape = family if attempt < 20 else rng.choice(shapes())
        target = target_tiles(index, grade, after_hard, kinds, rng)
        max_layers = max_layers_for(index, grade, after_hard)
        best = None
        for w in range(4, MAX_W + 1):
            for h in range(max(4, w - 1), min(MAX_H, int(w * 1.6) + 1) + 1):
                layers, odd = build(shape, w, h, max_layers)
                count = sum(map(len, layers))
                if len(layers) < 2 or count < target:
                    continue
                score = (count - target, abs(h / w - 1.3), w)
                if best is None or score < best[0]:
                    best = (score, w, h, layers, odd)
        if best is None:
            continue
        _, w, h, layers, odd = best
        keep = min(sum(map(len, layers)), target + 2)
        layers = trim(layers, odd, w, h, keep - keep % 3)
        total = sum(map(len, layers))
        if len(layers) < 2 or total % 3 or total < 3:
            continue
        effects = place_effects(layers, odd, w, h, plan_effects(index, rng), index, rng)
        n = len(layers)
        top_first = []
        for i in range(n):
            b = n - 1 - i
            gw, gh = grid_size(b, w, h, odd)
            top_first.append(cell_rows(layers[b], gw, gh, effects[b]))
        key = json.dumps(top_first)
        if key in seen:
            continue
        seen.add(key)
        return top_first, (w, h), "%s %dx%d %s" % (shape[0], w, h, shape[1])
    raise SystemExit("level %d: no layout found" % index)


def make_all():
    info = difficulty_rows()
    family_list = shapes()
    seen = set()
    files = {}
    family_rng = random.Random(20240611)
    last_family = None
    for index in range(LEVEL_COUNT):
        row = info.get(index, (0, 8, 0, ""))
        after_hard = index > 0 and info.get(index - 1, (0,))[0] > 0 and row[0] == 0
        hand = hand_levels()
        if index < len(hand):
            note, rows = hand[index]
            top_first = normalise_hand(rows)
            seen.add(json.dumps(top_first))
            bottom = (len(top_first[-1][0]), len(top_first[-1]))
        else:
            family = family_rng.choice(family_list)
            while family[0] == last_family:
                family = family_rng.choice(family_list)
            last_family = family[0]
            top_first, bottom, note = generated_level(index, row, after_hard, family, seen)
        layout = layout_json(top_first, bottom, note, row, index)
        files["Layouts/Level_%04d.json" % index] = dump_layout(layout)
    files["LevelDatabase.json"] = dump_database(LEVEL_COUNT)
    return files


def dump_layout(layout):
    head = {k: v for k, v in layout.items() if k != "layers"}
    layers = ",\n".join("  " + json.dumps(l, separators=(",", ":")) for l in layout["layers"])
    text = '{"layers":[\n' + layers + "\n]," + json.dumps(head, separators=(",", ":"))[1:] + "\n"
    return text


def load_tile_kinds():
    """The kinds of the tile art manifest, in index order."""
    manifest = json.load(open(TILE_MANIFEST, encoding="utf-8"))
    kinds = sorted(manifest["tiles"], key=lambda k: k["index"])
    if [k["index"] for k in kinds] != list(range(len(kinds))):
        raise SystemExit("tiles.json: kind indices must run 0..n-1")
    return kinds


def dump_database(count):
    tiles = [{"template": "Assets/GameRes/Prefabs/Tiles/Tile", "face": k["sprite"], "collectionID": k["collectionId"]}
             for k in load_tile_kinds()]
    effects = [{"effectType": t, "template": "Assets/GameRes/Prefabs/TileEffects/%s" % n}
               for t, n in ((1, "UnknownTileEffect"), (2, "CrateTileEffect"), (3, "IceTileEffect"),
                            (4, "LinkedTileEffect"), (5, "GoldenTreeEffect"))]
    backgrounds = [{"backgroundTemplate": "Assets/GameRes/Prefabs/Backgrounds/LevelBackground_%d" % k,
                    "availableFromLevel": (k - 1) * 100, "collectionId": k} for k in (1, 2, 3)]
    doc = {
        "_generated": "made by tools/levels/make_levels.py; edit the tool, not this file",
        "tiles": tiles, "tileEffects": effects, "backgroundData": backgrounds,
        "levels": [ASSET_PREFIX + "Level_%04d.json" % i for i in range(count)],
    }
    return json.dumps(doc, indent=1) + "\n"


def main():
    check = "--check" in sys.argv[1:]
    files = make_all()
    stale = []
    for rel, text in sorted(files.items()):
        path = os.path.join(OUT, rel)
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old != text:
            stale.append(rel)
            if not check:
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8", newline="\n") as f:
                    f.write(text)
    if check and stale:
        print("out of date: %s" % ", ".join(stale[:10]))
        return 1
    print("%d files, %d %s" % (len(files), len(stale), "stale" if check else "written"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
