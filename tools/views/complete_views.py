#!/usr/bin/python3
"""Writes the level-complete page's view assets and their binding table from complete_view_defs.py.

    /usr/bin/python3 tools/views/complete_views.py
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import complete_view_defs  # noqa: E402
import meta_views  # noqa: E402

TABLES = os.path.join(meta_views.ROOT, "tools", "views", "tables", "complete")


def main():
    meta_views.write_views(complete_view_defs.views(), TABLES, "the level-complete page", "complete_views.py", "complete_view_defs.py")


if __name__ == "__main__":
    main()
