#!/usr/bin/env python3
"""What Windows reads out of the built programs, read the same way from their
files (Wine cannot show a display's scaling or Explorer's icons): the
subsystem, the manifest and the icon at each size.

    resources.py kestravon.exe kestravon-cli.exe

Prints what it finds and exits 1 with a FAIL line for anything missing."""
import struct
import sys
import xml.etree.ElementTree as ElementTree

RT_ICON, RT_GROUP_ICON, RT_MANIFEST = 3, 14, 24
GUI, CONSOLE = 2, 3
ICON_SIZES = [16, 24, 32, 48, 256]
WINDOWS_10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


class Program:
    """A PE file: its subsystem and its resources by (type, id)."""

    def __init__(self, path):
        self.path = path
        with open(path, "rb") as f:
            self.data = f.read()
        pe = struct.unpack_from("<I", self.data, 0x3C)[0]
        if self.data[pe:pe + 4] != b"PE\0\0":
            fail(path + " is not a PE file")
        sections, optional_size = struct.unpack_from("<H12xH", self.data, pe + 6)
        optional = pe + 24
        self.subsystem = struct.unpack_from("<H", self.data, optional + 68)[0]
        resource_rva = struct.unpack_from("<I", self.data, optional + 112 + 2 * 8)[0]
        self.sections = []
        for i in range(sections):
            at = optional + optional_size + 40 * i
            size, rva, raw_size, raw = struct.unpack_from("<IIII", self.data, at + 8)
            self.sections.append((rva, max(size, raw_size), raw))
        self.resources = {}
        if resource_rva:
            self.read_directory(self.offset(resource_rva), self.offset(resource_rva), [])

    def offset(self, rva):
        for start, size, raw in self.sections:
            if start <= rva < start + size:
                return raw + rva - start
        fail("%s: address %#x is in no section" % (self.path, rva))

    def read_directory(self, base, at, ids):
        named, numbered = struct.unpack_from("<HH", self.data, at + 12)
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", self.data, at + 16 + 8 * i)
            if target & 0x80000000:
                self.read_directory(base, base + (target & 0x7FFFFFFF), ids + [name])
            else:
                rva, size = struct.unpack_from("<II", self.data, base + target)
                key = (ids[0], ids[1]) if len(ids) >= 2 else tuple(ids)
                self.resources[key] = self.data[self.offset(rva):self.offset(rva) + size]

    def of_type(self, kind):
        return {key[1]: value for key, value in self.resources.items() if key[0] == kind}


def manifest_settings(program):
    manifests = program.of_type(RT_MANIFEST)
    if 1 not in manifests:
        fail(program.path + ": no application manifest (resource 1 of type 24)")
    root = ElementTree.fromstring(manifests[1])
    found = {}
    for element in root.iter():
        tag = element.tag.split("}")[-1]
        if tag in ("dpiAware", "dpiAwareness", "activeCodePage", "longPathAware", "requestedExecutionLevel"):
            found[tag] = (element.text or element.get("level") or "").strip()
        elif tag == "supportedOS":
            found.setdefault("supportedOS", []).append(element.get("Id"))
        elif tag == "assemblyIdentity" and element.get("name") == "Microsoft.Windows.Common-Controls":
            found["Common-Controls"] = element.get("version")
    return found


def check_manifest(program):
    found = manifest_settings(program)
    for name, value in sorted(found.items()):
        print("  manifest %-24s %s" % (name, value))
    expected = {
        "dpiAwareness": "PerMonitorV2, PerMonitor",
        "dpiAware": "true/pm",
        "activeCodePage": "UTF-8",
        "longPathAware": "true",
        "Common-Controls": "6.0.0.0",
        "requestedExecutionLevel": "asInvoker",
    }
    for name, value in expected.items():
        if found.get(name) != value:
            fail("%s: manifest %s is %r, not %r" % (program.path, name, found.get(name), value))
    if WINDOWS_10 not in found.get("supportedOS", []):
        fail(program.path + ": the manifest names no Windows 10 and 11 as supported")


def png_size(image):
    if image[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack_from(">II", image, 16)


def check_icon(program):
    groups = program.of_type(RT_GROUP_ICON)
    icons = program.of_type(RT_ICON)
    if not groups:
        fail(program.path + ": no icon")
    group = groups[min(groups)]  # the first one is Explorer's
    count = struct.unpack_from("<H", group, 4)[0]
    sizes = []
    for i in range(count):
        width, height, _, _, _, bits, length, icon_id = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
        width, height = width or 256, height or 256
        image = icons.get(icon_id, b"")
        if len(image) != length or png_size(image) != (width, height):
            fail("%s: icon image %d is not a %dx%d PNG" % (program.path, icon_id, width, height))
        print("  icon %3dx%-3d %2d bits, %5d bytes of PNG" % (width, height, bits, length))
        sizes.append(width)
    if sorted(sizes) != ICON_SIZES:
        fail("%s: icon sizes %s, not %s" % (program.path, sorted(sizes), ICON_SIZES))


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        sys.exit(2)
    for path, subsystem in ((sys.argv[1], GUI), (sys.argv[2], CONSOLE)):
        program = Program(path)
        print(path)
        print("  subsystem %s" % {GUI: "GUI", CONSOLE: "console"}.get(program.subsystem, program.subsystem))
        if program.subsystem != subsystem:
            fail("%s: subsystem %d, not %d" % (path, program.subsystem, subsystem))
        check_manifest(program)
        check_icon(program)
    print("PASS: both programs carry the manifest and the icon at 16, 24, 32, 48 and 256 pixels")


main()
