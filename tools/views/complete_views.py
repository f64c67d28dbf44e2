#!/usr/bin/python3
"""Writes the level-complete page's view assets and their binding table from complete_view_defs.py.

    /usr/bin/python3 tools/views/complete_views.py
"""

import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import complete_view_defs  # noqa: E402
import meta_views  # noqa: E402

TABLE = os.path.join(meta_views.ROOT, "tools", "views", "tables", "complete", "Complete.tsv")


def main():
    kinds = meta_views.load_kinds()
    tables = []
    for view in complete_view_defs.views():
        root, lines = meta_views.write_view(view, kinds)
        folder = os.path.join(meta_views.PREFABS, view.folder)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, view.cls + ".json"), "w", encoding="utf-8", newline="\n") as file:
            json.dump(root, file, ensure_ascii=False, indent=1)
            file.write("\n")
        tables.append(lines)
    os.makedirs(os.path.dirname(TABLE), exist_ok=True)
    with open(TABLE, "w", encoding="utf-8", newline="\n") as file:
        file.write("# View bindings of the level-complete page, folder Complete.\n")
        file.write("# Written by tools/views/complete_views.py from complete_view_defs.py; edit those, not this.\n")
        for lines in tables:
            file.write("\n" + "\n".join(lines) + "\n")
    print(f"{len(tables)} views")


if __name__ == "__main__":
    main()
