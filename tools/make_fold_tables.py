#!/usr/bin/env python3
"""Writes the tables of the catalogue's fold: make_fold_tables.py OUTPUT.inc

The output is checked in and the build reads only that, because the fold orders indexes on disk: it
must not change with the Unicode version of whoever builds. Run this only together with a new fold
version (kFoldVersion in fold.h), and check that the result differs only where it should.

Three mappings of one code point to one code point, and what the last fold did otherwise, each as
runs of (first, last, step, offset):
- the search form: simple upper case, then hiragana to katakana;
- the full-width form: each character with a <narrow> decomposition to its target, and each target of
  a <wide> decomposition from its source (the voicing marks after half-width kana join in code);
- the fold: one code point for each class of characters that these two mappings, the system's word
  mapping, the catalogue's first fold, the simple case folding and the canonical decompositions to one
  character make equal;
- where the fold of version 2 differed from it, which a read-only catalogue of that version still
  compares by: those code points with their fold of version 2, also where that was themselves.
"""

import sys
import unicodedata
from pathlib import Path

UNICODE_VERSION = "14.0.0"
LAST_CODE_POINT = 0x10FFFF
SURROGATES = range(0xD800, 0xE000)

HIRAGANA = range(0x3041, 0x3097)
ITERATION_MARKS = (0x309D, 0x309E)  # ゝゞ, which become ヽヾ
KANA_OFFSET = 0x60

HALF_WIDTH_KANA = range(0xFF61, 0xFFA0)
FULL_WIDTH_ASCII = range(0xFF01, 0xFF5F)
IDEOGRAPHIC_BLANK = 0x3000

# What the word split treats as a blank (a tab, and what it trims) must also be one in a stored text,
# or an English whole word next to it would not be found.
BLANKS = (0x09, 0x0A, 0x0B, 0x0C, 0x0D)

# The system's full-width mapping turns the spacing voicing marks into the combining ones.
SYSTEM_MARKS = ((0x309B, 0x3099), (0x309C, 0x309A))


def upper(code):
    text = chr(code)
    for mapped in (text.upper(), text.title()):  # the title form is single where upper() is not
        if len(mapped) == 1:
            return ord(mapped)
    return code


def search_form(code):
    mapped = upper(code)
    if mapped in HIRAGANA or mapped in ITERATION_MARKS:
        mapped += KANA_OFFSET
    return mapped


def full_width_forms():
    forms = {}
    for code in range(LAST_CODE_POINT + 1):
        tag, _, target = unicodedata.decomposition(chr(code)).partition(" ")
        if tag == "<wide>" and " " not in target:
            forms[int(target, 16)] = code
        elif tag == "<narrow>" and " " not in target:
            forms[code] = int(target, 16)
    return forms


# The first fold took the half-width voicing marks for the spacing ones.
FIRST_HALF_WIDTH_MARKS = {0xFF9E: 0x309B, 0xFF9F: 0x309C}


def first_fold(code, wide):
    """The catalogue's fold before version 2, for one character alone."""
    if code in HALF_WIDTH_KANA:
        return FIRST_HALF_WIDTH_MARKS.get(code, wide[code])
    if code == IDEOGRAPHIC_BLANK:
        return 0x20
    if code in HIRAGANA:
        return code + KANA_OFFSET
    if code in FULL_WIDTH_ASCII:
        code -= 0xFF01 - 0x21
    if ord("a") <= code <= ord("z"):
        return code - 0x20
    return code


def single_decomposition(code):
    """Outside the BMP, the system's full-width mapping takes a one-character decomposition."""
    if code < 0x10000:
        return None
    parts = unicodedata.decomposition(chr(code)).split()
    parts = [part for part in parts if not part.startswith("<")]
    return int(parts[0], 16) if len(parts) == 1 else None


def canonical_singleton(code):
    """The one character that a character is canonically equivalent to, as the Kelvin sign is K."""
    parts = unicodedata.decomposition(chr(code)).split()
    return int(parts[0], 16) if len(parts) == 1 and not parts[0].startswith("<") else None


def simple_case_folding(code):
    """The mapping of CaseFolding.txt with the status C or S.

    Python folds fully. Where that gives one character, it is the mapping of status C; where it
    gives more (status F), the mapping of status S, where the file has one, is the simple lower case:
    U+1E9E to U+00DF, say. A character with neither keeps itself.
    """
    text = chr(code)
    for mapped in (text.casefold(), text.lower()):
        if len(mapped) == 1:
            return ord(mapped)
    return code


class Classes:
    def __init__(self):
        self.parent = {}

    def find(self, code):
        root = code
        while self.parent.get(root, root) != root:
            root = self.parent[root]
        self.parent[code] = root
        return root

    def join(self, a, b):
        a, b = self.find(a), self.find(b)
        if a != b:
            self.parent[max(a, b)] = min(a, b)


