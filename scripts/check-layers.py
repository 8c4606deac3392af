#!/usr/bin/env python3
"""Checks the #include lines of include/ and src/ against the layer order (docs/architecture.md).

A file may include headers of its own layer and of the layers below it, never of a layer above it
or beside it; a public header (include/) includes only public headers, never one of src/. Prints
every include that breaks a rule as file:line and exits 1 if there is one.

    scripts/check-layers.py [ROOT]     # ROOT: the repository (default: the one holding this script)
"""
import pathlib
import re
import sys

# From the bottom up; layers of the same rank stand side by side and include nothing of each
# other. The backends' folders (headless, sdl, web and what they share) are one layer.
RANKS = {
    "platform/types": 0,
    "platform/host": 1,
    "platform/windows": 2,
    "platform/directx": 3,
    "platform/vcl": 3,
    "platform/backends": 4,
    "support": 5,
    "bitmaps": 6,
    "directdraw": 7,
    "sprites": 8,
    "sound": 8,
}
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"](flipbook/[^>"]+)[>"]')


def layer_of(path):
    """The layer of a path below flipbook/ ("platform/windows/User.h" -> "platform/windows");
    None for a file of no layer (flipbook/Version.h)."""
    parts = path.split("/")
    if len(parts) < 2:
        return None
    return "/".join(parts[:2]) if parts[0] == "platform" else parts[0]


def check(root):
    problems = []
    for top in ("include", "src"):
        for file in sorted((root / top / "flipbook").rglob("*")):
            if file.suffix not in (".h", ".cpp") or not file.is_file():
                continue
            own_path = file.relative_to(root / top / "flipbook").as_posix()
            own = layer_of(own_path)
            if own is None:
                continue
            where = file.relative_to(root).as_posix()
            if own not in RANKS:
                problems.append(f"{where}: the folder {own} is no layer (add it to the order)")
                continue
            lines = file.read_text(encoding="utf-8", errors="replace").splitlines()
            for number, line in enumerate(lines, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                included = match.group(1)
                target = layer_of(included.removeprefix("flipbook/"))
                at = f"{where}:{number}: {included}"
                if top == "include" and not (root / "include" / included).exists() and (
                        root / "src" / included).exists():
                    problems.append(f"{at}: a public header includes a private one (src/)")
                if target is None or target == own:
                    continue
                if target not in RANKS:
                    problems.append(f"{at}: {target} is no layer")
                elif RANKS[target] == RANKS[own]:
                    problems.append(f"{at}: {own} includes {target}, which stands beside it")
                elif RANKS[target] > RANKS[own]:
                    problems.append(f"{at}: {own} includes {target}, which lies above it")
    return problems


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent / "..")
    problems = check(root.resolve())
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print(f"check-layers: {len(problems)} include(s) against the layer order "
              "(docs/architecture.md)", file=sys.stderr)
        return 1
    print("check-layers: every include follows the layer order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
