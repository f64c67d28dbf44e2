#!/usr/bin/python3
"""Writes the view assets of the settings page, the debug tools and the account picker, and their binding
tables, from settings_view_defs.py (as meta_views.py does for the dialogs). Rerun by hand after a change
(the art of tools/art/settings.py must exist first):

    /usr/bin/python3 tools/views/settings_views.py
"""

import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import meta_views  # noqa: E402
import settings_view_defs  # noqa: E402

TABLES = os.path.join(meta_views.ROOT, "tools", "views", "tables", "settings")


def main():
    kinds = meta_views.load_kinds()
    tables = {}
    for view in settings_view_defs.views():
        root, lines = meta_views.write_view(view, kinds)
        folder = os.path.join(meta_views.PREFABS, view.folder)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, view.cls + ".json"), "w", encoding="utf-8", newline="\n") as file:
            json.dump(root, file, ensure_ascii=False, indent=1)
            file.write("\n")
        tables.setdefault(view.folder.replace("/", "_"), []).append(lines)
    os.makedirs(TABLES, exist_ok=True)
    for name, views in tables.items():
        with open(os.path.join(TABLES, name + ".tsv"), "w", encoding="utf-8", newline="\n") as file:
            file.write(f"# View bindings of the settings page, the debug tools and the account picker, folder {name}.\n")
            file.write("# Written by tools/views/settings_views.py from settings_view_defs.py; edit those, not this.\n")
            for lines in views:
                file.write("\n" + "\n".join(lines) + "\n")
    print(f"{sum(len(v) for v in tables.values())} views")


if __name__ == "__main__":
    main()
