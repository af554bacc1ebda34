#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026-2027 The netcost developers
#
# SPDX-License-Identifier: MIT

"""Writes the notices of every third-party part linked into the Windows
program, with their licence texts, into one text file.

    third_party_notices.py SOURCES PREFIX OUTPUT

SOURCES is the folder of unpacked Debian source packages (qt6-base-*,
qt6-imageformats-*, zlib-*, libpng1.6-*, libjpeg-turbo-*, and freetype-*,
harfbuzz-* and tiff-* when Qt links Debian's), PREFIX the folder
the Windows libraries were installed into. The texts are those the sources
ship; the MinGW-w64 runtime's come from its Debian package's copyright file.
A part that the build links but that has no text here fails the script.
"""
import json
import pathlib
import re
import subprocess
import sys

# The parts of Qt's own sources compiled into Core, Gui, Widgets,
# PrintSupport and the TIFF reader of this build, by the Id of their
# attribution (those of its util/ folder are the sources of tables that
# Qt's build compiles in: WebGradients gives QGradient's presets). Those of
# other platforms (macOS, Android, X11, WebAssembly) and of modules left out
# (network, Vulkan, Markdown) are not linked.
QT_PARTS = [
    "doubleconversion", "easing", "tinycbor", "siphash", "md4", "md5", "sha1", "sha3_endian",
    "sha3_keccak", "blake2", "rfc6234", "unicode-character-database", "unicode-cldr",
    "pcre2", "pcre2-sljit", "grayraster", "smooth-scaling-algorithm",
    "xserverhelper", "aglfn", "icc-sRGB-color-profile", "opengl-headers",
    "opengl-es2-headers", "webgradients",
]
# Parts present only when the build linked their bundled library.
BUNDLED = {"freetype": ["freetype", "freetype-zlib", "freetype-bdf", "freetype-pcf"],
           "harfbuzz": ["harfbuzz-ng"], "libtiff": ["libtiff"]}
# Libraries that Qt links from Debian's sources instead of its copies: the
# library file in the prefix, the source package and its licence files.
DEBIAN_BUILT = [
    ("FreeType", "libfreetype.a", "freetype", ["docs/FTL.TXT"]),
    ("HarfBuzz", "libharfbuzz.a", "harfbuzz", ["COPYING"]),
    ("libtiff", "libtiff.a", "tiff", ["LICENSE.md"]),
]

RULE = "=" * 60


def fail(message):
    sys.exit(f"third_party_notices: {message}")


def source(sources, package):
    found = sorted(p for p in sources.glob(package + "-*") if p.is_dir())
    if not found:
        fail(f"no source of {package} in {sources}")
    return found[-1]


def debian_version(folder):
    line = (folder / "debian" / "changelog").read_text(encoding="utf-8").splitlines()[0]
    match = re.match(r"(\S+) \(([^)]+)\)", line)
    return f"{match.group(1)} {match.group(2)}" if match else folder.name


def read(path):
    return path.read_text(encoding="utf-8", errors="replace").rstrip() + "\n"


def attributions(root):
    for path in sorted(root.rglob("qt_attribution.json")):
        if "tests" in path.relative_to(root).parts:
            continue
        data = json.loads(path.read_text(encoding="utf-8"), strict=False)
        for entry in data if isinstance(data, list) else [data]:
            yield path.parent, entry


def qt_part_section(folder, entry):
    lines = [f"{entry.get('Name', entry['Id'])} {entry.get('Version', '')}".rstrip()]
    if entry.get("QtUsage"):
        lines.append(" ".join(entry["QtUsage"].split()))
    lines.append(f"Licence: {entry.get('License', entry.get('LicenseId', 'see below'))}")
    copyright = entry.get("Copyright")
    if isinstance(copyright, list):
        copyright = "\n".join(copyright)
    if copyright:
        lines.append(copyright.strip())
    text = "\n".join(lines) + "\n"
    if entry.get("LicenseFile"):
        text += "\n" + read(folder / entry["LicenseFile"])
    return text


def section(title, body):
    return f"{RULE}\n{title}\n{RULE}\n\n{body.rstrip()}\n\n"


