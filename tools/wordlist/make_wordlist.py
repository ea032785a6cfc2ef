#!/usr/bin/env python3
"""Builds resources/words.txt, the game's built-in entries, from Debian packages.

Nouns come from A. I. Lebedev's ispell dictionary (package irussian). How
common a noun is gets measured by counting its occurrences in the text of the
Mueller English-Russian dictionary (package mueller7-dict); only the counts are
used, no text of that dictionary ends up in the output.

The output is deterministic: no hash order, no locale, and a self-contained
seeded generator for every shuffle.
"""

import argparse
import collections
import gzip
import hashlib
import re
import sys

ISPELL_WORDS = "/usr/share/ispell/russian.mwl.gz"
MUELLER_TEXT = "/usr/share/dictd/mueller7.dict.dz"

# Entries wanted per length; the duplicates and hand-made entries below count
# toward these totals.
LENGTHS = {
    2: 30, 3: 346, 4: 1112, 5: 2210, 6: 2589, 7: 2864, 8: 2776, 9: 2489,
    10: 2095, 11: 1550, 12: 1030, 13: 668, 14: 402, 15: 37, 16: 7, 17: 1, 18: 1,
}
HEAD_SIZE = 1556      # grouped by initial letter, shuffled within a letter
SORTED_SIZE = 12565   # one alphabetical stretch
SEED = 20207

# Regular noun paradigms of the ispell affix file (first, second and third
# declension, with and without a plural).
NOUN_FLAGS = set("IHKJNF")
# Irregular paradigms: nouns with a fleeting vowel, but also plurals and
# adjectives, told apart by their ending.
IRREGULAR_FLAGS = set("OG")
IRREGULAR_NOT_LEMMA_ENDINGS = tuple("ыиаяй")

# The dictionary lists indeclinable and irregular nouns as bare words, mixed
# with adverbs, particles and pronouns; these were picked by reading them.
BARE_NOUNS = """
ад еж до ре ми фа си ля пи ню мю хи
сон рот лед ров мох лоб пес ухо шоу пюре
путь огонь край угол ветер имя радио пальто ложь уголь пари кино мать любовь
церковь такси бюро кофе виски бремя кафе стебель знамя костер чехол пламя
хребет увалень резюме ковер домино лишай ручеек семя леди жюри шоссе племя
желе угорь вето кашель пианино попурри купе заяц депо сопрано муравей метро
бугор интервью шасси трико багор плато тире тигель регби рагу кенгуру какао
меню рондо пенсне вымя турне филе лассо фиаско воробей индиго боек дочь фойе
дефиле копер соло драже харакири шатер буек табу ателье перешеек варьете
атташе эмбарго барокко вошь ранчо либретто кабаре псалом улей пони динамо
соловей дитя лев шов бра ерш азу эму боа
""".split()

# Words the paradigms take for nouns that a player should not meet: numerals,
# and slurs or obscenities.
EXCLUDED = set("""
пять шесть семь восемь девять десять одиннадцать двенадцать тринадцать
четырнадцать пятнадцать шестнадцать семнадцать восемнадцать девятнадцать
двадцать тридцать
жид хер лох пук шлюха сука чурка негр негритенок негритянка негроид негритос
""".split())

# Plural-only nouns that the dictionary holds only as forms of another word.
EXTRA_NOUNS = ["щи", "часы", "щупальца"]

# Entries whose place in the list is fixed.
FIRST = ["абажур", "абаз", "абак", "абдуктор"]
ANAGRAM_RUN = ["автор", "товар", "рвота", "отвар", "тавро"]
LAST = ["щупальца", "этнос"]
REQUIRED = FIRST + ANAGRAM_RUN + LAST + ["кот", "ток", "колос", "сокол", "кол", "часы"]

# Three entries that carry a character other than a Russian capital: the kind
# of slip a hand-typed list has, kept so the game copes with them.
ODD_ENTRIES = ["ДИВАН КРОВАТЬ", "СЛОВАРЬ ", "ТАPЕЛКА"]  # the P is Latin
DUPLICATE_COUNT = 5


