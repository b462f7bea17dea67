#!/usr/bin/env python3
"""Checks of the release files in dist/ and of the icon they carry.

  release_files.py zip  SOURCE_DIR DIST VERSION   the Windows zip and its two programs
  release_files.py deb  SOURCE_DIR DIST VERSION   the Debian package's files and control
  release_files.py icon SOURCE_DIR                the 256-pixel PNG image of MAINICON.ico

The programs' resources are read back with pefile, the PNG with zlib: other
code than the one that wrote them.
"""
import io
import os
import re
import struct
import subprocess
import sys
import tarfile
import tempfile
import zipfile
import zlib

import pefile

ICON_SIZES = [256, 64, 48, 40, 32, 24, 20, 16]
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
RT_STRING, RT_BITMAP, RT_ICON, RT_GROUP_ICON = 6, 2, 3, 14

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def resource(pe, type_id, name):
    """The bytes of the first language of resource name (text or number) of type type_id."""
    for t in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if t.id != type_id:
            continue
        for entry in t.directory.entries:
            entry_name = str(entry.name) if entry.name is not None else entry.id
            if entry_name == name:
                data = entry.directory.entries[0].data.struct
                return pe.get_data(data.OffsetToData, data.Size)
    return None


def string_resource(pe, number):
    block = resource(pe, RT_STRING, number // 16 + 1)
    if block is None:
        return None
    at = 0
    for index in range(16):
        (length,) = struct.unpack_from("<H", block, at)
        at += 2
        if index == number % 16:
            return block[at:at + 2 * length].decode("utf-16-le")
        at += 2 * length
    return None


def version_strings(pe):
    values = {}
    for info in getattr(pe, "FileInfo", []):
        for entry in info:
            for table in getattr(entry, "StringTable", []):
                values.update({k.decode(): v.decode() for k, v in table.entries.items()})
    return values


def section_names(pe, data):
    """Section names; a name of more than 8 characters is stored as /N, an
    offset into the string table after the symbol table."""
    strings = pe.FILE_HEADER.PointerToSymbolTable + 18 * pe.FILE_HEADER.NumberOfSymbols
    names = []
    for section in pe.sections:
        name = section.Name.rstrip(b"\0").decode(errors="replace")
        if name.startswith("/") and name[1:].isdigit() and pe.FILE_HEADER.PointerToSymbolTable:
            start = strings + int(name[1:])
            name = data[start:data.index(b"\0", start)].decode(errors="replace")
        names.append(name)
    return names


def check_program(name, data, machine, source_dir, version):
    pe = pefile.PE(data=data)
    check(pe.FILE_HEADER.Machine == machine, f"{name}: machine {pe.FILE_HEADER.Machine:#x}, want {machine:#x}")
    debug = [s for s in section_names(pe, data) if s.startswith(".debug")]
    check(not debug, f"{name}: not stripped, debug sections {debug}")
    check(pe.FILE_HEADER.NumberOfSymbols == 0, f"{name}: not stripped, it has a symbol table")

    with open(os.path.join(source_dir, "resources", "MINIBMP.dib"), "rb") as f:
        check(resource(pe, RT_BITMAP, "MINIBMP") == f.read(), f"{name}: MINIBMP missing or not byte for byte")

    group = resource(pe, RT_GROUP_ICON, "MAINICON")
    check(group is not None, f"{name}: no icon group MAINICON")
    if group is not None:
        _, kind, count = struct.unpack_from("<HHH", group, 0)
        check(kind == 1 and count == len(ICON_SIZES), f"{name}: icon group holds {count} images")
        sizes = []
        for k in range(count):
            w, h, _, _, planes, bits, size, icon_id = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * k)
            sizes.append(w or 256)
            image = resource(pe, RT_ICON, icon_id)
            check(image is not None and len(image) == size, f"{name}: icon image {icon_id} missing or cut")
            check(bits == 32, f"{name}: icon image {w or 256} has {bits} bits per pixel")
            if image is not None and (w or 256) == 256:
                check(image.startswith(PNG_SIGNATURE), f"{name}: the 256-pixel icon image is not a PNG")
        check(sizes == ICON_SIZES, f"{name}: icon sizes {sizes}, want {ICON_SIZES}")

    check(string_resource(pe, 1) == "Veltrane", f"{name}: string resource 1 is {string_resource(pe, 1)!r}")

    values = version_strings(pe)
    want = {"ProductName": "Veltrane", "FileDescription": "Veltrane screen saver",
            "CompanyName": "Veltrane developers", "FileVersion": version, "ProductVersion": version}
    for key, text in want.items():
        check(values.get(key) == text, f"{name}: version field {key} is {values.get(key)!r}, want {text!r}")
    check(values.get("LegalCopyright", "").startswith("Copyright (c) "),
          f"{name}: LegalCopyright is {values.get('LegalCopyright')!r}")


