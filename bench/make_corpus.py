#!/usr/bin/env python3
"""Makes the benchmark trees whose names look like a user's, once, under bench/out/ (git-ignored).

    bench/make_corpus.py [OUT [TREE...]]    (default bench/out; trees user, wide, chain)

user/   about 300,000 entries: names of 5 to 40 characters in mixed case, with spaces, dashes,
        digits and UTF-8 letters; folders of uneven width (a few very wide, most narrow) and
        depth (1 to 9 levels); files of 0 to 4,095 bytes with a common extension each.
wide/   one folder of 200,000 such names.
chain/  a chain of 2,000 nested folders, one file on each level.
rename/ one folder of 50,000 empty files with such names (made only when named), for renaming.
small/  20,000 files of 0 to 4,095 bytes in folders shaped as user/'s (made only when named),
        for copying and moving.

The generator is seeded: every run makes the same trees. A tree that exists is left alone.
"""
import os
import random
import sys

WORDS = ("Report Invoice photo IMG DSC Scan budget notes draft final copy backup Übersicht "
         "résumé año naïve straße Kopie projekt Projet données 写真 資料 Фото отчёт "
         "holiday Summer winter family music track mix live demo readme LICENSE config "
         "data index main test old new v2 rev chapter part Episode season").split()
EXTS = ("txt", "pdf", "jpg", "JPG", "png", "mp3", "flac", "docx", "xlsx", "c", "h", "py",
        "log", "md", "zip", "tar.gz", "html", "json", "mkv", "odt")


def name(rng, length_range=(5, 40)):
    low, high = length_range
    target = rng.randint(low, high)
    parts = []
    while len(" ".join(parts)) < target:
        word = rng.choice(WORDS)
        roll = rng.random()
        if roll < 0.25:
            word = word.lower()
        elif roll < 0.35:
            word = word.upper()
        elif roll < 0.55:
            word = f"{word}{rng.randint(0, 9999)}"
        parts.append(word)
    text = rng.choice((" ", "-", "_", " - ", ".")).join(parts)[:target].strip(" .-_")
    return text or "x"


def unique(rng, taken, make):
    while True:
        candidate = make()
        if candidate.lower() not in taken:
            taken.add(candidate.lower())
            return candidate


def write_file(path, rng):
    with open(path, "wb") as f:
        f.write(b"\0" * rng.randint(0, 4095))


def folder_width(rng):
    # Most folders are narrow, a few are very wide.
    roll = rng.random()
    if roll < 0.70:
        return rng.randint(0, 20)
    if roll < 0.95:
        return rng.randint(20, 200)
    return rng.randint(200, 3000)


def make_user(root, rng, budget=300_000, count_folders=True):
    made = 0
    pending = [(root, 0)]
    while pending and made < budget:
        folder, depth = pending.pop(rng.randrange(len(pending)))
        taken = set()
        for _ in range(folder_width(rng)):
            if made >= budget:
                break
            file_name = unique(rng, taken, lambda: f"{name(rng)}.{rng.choice(EXTS)}")
            write_file(os.path.join(folder, file_name), rng)
            made += 1
        subfolders = rng.randint(1, 12) if depth < 9 else 0
        if depth == 0:
            subfolders = 40
        for _ in range(subfolders):
            if made >= budget:
                break
            sub = os.path.join(folder, unique(rng, taken, lambda: name(rng, (3, 30))))
            os.mkdir(sub)
            made += 1 if count_folders else 0
            pending.append((sub, depth + 1))
    return made


def make_small(root, rng):
    make_user(root, rng, budget=20_000, count_folders=False)


def make_wide(root, rng, count=200_000):
    taken = set()
    for _ in range(count):
        write_file(os.path.join(root, unique(rng, taken, lambda: f"{name(rng)}.{rng.choice(EXTS)}")), rng)


def make_rename(root, rng, count=50_000):
    taken = set()
    for _ in range(count):
        file_name = unique(rng, taken, lambda: f"{name(rng)}.{rng.choice(EXTS)}")
        open(os.path.join(root, file_name), "wb").close()


def make_chain(root, rng, depth=2000):
    # Relative steps: the path outgrows PATH_MAX long before the bottom.
    fd = os.open(root, os.O_RDONLY | os.O_DIRECTORY)
    for level in range(depth):
        step = f"Level {level:04d} {rng.choice(WORDS)}"
        os.mkdir(step, dir_fd=fd)
        nxt = os.open(step, os.O_RDONLY | os.O_DIRECTORY, dir_fd=fd)
        os.close(fd)
        fd = nxt
        with open(os.open("note.txt", os.O_WRONLY | os.O_CREAT, 0o644, dir_fd=fd), "wb") as f:
            f.write(b"x" * rng.randint(0, 200))
    os.close(fd)


def build(out, tree, maker):
    final = os.path.join(out, tree)
    if os.path.isdir(final):
        return
    partial = final + ".partial"
    if os.path.exists(partial):
        os.system(f"rm -rf '{partial}'")
    os.makedirs(partial)
    print(f"making {final} (once) ...", file=sys.stderr)
    maker(partial, random.Random(f"kestrix-{tree}"))
    os.rename(partial, final)


MAKERS = {"user": make_user, "wide": make_wide, "chain": make_chain, "rename": make_rename,
          "small": make_small}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "out")
    trees = sys.argv[2:] or ["user", "wide", "chain"]
    os.makedirs(out, exist_ok=True)
    for tree in trees:
        build(out, tree, MAKERS[tree])


if __name__ == "__main__":
    main()
