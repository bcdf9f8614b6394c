#!/usr/bin/python3
"""Reads a metainfo file with the AppStream library, in the locale of the
environment, as a software centre does, and checks what comes out.

    LANG=zh_CN.UTF-8 metainfo_reads.py <file> <name> <summary> chinese
    LANG=C.UTF-8     metainfo_reads.py <file> <name> <summary> english

The name and summary must be the given ones; the description must be wholly
in the given language (every paragraph and list entry), with no empty list.
"""
import re
import sys

import gi

gi.require_version("AppStream", "1.0")
from gi.repository import AppStream, Gio  # noqa: E402

HAN = re.compile(r"[\u4e00-\u9fff]")


def main(path, name, summary, language):
    metadata = AppStream.Metadata()
    metadata.parse_file(Gio.File.new_for_path(path), AppStream.FormatKind.XML)
    component = metadata.get_component()
    description = component.get_description() or ""
    print(f"locale {metadata.get_locale()}: name {component.get_name()!r}, summary {component.get_summary()!r}")
    print(description)
    faults = []
    if component.get_name() != name:
        faults.append(f"the name is {component.get_name()!r}, not {name!r}")
    if component.get_summary() != summary:
        faults.append(f"the summary is {component.get_summary()!r}, not {summary!r}")
    if re.search(r"<(ul|ol)>\s*</\1>", description):
        faults.append("the description holds an empty list")
    parts = [p.strip() for p in re.findall(r"<(?:p|li)>(.*?)</(?:p|li)>", description, re.S)]
    if not parts:
        faults.append("the description is empty")
    for part in parts:
        if (language == "chinese") != bool(HAN.search(part)):
            faults.append(f"not in {language}: {part!r}")
    for fault in faults:
        print(f"metainfo_reads: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 5 or sys.argv[4] not in ("chinese", "english"):
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