def check_zip(source_dir, dist, version):
    path = os.path.join(dist, f"Veltrane-{version}-windows.zip")
    with zipfile.ZipFile(path) as z:
        names = sorted(i.filename for i in z.infolist() if not i.is_dir())
        check(names == sorted(["x64/Veltrane.scr", "x86/Veltrane.scr", "README.txt", "LICENSE.txt"]),
              f"zip holds {names}")
        if failures:
            return
        check_program("x64/Veltrane.scr", z.read("x64/Veltrane.scr"), 0x8664, source_dir, version)
        check_program("x86/Veltrane.scr", z.read("x86/Veltrane.scr"), 0x14C, source_dir, version)
        readme = z.read("README.txt").decode("ascii")
        check(readme.count("\r\n") == readme.count("\n") and "@VERSION@" not in readme and "@HOMEPAGE@" not in readme,
              "README.txt: Windows line ends and every placeholder filled")
        check(f"Veltrane-{version}-x64.msi" in readme and "Install" in readme, "README.txt: names the installer")
        licence = z.read("LICENSE.txt").decode("ascii")
        check(licence.startswith("MIT License\r\n"), "LICENSE.txt: the MIT licence")
        check("LZ4 Library\r\nCopyright (c) 2011-2020, Yann Collet" in licence and
              "Redistributions in binary form must reproduce" in licence, "LICENSE.txt: LZ4's licence")


def deb_part(deb, member):
    return subprocess.run(["dpkg-deb", member, deb], check=True, capture_output=True).stdout


def check_description(xml):
    """The settings page shows the description as plain text: no markup,
    entities or tags in it, and it ends as the stock hacks' do."""
    start, end = xml.find("<_description>"), xml.find("</_description>")
    check(0 <= start < end, "veltrane.xml: no description")
    text = xml[start + len("<_description>"):end].strip()
    for bad in ("<", ">", "&"):
        check(bad not in text, f"veltrane.xml: the description holds {bad!r}")
    check(re.fullmatch(r"Written by [^;\n]+; \d{4}\.", text.splitlines()[-1]) is not None,
          f"veltrane.xml: the description does not end with 'Written by ...; year.': {text.splitlines()[-1]!r}")


def check_desktop(data):
    """MATE's theme file, in the form of Debian's own hack packages."""
    with tempfile.NamedTemporaryFile(suffix=".desktop") as f:
        f.write(data)
        f.flush()
        run = subprocess.run(["desktop-file-validate", f.name], capture_output=True, text=True)
    errors = [l for l in (run.stdout + run.stderr).splitlines() if "error:" in l or "warning:" in l]
    check(run.returncode == 0 and not errors, f"desktop-file-validate: {errors or run.returncode}")
    entry = dict(l.split("=", 1) for l in data.decode().splitlines() if "=" in l)
    want = {"Exec": "/usr/libexec/xscreensaver/veltrane --root", "TryExec": "/usr/libexec/xscreensaver/veltrane",
            "Categories": "Screensaver;", "OnlyShowIn": "MATE;", "Icon": "veltrane", "Type": "Application"}
    for key, value in want.items():
        check(entry.get(key) == value, f"veltrane.desktop: {key}={entry.get(key)!r}, not {value!r}")


def check_deb(source_dir, dist, version):
    deb = os.path.join(dist, f"veltrane_{version}_amd64.deb")
    with tarfile.open(fileobj=io.BytesIO(deb_part(deb, "--fsys-tarfile"))) as tar:
        members = {m.name.lstrip("."): m for m in tar.getmembers()}
        files = sorted(n for n, m in members.items() if not m.isdir())
        want = ["/usr/bin/veltrane", "/usr/libexec/xscreensaver/veltrane",
                "/usr/share/applications/screensavers/veltrane.desktop",
                "/usr/share/doc/veltrane/changelog.gz", "/usr/share/doc/veltrane/copyright",
                "/usr/share/icons/hicolor/256x256/apps/veltrane.png",
                "/usr/share/man/man6/veltrane.6.gz", "/usr/share/xscreensaver/config/veltrane.xml"]
        check(files == want, f"deb holds {files}")
        if failures:
            return
        # One program: the hack is a relative link to it.
        hack = members["/usr/libexec/xscreensaver/veltrane"]
        check(hack.issym() and hack.linkname == "../../bin/veltrane",
              f"the hack is not a link to ../../bin/veltrane: {hack.type!r} {hack.linkname!r}")
        for name in ("/usr/bin/veltrane",):
            m = members[name]
            check(m.mode == 0o755 and m.uid == 0 and m.gid == 0, f"{name}: mode {m.mode:o}, owner {m.uid}:{m.gid}")
            with tempfile.NamedTemporaryFile() as f:
                f.write(tar.extractfile(m).read())
                f.flush()
                sections = subprocess.run(["readelf", "-S", "-W", f.name], check=True, capture_output=True,
                                          text=True).stdout
            check(".symtab" not in sections and ".debug" not in sections, f"{name}: not stripped")
        xml = tar.extractfile(members["/usr/share/xscreensaver/config/veltrane.xml"]).read().decode("latin-1")
        check('<command arg="--root"/>' in xml and "<_description>" in xml, "veltrane.xml: --root and a description")
        check_description(xml)
        check_desktop(tar.extractfile(members["/usr/share/applications/screensavers/veltrane.desktop"]).read())
        with tempfile.NamedTemporaryFile(suffix=".png") as f:
            f.write(tar.extractfile(members["/usr/share/icons/hicolor/256x256/apps/veltrane.png"]).read())
            f.flush()
            size = subprocess.run(["identify", "-format", "%wx%h", f.name], capture_output=True, text=True).stdout
            check(size == "256x256", f"the icon is {size!r}, not 256x256")
        copyright_text = tar.extractfile(members["/usr/share/doc/veltrane/copyright"]).read().decode()
        check("License: Expat" in copyright_text and "WITHOUT WARRANTY" in copyright_text, "copyright: the licence")
        # The code of others built into the program, each with its notice.
        for files, licence, clause in (
                ("third_party/lz4/*", "BSD-2-clause", "must reproduce the above copyright notice"),
                ("third_party/wayland/wlr-layer-shell-unstable-v1.xml", "HPND-sell-variant", "and sell this"),
                ("third_party/wayland/wlr-output-power-management-unstable-v1.xml", "Expat", "Permission is hereby granted")):
            stanza = copyright_text.split(f"Files: {files}\n", 1)[-1].split("\n\n", 1)[0]
            check(f"License: {licence}\n" in stanza and clause in stanza, f"copyright: no notice for {files}")
        check("\n\n " not in copyright_text and "\n \n" not in copyright_text, "copyright: a blank line in a licence")
    control = deb_part(deb, "--info").decode()
    depends = next((l for l in control.splitlines() if l.strip().startswith("Depends:")), "")
    for library in ("libc6", "libx11-6", "libxft2", "libxrandr2", "libxext6"):
        check(library in depends, f"control: Depends lacks {library}: {depends.strip()}")
    check(f"Version: {version}" in control, "control: the project's version")
    # The setup dialog's link opens through xdg-open.
    check("Recommends: xdg-utils" in control, "control: xdg-utils is not recommended")


