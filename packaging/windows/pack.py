#!/usr/bin/env python3
"""What the Windows packages are made of, the same bytes wherever and
whenever a commit is built.

  pack.py text SOURCE TARGET
      A text file as Notepad opens it on any Windows: UTF-8 with a byte-order
      mark, lines ending in CR LF.
  pack.py zip ARCHIVE SOURCE_DIR FALLBACK_EPOCH NAME=FILE...
      The portable zip: the files under the given names, in that order, each
      dated SOURCE_DATE_EPOCH (else the last commit of SOURCE_DIR, else
      FALLBACK_EPOCH, the release date), with fixed modes.
"""
import os
import subprocess
import sys
import time
import zipfile


def text(source, target):
    with open(source, encoding="utf-8") as f:
        body = f.read().lstrip("\ufeff")
    body = body.replace("\r\n", "\n").replace("\n", "\r\n")
    with open(target, "wb") as f:
        f.write(b"\xef\xbb\xbf" + body.encode("utf-8"))


def epoch(source_dir, fallback):
    given = os.environ.get("SOURCE_DATE_EPOCH", "")
    if given:
        return int(given)
    # Only the project's own history: an unpacked tree may lie inside
    # another repository.
    if os.path.exists(os.path.join(source_dir, ".git")):
        result = subprocess.run(["git", "-C", source_dir, "log", "-1", "--format=%ct"],
                                capture_output=True, text=True)
        if result.returncode == 0 and result.stdout.strip().isdigit():
            return int(result.stdout.strip())
    return int(fallback)


def make_zip(archive, source_dir, fallback, members):
    # A zip holds local times with no zone; the date is the UTC one, two
    # seconds at a time, and no earlier than the format allows.
    stamp = max(time.gmtime(epoch(source_dir, fallback))[:6], (1980, 1, 1, 0, 0, 0))
    partial = archive + ".part"
    with zipfile.ZipFile(partial, "w") as out:
        for member in members:
            name, _, path = member.partition("=")
            info = zipfile.ZipInfo(name, date_time=stamp)
            info.compress_type = zipfile.ZIP_DEFLATED
            # Made on Unix, with the modes an unpacking Unix tool gives;
            # Windows reads neither.
            info.create_system = 3
            mode = 0o755 if name.endswith(".exe") else 0o644
            info.external_attr = (0o100000 | mode) << 16
            with open(path, "rb") as f:
                out.writestr(info, f.read(), compresslevel=9)
    os.replace(partial, archive)


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "text":
        text(sys.argv[2], sys.argv[3])
    elif len(sys.argv) >= 6 and sys.argv[1] == "zip":
        make_zip(sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5:])
    else:
        sys.exit(__doc__)
