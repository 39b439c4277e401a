#!/usr/bin/env python3
"""Checks formatting, the order of the layers and clang-tidy's findings.

With --format, rewrites the formatting instead. Further arguments narrow clang-tidy to the files
whose path begins with one of them.
"""

import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
FOLDERS = ["include", "src", "resources", "tests", "bench", "fuzz", "example", "samples"]
COMPILER = "i686-w64-mingw32-g++-posix"

# A folder of src/ may include from itself and from the rows before its own.
LAYERS = [
    ["platform"],
    ["product"],
    ["database"],
    ["selection"],
    ["online/account", "indexing", "export"],
    ["online/sync"],
    ["frame"],
]


def sources() -> list[Path]:
    files = (file for folder in FOLDERS for file in Path(folder).rglob("*"))
    return sorted(file for file in files if file.suffix in (".h", ".cpp"))


def check_layers(files: list[Path]) -> bool:
    rank = {folder: row for row, folders in enumerate(LAYERS) for folder in folders}
    clean = True
    for file in (file for file in files if file.parts[0] == "src"):
        own = file.parent.relative_to("src").as_posix()
        for used in re.findall(r'#include "(.+)/[^/]+"', file.read_text(encoding="utf-8")):
            if used != own and rank.get(used, -1) >= rank[own]:
                print(f"{file}: {own} must not include from {used}")
                clean = False
    return clean


def check_tidy(files: list[Path]) -> bool:
    # clang does not find the C++ headers of Debian's MinGW by itself.
    libgcc = subprocess.check_output([COMPILER, "-print-libgcc-file-name"], text=True)
    headers = Path(libgcc.strip()).parent / "include/c++"
    extra = ["--target=i686-w64-mingw32", f"-isystem{headers}", f"-isystem{headers}/i686-w64-mingw32"]
    command = ["clang-tidy", "--quiet", "-p", "build", *(f"--extra-arg={arg}" for arg in extra)]

    def check(file: Path) -> bool:
        run = subprocess.run([*command, file], capture_output=True, text=True)
        if run.returncode != 0:
            print(run.stdout or run.stderr, flush=True)
        return run.returncode == 0

    with ThreadPoolExecutor(os.cpu_count()) as pool:
        return all(list(pool.map(check, files)))


def main(arguments: list[str]) -> int:
    os.chdir(ROOT)
    files = sources()
    if arguments == ["--format"]:
        return subprocess.call(["clang-format", "-i", *files])

    prefixes = tuple(arguments or ["src/", "example/"])
    results = [
        subprocess.call(["clang-format", "--dry-run", "--Werror", *files]) == 0,
        check_layers(files),
        check_tidy([f for f in files if f.suffix == ".cpp" and str(f).startswith(prefixes)]),
    ]
    print("Lint is clean." if all(results) else "Lint failed.")
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
