"""Regenerates every generated file of data/, or checks that data/ holds what the generators
write.

    scripts/gen-data            # rewrite the generated files in data/
    scripts/gen-data --out DIR  # write them into DIR instead
    scripts/gen-data --check    # write them into a temporary folder and compare with data/
    scripts/gen-data --pace     # also print the simulated pace of a new player
"""
import argparse
import sys
import tempfile
from pathlib import Path

from . import battle, board, pace, sprites, tables
from .output import Output

DATA = Path(__file__).resolve().parents[2] / "data"

# Files of data/ that only a generator writes: one there that no generator writes is left over.
OWNED = ["tables/*.csv", *(f"{folder}/*" for folder in board.OWNED + battle.OWNED)]


def generate():
    out = Output()
    tables.write(out)
    board.write(out)
    battle.write(out)
    sprites.write(out, DATA)
    return out


def first_different_line(a, b):
    for number, (x, y) in enumerate(zip(a.splitlines(), b.splitlines()), start=1):
        if x != y:
            return number
    return min(len(a.splitlines()), len(b.splitlines())) + 1


def problems(generated, data):
    """What differs between the generated folder and the data folder, by path."""
    found = {}
    for path in sorted(p.relative_to(generated).as_posix() for p in generated.rglob("*")
                       if p.is_file()):
        written, committed = generated / path, data / path
        if not committed.is_file():
            found[path] = "is missing"
        elif written.read_bytes() != committed.read_bytes():
            line = first_different_line(written.read_bytes(), committed.read_bytes())
            found[path] = f"differs from what its generator writes (from line {line})"
    for pattern in OWNED:
        for committed in data.glob(pattern):
            path = committed.relative_to(data).as_posix()
            if committed.is_file() and not (generated / path).is_file():
                found[path] = "is written by no generator"
    return [f"data/{path} {what}" for path, what in sorted(found.items())]


def check():
    with tempfile.TemporaryDirectory(prefix="mergefort-datagen-") as folder:
        generate().save(folder)
        found = problems(Path(folder), DATA)
    if not found:
        print("data/ holds what the generators write")
        return 0
    print(found[0], file=sys.stderr)
    if len(found) > 1:
        print(f"... and {len(found) - 1} more", file=sys.stderr)
    print("run scripts/gen-data to regenerate, and commit the result", file=sys.stderr)
    return 1


def main():
    parser = argparse.ArgumentParser(prog="scripts/gen-data", description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", type=Path, default=DATA, metavar="DIR",
                        help="the data folder to write into (default: data/)")
    parser.add_argument("--check", action="store_true",
                        help="compare data/ with what the generators write; write nothing")
    parser.add_argument("--pace", action="store_true",
                        help="print the simulated pace of a new player")
    args = parser.parse_args()
    if args.check:
        status = check()
    else:
        generate().save(args.out)
        status = 0
    if args.pace:
        pace.print_pace()
    return status
