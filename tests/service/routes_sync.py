"""The count, list and master scripts and the thumbnails, over a generated catalogue.

Part number N has the cloud id P00000N and the file chairN.v3d, material N has T00000N and woodN.vtb.
Five contents in a row share a level-3 folder, and ten a level-2 folder. Every twentieth part also
lies in a level-4 folder. Every second content belongs to the product. Dates in requests are ignored.
"""

import functools
import random
import struct
import zlib
from dataclasses import dataclass

from service import Reply, Request

PAGE_SIZE = 1000
FOLDERS_PER_KIND = 200


@dataclass(frozen=True)
class Kind:
    letter: str
    flag: str
    stem: str
    jp: str
    folder1: int
    first_folder2: int

    def chain(self, number: int) -> tuple[int, int, int, int]:
        folder = number // 5 % FOLDERS_PER_KIND
        folder2 = self.first_folder2 + folder // 2
        folder3 = folder2 * 1000 + folder % 2
        deep = self.letter == "P" and number % 20 == 0
        return self.folder1, folder2, folder3, folder3 * 100 + 1 if deep else 0

    def cloud_id(self, number: int) -> str:
        return f"{self.letter}{number:06}"


KINDS = [Kind("P", "v3d", "chair", "椅子", 1, 5000), Kind("T", "vtb", "wood", "木目", 7, 6000)]


def elements(**children) -> str:
    return "".join(f"<{name}>{value}</{name}>" for name, value in children.items())


def document(root: str, items) -> Reply:
    return Reply(f'<?xml version="1.0" encoding="UTF-8"?>\n<{root}>{"".join(items)}</{root}>')


@functools.cache
def thumbnail(revision: int) -> bytes:
    """A PNG of about 4 KB, one row taller with each revision."""

    def chunk(data: bytes) -> bytes:
        return struct.pack(">I", len(data) - 4) + data + struct.pack(">I", zlib.crc32(data))

    width, height, noise = 36, 36 + revision, random.Random(revision)
    rows = b"".join(b"\0" + noise.randbytes(3 * width) for _ in range(height))
    header = b"IHDR" + struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    chunks = [header, b"IDAT" + zlib.compress(rows, 0), b"IEND"]
    return b"\x89PNG\r\n\x1a\n" + b"".join(map(chunk, chunks))


class Catalog:
    def __init__(self):
        self.publish(b"0", b"0")

    def publish(self, parts, materials, revision=b"0", page_size=PAGE_SIZE):
        """A later revision changes every content's date, width and thumbnail.

        Shorter pages let a few contents fill several; the counts are then those of full pages.
        """
        self.sizes = dict(zip(KINDS, (int(parts), int(materials))))
        self.revision, self.page_size = int(revision), int(page_size)

    def count(self, request: Request) -> Reply:
        def claimed(kind: Kind) -> int:
            pages, rest = divmod(self.sizes[kind], self.page_size)
            return pages * PAGE_SIZE + rest if request.query[kind.flag] == "1" else 0

        counts = elements(**{kind.letter: claimed(kind) for kind in KINDS}, B=0)
        return document("RE_DATA", [elements(DATA_COUNT=counts)])

    def page(self, request: Request) -> Reply:
        kind = next(kind for kind in KINDS if request.query[kind.flag] == "1")
        first = int(request.query["Page"]) * self.page_size
        numbers = range(self.sizes[kind])[first : first + self.page_size]
        return document("RDA", (self._content(kind, number) for number in numbers))

    def master(self, request: Request) -> Reply:
        code, english = request.query["master"], request.query.get("language") == "001"
        if code == "PP":
            ids = (kind.cloud_id(n) for kind, size in self.sizes.items() for n in range(0, size, 2))
            return document("RDT", [elements(LST="".join(elements(I=id) for id in ids))])
        return document("RDT", (elements(I=elements(**item)) for item in self._items(code, english)))

    def _items(self, code: str, english: bool):
        firsts = {kind: range(size)[: 5 * FOLDERS_PER_KIND : 5] for kind, size in self.sizes.items()}
        chains = {(kind.letter, kind.chain(n)) for kind in KINDS for n in firsts[kind]}
        if code in ("MK", "SE"):
            word = {"MK": ("株式会社家具", "Furniture "), "SE": ("シリーズ", "Series ")}[code][english]
            for id in (1, 2, 3):
                yield dict(ID=id, NAME=f"{word}{id}", URL=f"https://example.com/{english:d}/{id}")
        elif code == "PM":
            yield dict(L="S", S=9000, ID=0)
            yield dict(L="T", M=7, S=9001, B=9001000, ID=2)
        elif code == "CP":
            for m, s, b in sorted({chain[:3] for _, chain in chains}):
                yield dict(M=m, S=s, B=b)
        else:
            level = ["SC", "BC", "BS"].index(code) + 1
            for letter, id in sorted({(letter, c[level]) for letter, c in chains if c[level]}):
                name = f"Folder {id}" if english else f"フォルダ{id}"
                yield dict(ID=id, NAME=name, LID=letter, FOLDER=f"{id % 100:02}F{id}")

    def _content(self, kind: Kind, number: int) -> str:
        m, s, b, b2 = kind.chain(number)
        model = f"AX-{number:05}"
        item = elements(
            PID=kind.cloud_id(number),
            PNM=f"{kind.stem}{number}",
            EXT=kind.flag,
            PVF=1,
            INV=0,
            PAD=elements(MAK=1 + number % 3, SER=1, STY=2, COL=3, S_W=450 + self.revision)
            + elements(S_D=520.5, S_H=780, FTR=0),
            MDT=elements(PRN=f"{kind.jp}{number}", PRC=model, CLN="白", MAT="オーク材", PRI=19800),
            LDT=elements(PRN=f"Fine {kind.stem} {number}", PRC=model, CLN="White", MAT="Oak")
            + elements(PRI=19800, PNM=f"{kind.stem.title()} {number}"),
            PRD=elements(PAT=elements(LID=kind.letter, MID=m, SID=s, BID=b, B2ID=b2), PRY=1),
            CTM="2023-01-18 12:00:00",
            UTM=f"2024-03-{1 + self.revision:02} 06:00:00",
        )
        return elements(ADD=item)


def install(service):
    catalog = Catalog()
    service.routes["/cgi-bin/dvpv_count.pl"] = catalog.count
    service.routes["/cgi-bin/dvpv_list.pl"] = catalog.page
    service.routes["/cgi-bin/dvpv_master.pl"] = catalog.master
    service.routes["/content/img/"] = lambda _: Reply(thumbnail(catalog.revision))
    service.commands["publish"] = catalog.publish
