#!/usr/bin/python3
"""Draws the game's tile art, effect looks, backgrounds and shared UI sprites under assets/GameRes/.

Deterministic: fixed seeds and fixed fonts, so a rerun writes the same files.
Usage: tools/art/make_art.py [--root DIR] [--sheet FILE.png]
"""

import argparse
import json
import os
import sys

from PIL import Image

sys.dont_write_bytecode = True  # keep the tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import backgrounds  # noqa: E402
import complete  # noqa: E402
import effects  # noqa: E402
import ingame  # noqa: E402
import levelend  # noqa: E402
import login  # noqa: E402
import menu  # noqa: E402
import meta  # noqa: E402
import screens  # noqa: E402
import settings  # noqa: E402
import tiles  # noqa: E402
import ui  # noqa: E402
from artlib import save_jpg, save_png  # noqa: E402

ASSET_PREFIX = "Assets/GameRes/"
GOLDEN_INDEX = 34
GOLDEN_COLLECTION = 100
AVATAR_COUNT = 12  # player pictures on offer; robots name theirs in their table
AWARD_ICONS = {1: ui.hint_icon, 2: ui.shuffle_icon, 3: ui.undo_icon, 4: ui.coin_icon}  # by item id


class Writer:
    """Writes files under <root>/GameRes and answers their asset paths."""

    def __init__(self, root):
        self.root = root
        self.count = 0
        self.bytes = 0

    def path(self, relative):
        return os.path.join(self.root, "GameRes", relative)

    def png(self, relative, image):
        save_png(image, self.path(relative))
        return self._done(relative)

    def pngs(self, folder, named, ext=".png"):
        """Writes each (name, image) as folder + name + ext, in order; answers the images."""
        images = []
        for name, image in named:
            self.png(f"{folder}{name}{ext}", image)
            images.append(image)
        return images

    def jpg(self, relative, image):
        save_jpg(image, self.path(relative))
        return self._done(relative)

    def _done(self, relative):
        self.count += 1
        self.bytes += os.path.getsize(self.path(relative))
        return ASSET_PREFIX + relative


def write_tiles(out):
    kinds = tiles.kinds()
    assert kinds[GOLDEN_INDEX][1] == GOLDEN_COLLECTION, "the gold-tree kind must sit at index 34"
    ids = [index * (collection + 1) for index, collection, *_ in kinds]
    assert len(set(ids)) == len(ids), "element ids must be unique"
    records, faces = [], []
    for index, collection, name, draw, body_args in kinds:
        image = tiles.face(draw, body_args)
        faces.append(image)
        records.append({"index": index, "collectionId": collection, "name": name,
                        "sprite": out.png(f"Sprites/Tiles/tile_{index}.png", image)})
    back = out.png("Sprites/Tiles/tile_back.png", tiles.tile_back())
    looks = {}
    for file_name, type_name, _stage, image in effects.looks():
        looks.setdefault(type_name, []).append(out.png(f"Sprites/Effects/{file_name}.png", image))
        faces.append(image)
    manifest = {
        "tool": "tools/art/make_art.py",
        "faceSize": [tiles.W, tiles.H],
        "tileBack": back,
        "tiles": records,
        "effects": [{"type": name, "sprites": paths} for name, paths in looks.items()],
    }
    with open(out.path("Sprites/Tiles/tiles.json"), "w", encoding="utf-8", newline="\n") as file:
        file.write(manifest_text(manifest))
    return faces


def manifest_text(manifest):
    """The manifest with one record a line."""
    def one(value):
        return json.dumps(value, separators=(", ", ": "))

    lines = ["{"]
    for key, value in manifest.items():
        if isinstance(value, list) and value and isinstance(value[0], dict):
            rows = ",\n".join("    " + one(row) for row in value)
            lines.append(f'  "{key}": [\n{rows}\n  ],')
        else:
            lines.append(f'  "{key}": {one(value)},')
    lines[-1] = lines[-1].rstrip(",")
    return "\n".join(lines) + "\n}\n"


