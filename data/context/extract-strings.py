#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The Russian strings of the language packs of unpacked Debian packages, one a line (UTF-8),
for make-context-counts to count from beside the help pages (extract-text.py): the gettext
catalogues (.mo) of the office suite and the Fluent, properties and DTD files inside the
language packs (.xpi) of the browser and the mail program.

    apt-get download libreoffice-l10n-ru firefox-esr-l10n-ru thunderbird-l10n-ru
    for f in *.deb; do dpkg-deb -x "$f" "${f%%_*}"; done
    data/context/extract-strings.py libreoffice-l10n-ru firefox-esr-l10n-ru \\
        thunderbird-l10n-ru >> /tmp/context-text.txt
"""
import gettext
import pathlib
import re
import sys
import zipfile

CYRILLIC = re.compile(r"[А-Яа-яЁё]")
# Placeholders and markup that are no words: { $name }, %s, %1$S, <a>, &entity;
NOISE = re.compile(r"\{[^}]*\}|%\d*\$?[sSdu]|<[^>]*>|&[a-zA-Z.]+;|\$\w+|~")


def Lines(text, kind):
    if kind == ".ftl":
        for line in text.splitlines():
            if "=" in line and not line.lstrip().startswith("#"):
                yield line.split("=", 1)[1]
            elif line.startswith((" ", "\t")):
                yield line
    elif kind == ".properties":
        for line in text.splitlines():
            if "=" in line and not line.lstrip().startswith("#"):
                yield line.split("=", 1)[1]
    elif kind == ".dtd":
        yield from re.findall(r'<!ENTITY\s+\S+\s+"([^"]*)"', text)


def Strings(root):
    for path in sorted(pathlib.Path(root).rglob("*")):
        if path.suffix == ".mo":
            with open(path, "rb") as f:
                catalogue = gettext.GNUTranslations(f)
            for value in catalogue._catalog.values():
                yield from (value if isinstance(value, tuple) else (value,))
        elif path.suffix == ".xpi":
            with zipfile.ZipFile(path) as z:
                for name in sorted(z.namelist()):
                    kind = pathlib.PurePath(name).suffix
                    if kind in (".ftl", ".properties", ".dtd"):
                        yield from Lines(z.read(name).decode("utf-8", "replace"), kind)


def main():
    seen = set()
    for root in sys.argv[1:]:
        for s in Strings(root):
            line = " ".join(NOISE.sub(" ", s.replace("\\n", " ")).split())
            if len(CYRILLIC.findall(line)) >= 10 and line not in seen:
                seen.add(line)
                print(line)


if __name__ == "__main__":
    main()