def png_pixels(png):
    """RGBA rows of an 8-bit RGBA PNG, every filter undone."""
    check(png.startswith(PNG_SIGNATURE), "icon 256: no PNG signature")
    at, idat, width, height = 8, b"", 0, 0
    while at < len(png):
        (length,) = struct.unpack_from(">I", png, at)
        kind, body = png[at + 4:at + 8], png[at + 8:at + 8 + length]
        (crc,) = struct.unpack_from(">I", png, at + 8 + length)
        check(zlib.crc32(kind + body) == crc, f"icon 256: bad CRC in chunk {kind}")
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack_from(">IIBB", body)
            check((depth, colour) == (8, 6), "icon 256: not 8-bit RGBA")
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = 4 * width
    check(len(raw) == height * (stride + 1), "icon 256: wrong amount of pixel data")
    rows, previous = [], bytearray(stride)
    for r in range(height):
        line = raw[r * (stride + 1):(r + 1) * (stride + 1)]
        filt, data, out = line[0], line[1:], bytearray(stride)
        for i in range(stride):
            a = out[i - 4] if i >= 4 else 0
            b = previous[i]
            c = previous[i - 4] if i >= 4 else 0
            if filt == 0: p = 0
            elif filt == 1: p = a
            elif filt == 2: p = b
            elif filt == 3: p = (a + b) // 2
            else:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                p = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
            out[i] = (data[i] + p) & 255
        rows.append(out)
        previous = out
    return width, height, rows


def check_icon(source_dir):
    with open(os.path.join(source_dir, "resources", "MAINICON.ico"), "rb") as f:
        ico = f.read()
    _, _, count = struct.unpack_from("<HHH", ico, 0)
    entries = [struct.unpack_from("<BBBBHHII", ico, 6 + 16 * k) for k in range(count)]
    check([e[0] or 256 for e in entries] == ICON_SIZES, f"icon sizes {[e[0] or 256 for e in entries]}")
    w, h, _, _, _, _, size, offset = entries[0]
    width, height, rows = png_pixels(ico[offset:offset + size])
    check((width, height) == (256, 256), f"icon 256 is {width} x {height}")
    off_hue = transparent = bright = 0
    for row in rows:
        for j in range(width):
            r, g, b, a = row[4 * j:4 * j + 4]
            off_hue += not (r == g and b == min(g + 40, 255))
            transparent += a != 255
            bright += g >= 120
    check(off_hue == 0 and transparent == 0, f"icon 256: {off_hue} pixels off the saver's hues, {transparent} not opaque")
    check(bright > 1000, "icon 256: no figure")
    check(tuple(rows[0][0:4]) == (11, 11, 51, 255), "icon 256: the corner is not the dark ground")


def main():
    mode, source_dir = sys.argv[1], sys.argv[2]
    if mode == "icon":
        check_icon(source_dir)
    else:
        dist, version = sys.argv[3], sys.argv[4]
        {"zip": check_zip, "deb": check_deb}[mode](source_dir, dist, version)
    print(f"{len(failures)} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