def write_backgrounds(out, config_dir):
    with open(os.path.join(config_dir, "game_tbgamebgshow.json"), encoding="utf-8") as file:
        rows = json.load(file)
    paths = [row["path"] for row in rows]
    if "1_1" not in paths:
        paths.insert(0, "1_1")  # the default picture of every lookup
    pictures = []
    for path in paths:
        chapter, picture = (int(part) for part in path.split("_"))
        image = backgrounds.background(chapter, picture)
        out.jpg(f"Sprites/SceneBg/bg_{path}.jpg", image)
        out.png(f"Sprites/SceneIcon/{path}.png", quantised(backgrounds.thumbnail(image)))
        pictures.append(image)
    dark = backgrounds.thumbnail(pictures[0]).convert("L").point(lambda v: v // 4 + 20).convert("RGB")
    out.png("Sprites/SceneIcon/dark.png", quantised(dark))
    return pictures


def quantised(image):
    return image.convert("RGB").quantize(colors=128, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)


def write_ui(out, config_dir):
    sprites = out.pngs("Sprites/UI/", ui.sprites())
    with open(os.path.join(config_dir, "game_tbshopcoinshowcfg.json"), encoding="utf-8") as file:
        coin_rows = json.load(file)
    for level, row in enumerate(coin_rows, start=1):
        out.png(f"ImageAtlas/ShopIcon/{row['icon']}.png", ui.coin_pile(level))
    for item_id, draw in AWARD_ICONS.items():
        out.png(f"ImageAtlas/LevelAward/item_{item_id}.png", draw())
    with open(os.path.join(config_dir, "game_tbgoldmahjongrobotcfg.json"), encoding="utf-8") as file:
        pictures = {int(row["pictureUrl"]) for row in json.load(file)}
    for number in range(1, max(pictures | {AVATAR_COUNT}) + 1):
        image = ui.avatar(number)
        out.png(f"ImageAtlas/UserInfo/Avatar_{number}.png", image)
        sprites.append(image)
    return sprites


def write_ingame(out):
    return out.pngs("Sprites/UI/Game/", ingame.sprites())


def write_meta(out):
    return out.pngs("Sprites/Meta/", meta.sprites()) + out.pngs("ImageAtlas/Shop/", meta.shop_item_icons())


def write_levelend(out):
    return out.pngs(levelend.FOLDER, levelend.sprites())


def contact_sheet(images, path, columns=10, cell=(140, 172)):
    rows = (len(images) + columns - 1) // columns
    sheet = Image.new("RGBA", (columns * cell[0], rows * cell[1]), (64, 104, 86, 255))
    for i, image in enumerate(images):
        thumb = image.copy()
        thumb.thumbnail((cell[0] - 8, cell[1] - 8))
        sheet.alpha_composite(thumb.convert("RGBA"), ((i % columns) * cell[0] + 4, (i // columns) * cell[1] + 4))
    sheet.save(path)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(root, "assets"), help="folder that holds GameRes")
    parser.add_argument("--sheet", help="also write a contact sheet of every sprite to this PNG")
    args = parser.parse_args()
    out = Writer(args.root)
    config_dir = out.path("Configs")
    faces = write_tiles(out)
    pictures = write_backgrounds(out, config_dir)
    sprites = write_ui(out, config_dir) + write_meta(out) + write_ingame(out)
    sprites += login.write(out)
    sprites += settings.write(out)
    sprites += write_levelend(out)
    sprites += complete.write(out)
    sprites += menu.write(out)
    sprites += screens.write(out)
    print(f"{out.count} files, {out.bytes / 1024:.0f} KiB")
    if args.sheet:
        contact_sheet(faces + sprites + pictures, args.sheet)
        print(f"contact sheet: {args.sheet}")


if __name__ == "__main__":
    main()
