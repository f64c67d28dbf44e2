#!/usr/bin/python3
"""Writes the main menu's view asset and its binding table from menu_view_defs.py, as meta_views.py
does for the dialogs. Rerun by hand after a change (the art of tools/art/menu.py must exist first):

    /usr/bin/python3 tools/views/menu_views.py
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import menu_view_defs  # noqa: E402
import meta_views  # noqa: E402

TABLES = os.path.join(meta_views.ROOT, "tools", "views", "tables", "menu")


def main():
    meta_views.write_views(menu_view_defs.views(), TABLES, "the main menu", "menu_views.py", "menu_view_defs.py")


if __name__ == "__main__":
    main()
