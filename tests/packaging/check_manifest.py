#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026-2027 The netcost developers
#
# SPDX-License-Identifier: MIT

"""Reads the application manifest back out of a Windows program's resources
(RT_MANIFEST, id 1) and checks what it declares.

    check_manifest.py PROGRAM.exe
"""
import struct
import sys
import xml.etree.ElementTree as ET

RT_MANIFEST = 24
WINDOWS_10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"


def fail(message):
    sys.exit(f"check_manifest: {message}")


def resource_manifest(data):
    if data[:2] != b"MZ":
        fail("not a Windows program")
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        fail("no PE header")
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    if struct.unpack_from("<H", data, optional)[0] != 0x20B:
        fail("not a 64-bit program")
    resource_rva, _ = struct.unpack_from("<II", data, optional + 112 + 2 * 8)
    if resource_rva == 0:
        fail("the program has no resources")
    table = optional + optional_size
    spans = [struct.unpack_from("<8xIIII", data, table + 40 * i) for i in range(sections)]

    def offset(rva):
        for size, address, raw_size, raw in spans:
            if address <= rva < address + max(size, raw_size):
                return rva - address + raw
        fail(f"address {rva:#x} is in no section")

    base = offset(resource_rva)

    def entries(directory):
        named, numbered = struct.unpack_from("<12xHH", data, base + directory)
        for i in range(named + numbered):
            ident, target = struct.unpack_from("<II", data, base + directory + 16 + 8 * i)
            yield ident, target

    def child(directory, wanted):
        for ident, target in entries(directory):
            if ident == wanted and target & 0x80000000:
                return target & 0x7FFFFFFF
        return None

    types = child(0, RT_MANIFEST)
    if types is None:
        fail("no manifest resource")
    names = child(types, 1)
    if names is None:
        fail("no manifest resource with id 1 (the one Windows reads when the program starts)")
    languages = list(entries(names))
    if len(languages) != 1:
        fail(f"{len(languages)} languages of the manifest, one expected")
    rva, size = struct.unpack_from("<II", data, base + languages[0][1])
    start = offset(rva)
    return data[start:start + size]


def main():
    if len(sys.argv) != 2:
        fail("usage: check_manifest.py PROGRAM.exe")
    with open(sys.argv[1], "rb") as program:
        manifest = resource_manifest(program.read())
    root = ET.fromstring(manifest)

    def values(tag):
        return [e.text.strip() if e.text else "" for e in root.iter() if e.tag.rsplit("}", 1)[-1] == tag]

    def attributes(tag, name):
        return [e.get(name) for e in root.iter() if e.tag.rsplit("}", 1)[-1] == tag]

    expected = [
        ("dpiAwareness", values("dpiAwareness"), ["PerMonitorV2"]),
        ("dpiAware", values("dpiAware"), ["true/pm"]),
        ("longPathAware", values("longPathAware"), ["true"]),
        ("activeCodePage", values("activeCodePage"), ["UTF-8"]),
        ("requestedExecutionLevel", attributes("requestedExecutionLevel", "level"), ["asInvoker"]),
    ]
    wrong = [f"{tag}: {found}, expected {want}" for tag, found, want in expected if found != want]
    # Qt 6 runs on Windows 10 and later only: no older Windows is claimed.
    if attributes("supportedOS", "Id") != [WINDOWS_10]:
        wrong.append(f"supportedOS: {attributes('supportedOS', 'Id')}, expected Windows 10 and 11 alone")
    if wrong:
        fail("the manifest declares\n  " + "\n  ".join(wrong))
    print(f"manifest ok: {len(manifest)} bytes, {', '.join(t for t, _, _ in expected)}, supportedOS")


if __name__ == "__main__":
    main()
