#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Makes russian-names.dic from the name lists: each name whose forms the Russian dictionary
# does not know gets affix flags of that dictionary, so that hunspell declines it by the
# dictionary's own rules (Тургеневу, Чайковского, Ахматовой).
#   data/make-names-dic.py /usr/share/hunspell/ru_RU data/russian-names.txt data/names/*.txt \
#       > data/russian-names.dic
# A list named people-* holds people, places-* places; any other list may hold both. The
# hunspell command says which words the dictionary already knows.
import collections
import os
import re
import subprocess
import sys

dic_base, list_paths = sys.argv[1], sys.argv[2:]

# Hunspell checks the parts of a hyphenated word one by one when the whole is unknown, so
# Римского-Корсакова needs only Корсаков; a name of two words is two names.
NAME = re.compile(r"^[А-ЯЁ][а-яё]+$")
# A list named abbreviations-* holds abbreviations in capitals (ГБ, ЦП), one named words-*
# words of the counted text: they are added as they stand, without flags, as hunspell takes
# a word in capitals only in capitals.
AS_THEY_STAND = re.compile(r"^[А-ЯЁа-яё]{2,}$")
as_they_stand = set()
kinds = collections.defaultdict(set)  # name -> "people", "places" or "both"
chosen = set()  # the names of the lists made of people or places someone chose
for path in list_paths:
    base = os.path.basename(path)
    kind = base.split("-")[0] if base.startswith(("people-", "places-")) else "both"
    if base.startswith(("abbreviations-", "words-")):
        with open(path, encoding="utf-8") as f:
            as_they_stand.update(w for w in f.read().split() if AS_THEY_STAND.match(w))
        continue
    with open(path, encoding="utf-8") as f:
        for line in f:
            for part in re.split(r"[\s-]+", line.strip()):
                # Two letters (Ом, Ко) are more often a typing slip than a name.
                if NAME.match(part) and len(part) >= 3:
                    kinds[part].add(kind)
                    if not base.endswith("-opencorpora.txt"):
                        chosen.add(part)

rules = collections.defaultdict(list)  # flag -> (strip, add, condition)
with open(dic_base + ".aff", encoding="utf-8") as aff:
    for line in aff:
        f = line.split()
        if len(f) >= 5 and f[0] == "SFX":
            strip = "" if f[2] == "0" else f[2]
            add = f[3].split("/")[0]
            rules[f[1]].append((strip, "" if add == "0" else add, re.compile(f"(?:{f[4]})$")))


def forms(word, flags):
    """The words hunspell makes of word with these suffix flags, word itself included."""
    out = {word}
    for flag in flags:
        for strip, add, condition in rules[flag]:
            if word.endswith(strip) and condition.search(word):
                out.add(word[:len(word) - len(strip)] + add)
    return out


by_suffix = collections.defaultdict(collections.Counter)  # ending -> flags -> how many
with open(dic_base + ".dic", encoding="utf-8") as dic:
    next(dic)
    for line in dic:
        word, _, flags = line.strip().partition("/")
        if word[:1].isupper() and flags:
            for n in range(2, 6):
                if len(word) > n:
                    by_suffix[word[-n:]][flags] += 1

MAN = ("ов", "ев", "ёв", "ин", "ын")  # Тургенев: Тургеневым, as Пушкин
WOMAN = ("ова", "ева", "ёва", "ина", "ына")  # Ахматова: Ахматовой, Ахматову
ADJECTIVE = ("ский", "цкий", "ской", "цкой", "ская", "цкая", "ой")  # as the adjectives: Толстого


def flags_for(name, kind):
    # Names ending in these vowels are not declined (Гёте, Гейне, Верди, Сочи), nor are the
    # old genitive surnames (Черных, Долгих); another name's endings would only add words
    # that do not exist.
    if name[-1] in "еёиоуыэю" or name.endswith(("ых", "их")):
        return ""
    if name.endswith(ADJECTIVE) and len(name) > 4:
        return "A"
    if kind != {"places"} and name.endswith(WOMAN):
        return "H"
    like = ""
    for n in range(5, 1, -1):
        if name[-n:] in by_suffix:
            like = by_suffix[name[-n:]].most_common(1)[0][0]
            break
    # A town in -ов is declined as a noun (Саратовом), a man's surname as Пушкин; a name that
    # may be either takes both.
    if name.endswith(MAN) and kind != {"places"}:
        return "G" if "people" in kind else "".join(sorted(set("G" + like)))
    return like


def unknown(words):
    """The words the dictionary does not accept, as the hunspell command reports them."""
    result = subprocess.run(["hunspell", "-i", "utf-8", "-d", dic_base, "-l"],
                            input="\n".join(words), capture_output=True, text=True, check=True)
    return set(result.stdout.split())


# A name that a Czech habit makes of another name or word (Алберт of Альберт, Игор of Игорь,
# Ернст of Эрнст, Любов of Любовь) is, in the dictionary's long list of every name it met, a
# rare spelling, and as a name it would let the habit's slip pass unmarked: such a name is
# left out when the Russian dictionary or a chosen list has the other spelling, unless a chosen
# list has it too.
CONSONANTS = set("бвгджзклмнпрстфхцчшщ")


def habit_sources(name):
    """The spellings whose soft sign or э a Czech writer drops to write name."""
    out = set()
    for i in range(1, len(name) + 1):
        if name[i - 1] in CONSONANTS:
            out.add(name[:i] + "ь" + name[i:])
    for i, c in enumerate(name):
        if c in "еЕ":
            out.add(name[:i] + ("э" if c == "е" else "Э") + name[i + 1:])
    return out


sources = {name: habit_sources(name) for name in kinds if name not in chosen}
spellings = set().union(*sources.values())
known = (spellings & chosen) | (spellings - unknown(sorted(spellings)))
for name, spelled in sources.items():
    if spelled & known:
        del kinds[name]

# A man's surname brings the woman's: Тургенев gives Тургенева.
for name in list(kinds):
    if name.endswith(MAN) and kinds[name] != {"places"}:
        kinds.setdefault(name + "а", set()).update(kinds[name])

entries = {name: flags_for(name, kind) for name, kind in kinds.items()}
made = {name: forms(name, flags) for name, flags in entries.items()}
missing = unknown(sorted(set().union(*made.values())))
# A name is added when the dictionary lacks it, or when it is a surname and the dictionary
# lacks one of its forms (it may know a surname undeclined). A common word that is also a
# name keeps the dictionary's own forms.
out = sorted(f"{name}/{flags}" if flags else name for name, flags in entries.items()
             if name in missing
             or (name.endswith(MAN + WOMAN + ADJECTIVE) and made[name] & missing))
out = sorted(out + sorted(unknown(sorted(as_they_stand)) - set(entries)))
print(len(out))
print("\n".join(out))