# Version 3 joined a letter with its case folding where its case mapping goes one way only (ẞ,
# the Kelvin, Ohm and Angstrom signs, ϴ), and a character of the BMP with the one character that it
# canonically decomposes to (the compatibility ideographs that code page 932 has, say).
FOLD_VERSION = 3


def fold_table(search, wide, version=FOLD_VERSION):
    codes = [code for code in range(LAST_CODE_POINT + 1) if code not in SURROGATES]
    classes = Classes()
    for code in codes:
        others = [search(code), wide.get(code, code), first_fold(code, wide),
                  single_decomposition(code)]
        if version >= 3:
            others += [simple_case_folding(code), canonical_singleton(code)]
        for other in others:
            if other is not None:
                classes.join(code, other)
    for code in BLANKS:
        classes.join(code, 0x20)
    for spacing, combining in SYSTEM_MARKS:
        classes.join(spacing, combining)

    members = {}
    for code in codes:
        if code in classes.parent:
            members.setdefault(classes.find(code), []).append(code)

    fold = {}
    for group in members.values():
        # Where the first fold already chose, it keeps its choice, so that what sorted apart still
        # sorts in the same order; otherwise the smallest form that the search form keeps.
        chosen = {first_fold(code, wide) for code in group if first_fold(code, wide) != code}
        if len(chosen) > 1:
            sys.exit(f"the first fold disagrees with itself in {[hex(c) for c in group]}")
        if not chosen:
            chosen = {min(code for code in group if search(code) == code)}
        for code in group:
            fold[code] = next(iter(chosen))
    return fold


def runs(mapping, kept_as_they_are=False):
    """(first, last, step, offset) for each run of code points of one step with one offset. The code
    points that map to themselves are left out, unless `kept_as_they_are`."""
    changed = sorted(code for code, target in mapping.items()
                     if kept_as_they_are or target != code)
    result = []
    index = 0
    while index < len(changed):
        first = changed[index]
        offset = mapping[first] - first
        step = 1
        if index + 1 < len(changed):
            following = changed[index + 1]
            if mapping[following] - following == offset and following - first in (1, 2):
                step = following - first
        last = first
        while (index + 1 < len(changed) and changed[index + 1] == last + step
               and mapping[changed[index + 1]] - changed[index + 1] == offset):
            index += 1
            last = changed[index]
        result.append((first, last, step, offset))
        index += 1
    return result


def check(search, wide, fold):
    def folded(code):
        return fold.get(code, code)

    for code in range(LAST_CODE_POINT + 1):
        if code in SURROGATES:
            continue
        in_search_form = search(code)
        for form in (in_search_form, wide.get(in_search_form, in_search_form)):
            if folded(form) != folded(code):
                sys.exit(f"U+{code:04X} does not find itself in its search form")
        if folded(folded(code)) != folded(code) or search(search(code)) != in_search_form:
            sys.exit(f"U+{code:04X} maps twice differently")
        if code < 0x10000 and max(folded(code), in_search_form, wide.get(code, code)) >= 0x10000:
            sys.exit(f"U+{code:04X} leaves the BMP, which the tables do not allow")


def changes_since(older, fold):
    """The code points that `older` folded otherwise, with their fold in it."""
    return {code: older.get(code, code) for code in older.keys() | fold.keys()
            if older.get(code, code) != fold.get(code, code)}


def write(path, tables):
    lines = [
        "// Written by tools/make_fold_tables.py from the Unicode Character Database "
        f"{UNICODE_VERSION}. Do not edit.",
        "// Each row: first and last code point, step, and the offset to add.",
    ]
    for name, rows in tables:
        lines.append(f"constexpr MappedRun {name}[] = {{")
        for first, last, step, offset in rows:
            lines.append(f"    {{0x{first:04X}, 0x{last:04X}, {step}, {offset}}},")
        lines.append("};")
    path.write_text("\n".join(lines) + "\n", encoding="utf-8")


def main(output):
    if unicodedata.unidata_version != UNICODE_VERSION:
        sys.exit(f"this needs Unicode {UNICODE_VERSION}, not {unicodedata.unidata_version}")
    searched = {code: search_form(code) for code in range(LAST_CODE_POINT + 1)}
    search = searched.__getitem__
    wide = full_width_forms()
    fold = fold_table(search, wide)
    version2 = fold_table(search, wide, version=2)
    for table in (fold, version2):
        check(search, wide, table)
    write(output, [("kSearchFormRuns", runs(searched)), ("kFullWidthRuns", runs(wide)),
                   ("kFoldRuns", runs(fold)),
                   ("kFoldVersion2Changes", runs(changes_since(version2, fold), True))])


if __name__ == "__main__":
    main(Path(sys.argv[1]))
