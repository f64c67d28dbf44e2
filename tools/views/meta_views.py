#!/usr/bin/python3
"""Writes the view assets of the dialogs and meta features, and their binding tables.

Each view is described once: its node tree and its bound elements in binding order. The tool writes
assets/GameRes/Prefabs/<folder>/<View>.json and tools/views/tables/meta/<folder>.tsv from it, so
the table rows and the asset's element list cannot drift apart. Rerun by hand after a change:

    /usr/bin/python3 tools/views/meta_views.py
"""

import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import meta_view_defs  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PREFABS = os.path.join(ROOT, "assets", "GameRes", "Prefabs")
TABLES = os.path.join(ROOT, "tools", "views", "tables", "meta")


def load_kinds():
    kinds = {}
    with open(os.path.join(ROOT, "tools", "views", "kinds.tsv"), encoding="utf-8") as file:
        for line in file:
            if line.startswith("#") or not line.strip():
                continue
            parts = line.rstrip("\n").split("\t")
            kinds[parts[0]] = parts[3]
    return kinds


def strip_private(node):
    for component in node.get("components", []):
        component.pop("_self", None)
    for child in node.get("children", []):
        strip_private(child)


def check_sprites(node):
    for component in node.get("components", []):
        sprite = component.get("sprite")
        if sprite:
            path = os.path.join(ROOT, "assets", sprite[len("Assets/"):])
            if not os.path.exists(path):
                raise SystemExit(f"{node['name']}: missing sprite {sprite}")
    for child in node.get("children", []):
        check_sprites(child)


def write_view(view, kinds):
    """The asset's JSON with its element list; the table lines of the view."""
    lines = [f"view\t{view.cls}Base\t{view.kind}\t{view.folder}"]
    for index, element in enumerate(view.elements):
        for component, (field, kind) in enumerate(element.fields):
            assert kind in kinds, kind
            lines.append(f"field\t{field}\t{kind}\t{index}\t{component}")
    root = view.root
    root["components"].append(meta_view_defs.behaviour_of(view))
    strip_private(root)
    check_sprites(root)
    return root, lines


def write_views(views, tables_dir, what, script, defs):
    """Writes each view's asset under Prefabs/ and one binding table per folder into tables_dir; what names the
    views in the tables' first line, script and defs the tool and the description that wrote them."""
    kinds = load_kinds()
    tables = {}
    for view in views:
        root, lines = write_view(view, kinds)
        folder = os.path.join(PREFABS, view.folder)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, view.cls + ".json"), "w", encoding="utf-8", newline="\n") as file:
            json.dump(root, file, ensure_ascii=False, indent=1)
            file.write("\n")
        tables.setdefault(view.folder.replace("/", "_"), []).append(lines)
    os.makedirs(tables_dir, exist_ok=True)
    for name, views_lines in tables.items():
        with open(os.path.join(tables_dir, name + ".tsv"), "w", encoding="utf-8", newline="\n") as file:
            file.write(f"# View bindings of {what}, folder {name}.\n")
            file.write(f"# Written by tools/views/{script} from {defs}; edit those, not this.\n")
            for lines in views_lines:
                file.write("\n" + "\n".join(lines) + "\n")
    print(f"{sum(len(v) for v in tables.values())} views")


def main():
    write_views(meta_view_defs.views(), TABLES, "the dialogs and meta features", "meta_views.py", "meta_view_defs.py")


if __name__ == "__main__":
    main()
