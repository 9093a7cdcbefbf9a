#!/usr/bin/env python3
"""Writes a brotli and a gzip copy beside every file of the built page (NAME.br, NAME.gz),
for a static host (or serve.py) to send by the browser's Accept-Encoding: compressed once at
build time, at the strongest settings, instead of by the host at each request.

usage: compress.py PAGE_FOLDER

A copy is checked against its file before it is put in place, and kept only where it is
smaller (an icon already compressed has none). Each copy takes its file's modification time,
so a copy that is up to date is not written again and one left from an older file shows; copies
whose file is gone are removed. Prints each file's bytes: raw, gzip, brotli.
Names ending in .br or .gz are the copies' own: no file of the page may have one (nor does the
offline worker keep one).
"""
import concurrent.futures
import gzip
import os
import sys
from pathlib import Path

import brotli  # Debian's python3-brotli

COPIES = (".br", ".gz")


def brotli_copy(data):
    return brotli.compress(data, quality=11, lgwin=24), brotli.decompress


def gzip_copy(data):
    return gzip.compress(data, compresslevel=9, mtime=0), gzip.decompress


def refresh(path, suffix, make):
    """Brings path's copy up to date; returns its size (the file's own where none is kept)."""
    copy = path.with_name(path.name + suffix)
    source = path.stat()
    if copy.is_file() and copy.stat().st_mtime_ns == source.st_mtime_ns:
        return copy.stat().st_size
    data = path.read_bytes()
    packed, unpack = make(data)
    if unpack(packed) != data:
        sys.exit(f"compress.py: the {suffix} copy of {path} does not unpack to the file")
    if len(packed) >= len(data):
        copy.unlink(missing_ok=True)
        return len(data)
    partial = copy.with_name(copy.name + ".partial")
    partial.write_bytes(packed)
    os.utime(partial, ns=(source.st_atime_ns, source.st_mtime_ns))
    partial.replace(copy)
    return len(packed)


def main(argv):
    if len(argv) != 2 or not Path(argv[1]).is_dir():
        sys.exit(__doc__)
    page = Path(argv[1])
    files, copies = [], []
    for path in sorted(page.rglob("*")):
        if path.is_symlink() or not path.is_file():
            continue
        (copies if path.suffix in COPIES or path.name.endswith(".partial") else files).append(path)
    for copy in copies:  # left by a build that stopped, or from a file since renamed or removed
        if copy.suffix == ".partial" or not copy.with_name(copy.stem).is_file():
            copy.unlink()
    # brotli and zlib let go of Python's lock while they work: the copies are made side by side.
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
        sizes = [(path, path.stat().st_size, pool.submit(refresh, path, ".gz", gzip_copy),
                  pool.submit(refresh, path, ".br", brotli_copy)) for path in files]
        rows = [(path, raw, gz.result(), br.result()) for path, raw, gz, br in sizes]
    width = max(len(str(path.relative_to(page))) for path, *_ in rows)
    print(f"web: {'the page, compressed':{width}}  {'raw':>10} {'gzip':>10} {'brotli':>10}")
    for path, raw, gz, br in rows:
        print(f"web: {str(path.relative_to(page)):{width}}  {raw:10,} {gz:10,} {br:10,}")
    totals = [sum(row[i] for row in rows) for i in (1, 2, 3)]
    print(f"web: {'all':{width}}  {totals[0]:10,} {totals[1]:10,} {totals[2]:10,}")


if __name__ == "__main__":
    main(sys.argv)
