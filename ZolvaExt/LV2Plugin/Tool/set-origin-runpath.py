#!/usr/bin/env python3
"""Sets the run path of 64-bit little-endian ELF shared objects to "$ORIGIN" alone, in place.

Usage: set-origin-runpath.py <file>...

A library copied into a plug-in bundle then finds the libraries it needs beside itself and never in the build tree
it was linked in. The new path overwrites the old one in the dynamic string table (padded with NULs), so it must be
no longer than the old one; a file without a run path is left as it is. Exits 1 with a message on a file it cannot
rewrite.
"""
import struct
import sys

PT_LOAD, PT_DYNAMIC = 1, 2
DT_NULL, DT_STRTAB, DT_RPATH, DT_RUNPATH = 0, 5, 15, 29
NEW_PATH = b"$ORIGIN"


def file_offset(loads, address):
    for offset, vaddr, filesz in loads:
        if vaddr <= address < vaddr + filesz:
            return offset + address - vaddr
    raise ValueError("address 0x%x is in no loaded segment" % address)


def rewrite(path):
    with open(path, "r+b") as f:
        data = bytearray(f.read())
        if data[:4] != b"\x7fELF" or data[4] != 2 or data[5] != 1:
            raise ValueError("not a 64-bit little-endian ELF file")
        phoff, = struct.unpack_from("<Q", data, 0x20)
        phentsize, phnum = struct.unpack_from("<HH", data, 0x36)
        loads, dynamic = [], None
        for i in range(phnum):
            base = phoff + i * phentsize
            p_type, = struct.unpack_from("<I", data, base)
            p_offset, p_vaddr = struct.unpack_from("<QQ", data, base + 0x08)
            p_filesz, = struct.unpack_from("<Q", data, base + 0x20)
            if p_type == PT_LOAD:
                loads.append((p_offset, p_vaddr, p_filesz))
            elif p_type == PT_DYNAMIC:
                dynamic = (p_offset, p_filesz)
        if dynamic is None:
            raise ValueError("no dynamic section")
        strtab, paths = None, []
        for k in range(dynamic[1] // 16):
            tag, value = struct.unpack_from("<qQ", data, dynamic[0] + 16 * k)
            if tag == DT_NULL:
                break
            if tag == DT_STRTAB:
                strtab = value
            elif tag in (DT_RPATH, DT_RUNPATH):
                paths.append(value)
        if not paths:
            return
        start = file_offset(loads, strtab)
        for value in paths:
            at = start + value
            end = data.index(0, at)
            if end - at < len(NEW_PATH):
                raise ValueError("its run path is shorter than %s" % NEW_PATH.decode())
            data[at:end] = NEW_PATH + b"\0" * (end - at - len(NEW_PATH))
        f.seek(0)
        f.write(data)


def main():
    for path in sys.argv[1:]:
        try:
            rewrite(path)
        except (OSError, ValueError, struct.error) as error:
            print("set-origin-runpath: %s: %s" % (path, error), file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
