#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The running Russian text of the HTML pages of unpacked Debian packages, one paragraph a
line (UTF-8), for make-context-counts to count from. Unpack the packages first:

    apt-get download libreoffice-help-ru gimp-help-ru
    for f in *.deb; do dpkg-deb -x "$f" "${f%%_*}"; done
    data/context/extract-text.py libreoffice-help-ru gimp-help-ru > /tmp/context-text.txt
"""
import html.parser
import pathlib
import re
import sys

BLOCKS = {"p", "div", "li", "td", "th", "h1", "h2", "h3", "h4", "h5", "h6", "br", "tr", "dt",
          "dd", "title", "pre", "table", "ul", "ol", "section", "article", "blockquote"}
SKIPPED = {"script", "style", "code", "kbd", "samp", "tt"}
CYRILLIC = re.compile(r"[А-Яа-яЁё]")


class Text(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.parts, self.skipping = [], 0

    def handle_starttag(self, tag, attrs):
        if tag in SKIPPED:
            self.skipping += 1
        elif tag in BLOCKS:
            self.parts.append("\n")

    def handle_endtag(self, tag):
        if tag in SKIPPED:
            self.skipping = max(0, self.skipping - 1)
        elif tag in BLOCKS:
            self.parts.append("\n")

    def handle_data(self, data):
        if not self.skipping:
            self.parts.append(data)


def main():
    for root in sys.argv[1:]:
        for page in sorted(pathlib.Path(root).rglob("*.htm*")):
            parser = Text()
            parser.feed(page.read_text(encoding="utf-8", errors="replace"))
            for line in "".join(parser.parts).split("\n"):
                line = " ".join(line.split())
                # Paragraphs with Russian in them: the translated text, not code or English.
                if len(CYRILLIC.findall(line)) >= 10:
                    print(line)


if __name__ == "__main__":
    main()
