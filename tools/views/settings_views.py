#!/usr/bin/python3
"""Writes the view assets of the settings page, the debug tools and the account picker, and their binding
tables, from settings_view_defs.py (as meta_views.py does for the dialogs). Rerun by hand after a change
(the art of tools/art/settings.py must exist first):

    /usr/bin/python3 tools/views/settings_views.py
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import settings_view_defs  # noqa: E402
import meta_views  # noqa: E402

TABLES = os.path.join(meta_views.ROOT, "tools", "views", "tables", "settings")


def main():
    meta_views.write_views(settings_view_defs.views(), TABLES, "the settings page, the debug tools and the account picker", "settings_views.py", "settings_view_defs.py")


if __name__ == "__main__":
    main()
