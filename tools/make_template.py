#!/usr/bin/env python3
"""Builds the catalogue template from its SQL file: make_template.py TEMPLATE.sql OUTPUT.mdb"""

import sqlite3
import sys
from pathlib import Path


def main(source: Path, output: Path) -> None:
    output.parent.mkdir(parents=True, exist_ok=True)
    draft = output.with_suffix(".draft")
    draft.unlink(missing_ok=True)

    # FOLD exists once, in the library. The schema may name it, but no row of the template may
    # need it to find its place in an index.
    comparisons = []
    connection = sqlite3.connect(draft, isolation_level=None)
    connection.create_collation("FOLD", lambda a, b: comparisons.append((a, b)) or 0)
    connection.executescript(source.read_text(encoding="utf-8"))
    connection.close()
    if comparisons:
        sys.exit(f"{source}: rows of the template must not be indexed by text: {comparisons[0]}")
    draft.replace(output)


if __name__ == "__main__":
    main(Path(sys.argv[1]), Path(sys.argv[2]))
