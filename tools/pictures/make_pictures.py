#!/usr/bin/env python3
"""Draws the program's small pictures as XPM files in resources/.

Run from the repository root: python3 tools/pictures/make_pictures.py
Exact navy (#000080) is the window's see-through key and is used only where
the window is meant to be cut away.
"""

NAVY = "#000080"


def write_xpm(path, rows, palette, hot=None):
    height, width = len(rows), len(rows[0])
    assert all(len(r) == width for r in rows), path
    used = sorted({c for r in rows for c in r})
    header = f"{width} {height} {len(used)} 1" + (f" {hot[0]} {hot[1]}" if hot else "")
    lines = [header] + [f"{c} c {palette[c]}" for c in used] + rows
    name = path.rsplit("/", 1)[-1].split(".")[0].replace("-", "_")
    with open(path, "w") as f:
        f.write("/* XPM */\nstatic const char* %s[] = {\n" % name)
        f.write(",\n".join(f'"{l}"' for l in lines))
        f.write("};\n")


def arrow(pointing_left, pressed):
    """10 x 19: a black-outlined triangle, hatched inside when pressed."""
    rows = []
    for y in range(19):
        half = 9 - abs(9 - y)            # 0 at the tips, 9 in the middle
        row = []
        for x in range(10):
            d = x if not pointing_left else 9 - x   # distance from the base
            inside = d <= half
            edge = inside and (d == half or d == 0 or y in (0, 18))
            if not inside:
                row.append(" ")
            elif edge:
                row.append("#")
            elif pressed:
                row.append("#" if (x + y) % 2 == 0 else ".")
            else:
                row.append(".")
        rows.append("".join(row))
    return rows


def close_box():
    """10 x 10: grey square, dark frame and cross."""
    rows = []
    for y in range(10):
        row = ""
        for x in range(10):
            if x in (0, 9) or y in (0, 9):
                row += "#"
            elif (x == y or x == 9 - y) and 2 <= x <= 7:
                row += "#"
            else:
                row += "."
        rows.append(row)
    return rows


def cursor():
    """32 x 32 arrowhead pointing to the top-left, its body hatched."""
    rows = []
    for y in range(32):
        row = ""
        for x in range(32):
            in_head = y < 20 and x <= y and x <= 19 - (y - x) // 2 + 6 and (x + y) < 30
            in_tail = 10 <= x <= 16 and abs((y - x) - 6) <= 2 and x + y >= 26 and y < 29
            shape = (x <= y and y < 18 and x <= (36 - y) // 2 + y // 2 - 1) or in_tail
            outline = shape and (x == 0 or x == y or y == 17 or not (
                (x - 1 <= y and (x - 1) >= 0)))
            if not shape:
                row += " "
            elif x == 0 or x == y or y == 17 or (in_tail and not (x <= y and y < 18) and (
                    abs((y - x) - 6) == 2 or y == 28)):
                row += "#"
            elif (x + y) % 2 == 0:
                row += "#"
            else:
                row += " "
        rows.append(row)
    return rows


def main():
    silver, black = "#C0C0C0", "#000000"
    for name, left, pressed in (("arrow-left", True, False), ("arrow-left-pressed", True, True),
                                ("arrow-right", False, False), ("arrow-right-pressed", False, True)):
        write_xpm(f"resources/{name}.xpm", arrow(left, pressed),
                  {" ": "None", "#": black, ".": silver})
    write_xpm("resources/close-box.xpm", close_box(), {"#": "#404040", ".": "#A0A0A0"})
    write_xpm("resources/cursor.xpm", cursor(), {" ": "None", "#": black}, hot=(0, 0))


if __name__ == "__main__":
    main()
