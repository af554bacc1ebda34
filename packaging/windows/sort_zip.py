#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026-2027 The netcost developers
#
# SPDX-License-Identifier: MIT

"""Rewrites a zip archive with its entries in the order of their names, so
that the archive does not depend on the order in which a folder lists its
files. Each entry keeps its attributes and contents; its time is
SOURCE_DATE_EPOCH when that is set (the files' own times are those of the
day the Windows libraries or the program were built), else its own.

    sort_zip.py ARCHIVE.zip
"""
import os
import sys
import time
import zipfile


def main():
    path = sys.argv[1]
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    # A zip's times start in 1980.
    date_time = time.gmtime(max(int(epoch), 315532800))[:6] if epoch else None
    with zipfile.ZipFile(path) as source:
        entries = sorted(source.infolist(), key=lambda info: info.filename)
        contents = [(info, source.read(info)) for info in entries]
    sorted_path = path + ".sorted"
    with zipfile.ZipFile(sorted_path, "w") as target:
        for info, data in contents:
            copy = zipfile.ZipInfo(info.filename, date_time or info.date_time)
            copy.external_attr = info.external_attr
            copy.create_system = info.create_system
            copy.compress_type = zipfile.ZIP_STORED if info.is_dir() else zipfile.ZIP_DEFLATED
            target.writestr(copy, data, compresslevel=9)
    os.replace(sorted_path, path)


if __name__ == "__main__":
    main()