class SplitMix64:
    """Small generator whose output does not depend on the Python version."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFFFFFFFFFF

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & 0xFFFFFFFFFFFFFFFF
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & 0xFFFFFFFFFFFFFFFF
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & 0xFFFFFFFFFFFFFFFF
        return z ^ (z >> 31)

    def below(self, n):
        # Rejection keeps the draw unbiased.
        limit = (1 << 64) - (1 << 64) % n
        while True:
            x = self.next()
            if x < limit:
                return x % n

    def shuffle(self, items):
        for i in range(len(items) - 1, 0, -1):
            j = self.below(i + 1)
            items[i], items[j] = items[j], items[i]


def stable_key(word):
    return hashlib.sha256(word.encode("utf-8")).hexdigest()


def read_ispell(path):
    """Maps each lower-case word to the set of its flag strings."""
    flags = collections.defaultdict(set)
    with gzip.open(path) as f:
        for line in f.read().decode("koi8-r").split("\n"):
            word, _, flag = line.strip().partition("/")
            if word:
                flags[word].add(flag)
    return flags


def noun_lemmas(flags):
    nouns = set()
    for word, flag_sets in flags.items():
        # Capitalised words are names and abbreviations; ё-words all have an
        # е-spelt twin, and the list is written without ё.
        if not re.fullmatch("[а-я]+", word):
            continue
        for flag in flag_sets:
            fs = set(flag)
            if fs & NOUN_FLAGS and fs <= NOUN_FLAGS | IRREGULAR_FLAGS:
                nouns.add(word)
            elif fs and fs <= IRREGULAR_FLAGS and not word.endswith(IRREGULAR_NOT_LEMMA_ENDINGS):
                nouns.add(word)
    for word in BARE_NOUNS:
        if word not in flags:
            sys.exit(f"{word!r} is not in the dictionary")
        nouns.add(word)
    nouns.update(EXTRA_NOUNS)
    return nouns - EXCLUDED


def word_counts(path):
    with gzip.open(path) as f:
        text = f.read().decode("utf-8", "replace").lower().replace("ё", "е")
    return collections.Counter(re.findall("[а-я]+", text))


def ranked(words, counts):
    """Most common first: the lemma's own count, then the count of words that
    look like its other forms (same stem, an ending of up to three letters),
    then a fixed pseudo-random order."""
    stem_len = {w: len(w.rstrip("аяоеьйыиу")) or len(w) for w in words}
    by_prefix = collections.defaultdict(int)
    stems = {w[: stem_len[w]] for w in words}
    for token, n in counts.items():
        for cut in range(max(1, len(token) - 3), len(token) + 1):
            if token[:cut] in stems:
                by_prefix[token[:cut], len(token)] += n
    def forms(w):
        stem = w[: stem_len[w]]
        return sum(by_prefix.get((stem, n), 0) for n in range(len(stem), len(stem) + 4)) - counts[w]
    return sorted(words, key=lambda w: (-counts[w], -forms(w), stable_key(w)))


def letters_key(word):
    return "".join(sorted(word))


def choose(nouns, counts, rng):
    anagram_guard = {letters_key(w): w for w in ANAGRAM_RUN + ["кот", "ток"]}
    def allowed(w):
        key = letters_key(w)
        return key not in anagram_guard or w in ANAGRAM_RUN + ["кот", "ток"]

    pool = [w for w in nouns if allowed(w)]
    by_len = collections.defaultdict(list)
    for w in pool:
        by_len[len(w)].append(w)

    odd_by_len = collections.Counter(len(e) for e in ODD_ENTRIES)
    chosen = []
    for length, total in sorted(LENGTHS.items()):
        want = total - odd_by_len[length]
        required = [w for w in REQUIRED if len(w) == length]
        rest = [w for w in ranked(by_len[length], counts) if w not in required]
        chosen.extend(required + rest[: want - len(required)])
    return chosen


def arrange(chosen, rng):
    """Lays the entries out: a head grouped by initial letter, one long
    alphabetical stretch, and a tail in no order that ends with fixed words."""
    fixed = set(FIRST + ANAGRAM_RUN + LAST)
    movable = sorted(w for w in chosen if w not in fixed)
    rng.shuffle(movable)

    # Repeats: a handful of words that appear a second time in the tail,
    # taken from the sorted stretch's part of the shuffle.
    protected = {"кот", "ток", "колос", "сокол", "кол", "часы"}
    dup_pool = [w for w in movable[HEAD_SIZE:] if w not in protected and 4 <= len(w) <= 12]
    duplicates = dup_pool[:DUPLICATE_COUNT]
    # Each repeat takes the place of another entry of its length.
    dropped = []
    for d in duplicates:
        for i in range(len(movable) - 1, -1, -1):
            w = movable[i]
            if len(w) == len(d) and w not in duplicates and w not in protected and w not in dropped:
                dropped.append(w)
                break
    movable = [w for w in movable if w not in dropped]

    head_words = movable[: HEAD_SIZE - len(FIRST)]
    sorted_words = movable[HEAD_SIZE - len(FIRST): HEAD_SIZE - len(FIRST) + SORTED_SIZE]
    tail_words = movable[HEAD_SIZE - len(FIRST) + SORTED_SIZE:]

    alphabet = "абвгдежзийклмнопрстуфхцчшщъыьэюя"
    groups = collections.defaultdict(list)
    for w in head_words:
        groups[w[0]].append(w)
    head = list(FIRST)
    for letter in alphabet:
        head.extend(groups[letter])  # already in shuffled order

    upper_tail = [w.upper() for w in tail_words + duplicates] + ODD_ENTRIES
    rng.shuffle(upper_tail)
    # The anagram run sits inside the tail, in its own order.
    at = rng.below(len(upper_tail))
    upper_tail[at:at] = [w.upper() for w in ANAGRAM_RUN]

    return ([w.upper() for w in head] + sorted(w.upper() for w in sorted_words)
            + upper_tail + [w.upper() for w in LAST])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("output", help="where to write the word list (UTF-8)")
    args = parser.parse_args()

    flags = read_ispell(ISPELL_WORDS)
    nouns = noun_lemmas(flags)
    counts = word_counts(MUELLER_TEXT)
    rng = SplitMix64(SEED)
    entries = arrange(choose(nouns, counts, rng), rng)
    data = "".join(e + "\n" for e in entries).encode("utf-8")
    with open(args.output, "wb") as f:
        f.write(data)
    print(f"{len(entries)} entries, sha256 {hashlib.sha256(data).hexdigest()}")


if __name__ == "__main__":
    main()
