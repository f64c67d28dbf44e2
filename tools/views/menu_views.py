#!/usr/bin/python3
"""Writes the main menu's view asset and its binding table from menu_view_defs.py, as meta_views.py
does for the dialogs. Rerun by hand after a change (the art of tools/art/menu.py must exist first):

    /usr/bin/python3 tools/views/menu_views.py
"""

import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import menu_view_defs  # noqa: E402
from meta_views import PREFABS, ROOT, load_kinds, write_view  # noqa: E402

TABLES = os.path.join(ROOT, "tools", "views", "tables", "menu")


def main():
    kinds = load_kinds()
    os.makedirs(TABLES, exist_ok=True)
    for view in menu_view_defs.views():
        tree, lines = write_view(view, kinds)
        folder = os.path.join(PREFABS, view.folder)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, view.cls + ".json"), "w", encoding="utf-8", newline="\n") as file:
            json.dump(tree, file, ensure_ascii=False, indent=1)
            file.write("\n")
        with open(os.path.join(TABLES, view.folder + ".tsv"), "w", encoding="utf-8", newline="\n") as file:
            file.write(f"# View bindings of the main menu, folder {view.folder}.\n")
            file.write("# Written by tools/views/menu_views.py from menu_view_defs.py; edit those, not this.\n")
            file.write("\n" + "\n".join(lines) + "\n")
    print("menu views written")


if __name__ == "__main__":
    main()
