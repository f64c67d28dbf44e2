#!/usr/bin/python3
"""Writes the level-end view assets and their binding tables from levelend_view_defs.py.

Each view is described once; the tool writes assets/GameRes/Prefabs/<folder>/<View>.json and
tools/views/tables/levelend/<folder>.tsv from it. Rerun by hand after a change (the art of
tools/art/levelend.py must exist first):

    /usr/bin/python3 tools/views/levelend_views.py
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import levelend_view_defs  # noqa: E402
import meta_views  # noqa: E402

TABLES = os.path.join(meta_views.ROOT, "tools", "views", "tables", "levelend")


def main():
    meta_views.write_views(levelend_view_defs.views(), TABLES, "the level-end views", "levelend_views.py", "levelend_view_defs.py")


if __name__ == "__main__":
    main()