def main():
    if len(sys.argv) != 4:
        fail("usage: third_party_notices.py SOURCES PREFIX OUTPUT")
    sources, prefix, output = (pathlib.Path(a) for a in sys.argv[1:])
    qtbase = source(sources, "qt6-base")
    imageformats = source(sources, "qt6-imageformats")
    bundled = {p.stem[len("libQt6Bundled"):].lower() for p in (prefix / "lib").glob("libQt6Bundled*.a")}
    wanted = list(QT_PARTS)
    for library, ids in BUNDLED.items():
        if library in bundled:
            wanted += ids
    unexplained = bundled - {"pcre2"} - set(BUNDLED)
    if unexplained:
        fail(f"bundled libraries without a notice: {', '.join(sorted(unexplained))}")

    entries = {}
    for root in (qtbase / "src", qtbase / "util", imageformats / "src"):
        for folder, entry in attributions(root):
            entries.setdefault(entry["Id"], (folder, entry))
    missing = [i for i in wanted if i not in entries]
    if missing:
        fail(f"no attribution for {', '.join(missing)}")

    licences = qtbase / "LICENSES"
    text = (
        "Third-party software in netcost for Windows\n\n"
        "netcost.exe is linked statically with the libraries below. Each is named\n"
        "with its licence and copyright, followed by the licence text that its\n"
        "source ships.\n\n"
    )
    text += section(
        f"Qt ({debian_version(qtbase)}, {debian_version(imageformats)})",
        "The Qt Toolkit: Qt Core, Qt GUI, Qt Widgets, Qt Print Support, the Windows\n"
        "platform plugin and the TIFF and ICNS image readers.\n"
        "Copyright (C) The Qt Company Ltd. and other contributors.\n"
        "Licence: LGPL-3.0-only, or GPL-2.0-only, or GPL-3.0-only.\n"
        "Where its source is, and how it was configured and edited: relink/SOURCES.txt\n"
        "and relink/build/ beside this file. relink/ also holds what a relinking\n"
        "with another Qt needs (relink/README.txt).\n\n"
        + read(licences / "LGPL-3.0-only.txt") + "\n"
        + read(licences / "GPL-3.0-only.txt") + "\n"
        + read(licences / "GPL-2.0-only.txt"))
    for part in wanted:
        folder, entry = entries[part]
        text += section(f"In Qt: {entry.get('Name', part)}", qt_part_section(folder, entry))

    text += section(
        "In Qt: the shared-mime-info database",
        "The MIME type database of freedesktop.org's shared-mime-info\n"
        "(src/corelib/mimetypes/mime/packages/freedesktop.org.xml in Qt's source),\n"
        "compiled into Qt Core as data, by which Qt names the types of files.\n"
        "Copyright (C) the shared-mime-info authors.\n"
        "Licence: GPL-2.0-or-later (the GPL-2.0 text is above, with Qt's).")
    linked = 1
    for name, library, package, licence_files in DEBIAN_BUILT:
        if not (prefix / "lib" / library).exists():
            continue
        folder = source(sources, package)
        text += section(f"{name} ({debian_version(folder)})",
                        "\n".join(read(folder / f) for f in licence_files))
        linked += 1

    zlib = source(sources, "zlib")
    text += section(f"zlib ({debian_version(zlib)})", read(zlib / "LICENSE"))
    png = source(sources, "libpng1.6")
    text += section(f"libpng ({debian_version(png)})", read(png / "LICENSE"))
    jpeg = source(sources, "libjpeg-turbo")
    text += section(f"libjpeg-turbo ({debian_version(jpeg)})",
                    read(jpeg / "LICENSE.md") + "\n" + read(jpeg / "README.ijg"))

    runtime = pathlib.Path("/usr/share/doc/mingw-w64-x86-64-dev/copyright")
    version = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "mingw-w64-x86-64-dev"],
                             capture_output=True, text=True).stdout.strip()
    text += section(f"MinGW-w64 runtime and winpthreads (mingw-w64 {version})", read(runtime))
    text += section(
        "GCC runtime libraries (libgcc, libstdc++)",
        "Linked under the GCC Runtime Library Exception, version 3.1, which\n"
        "places no condition on the program that they are linked into.")

    output.parent.mkdir(parents=True, exist_ok=True)
    output.write_text(text.replace("\r\n", "\n"), encoding="utf-8-sig", newline="\r\n")
    print(f"third_party_notices: {len(wanted) + 6 + linked} parts in {output}", file=sys.stderr, flush=True)


if __name__ == "__main__":
    main()
