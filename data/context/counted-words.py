#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The words of the counted text (the same one make-context-counts reads) that the Russian
dictionary lacks, for russian-names.dic, one a line (UTF-8):

    data/context/counted-words.py /tmp/context-text.txt /usr/share/hunspell/ru_RU \\
        > data/names/words-counted.txt

A word is kept when it stands five times or more. One in capitals is an abbreviation or a
function's name (ГБ, ПКМ, СУММЕСЛИ), which hunspell then takes in capitals only. Another
one is kept only when no word the dictionary knows is a letter away from it: a help text
misspells too (растояние, клавишы), and a habit's slip must not pass unmarked. A word with
a capital inside (ПараметрыСервис) is two words run together, and is left out.
"""
import collections
import re
import subprocess
import sys

ALPHABET = "абвгдеёжзийклмнопрстуфхцчшщъыьэюя"
WORD = re.compile(r"(?<![А-ЯЁа-яё-])[А-ЯЁа-яё]+(?![А-ЯЁа-яё-])")


def unknown(words, dic_base):
    """The words the dictionary does not accept, as the hunspell command says."""
    result = subprocess.run(["hunspell", "-i", "utf-8", "-d", dic_base, "-l"],
                            input="\n".join(words), capture_output=True, text=True, check=True)
    return set(result.stdout.split())


def near(word):
    """The words a letter away: one added, left out, changed, or two swapped."""
    w = word.lower()
    out = set()
    for i in range(len(w) + 1):
        out.update(w[:i] + a + w[i:] for a in ALPHABET)
    for i in range(len(w)):
        out.add(w[:i] + w[i + 1:])
        out.update(w[:i] + a + w[i + 1:] for a in ALPHABET)
        if i + 1 < len(w):
            out.add(w[:i] + w[i + 1] + w[i] + w[i + 2:])
    out.discard(w)
    return out


def main():
    text_path, dic_base = sys.argv[1:3]
    with open(text_path, encoding="utf-8") as f:
        counts = collections.Counter(WORD.findall(f.read()))
    lacking = unknown([w for w, n in counts.items() if n >= 5 and len(w) >= 2], dic_base)
    capitals = {w for w in lacking if w.upper() == w}
    others = {w: near(w) for w in lacking - capitals
              if len(w) >= 4 and not re.search(r"[а-яё][А-ЯЁ]", w)}
    spellings = set().union(*others.values())
    known = spellings - unknown(sorted(spellings), dic_base)
    kept = capitals | {w for w, around in others.items() if not around & known}
    print("\n".join(sorted(kept)))


main()
