#!/usr/bin/env python3
"""Holds every #include of the source tree to the table of boxes in src/layers.txt.

A box may include itself and the boxes its line names; anything else points up or sideways and is
reported with the file, the line and the edge. Exits 1 on any such include or on a table that is not
closed (a box must be allowed everything its lower boxes are). Usage: check-layers.py [ROOT]
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([a-z_]+)/')


def read_table(path):
    table = {}
    for number, line in enumerate(path.read_text().splitlines(), 1):
        line = line.split('#', 1)[0].strip()
        if not line:
            continue
        box, sep, lower = line.partition(':')
        if not sep or not re.fullmatch(r'[a-z_]+', box.strip()):
            raise ValueError(f'{path}:{number}: expected "box: lower boxes", found "{line}"')
        table[box.strip()] = set(lower.split())
    return table


def box_dir(root, box):
    return root / 'src' / box if box in ('platform', 'app') else root / 'src' / 'game' / box


def check(root):
    root = pathlib.Path(root)
    table = read_table(root / 'src' / 'layers.txt')
    faults = []
    for box, lower in table.items():
        for other in lower:
            if other not in table:
                faults.append(f'src/layers.txt: {box} names unknown box {other}')
            elif not table[other] <= lower:
                missing = ' '.join(sorted(table[other] - lower))
                faults.append(f'src/layers.txt: {box} may include {other} but not what {other} may: {missing}')
    for box, lower in table.items():
        folder = box_dir(root, box)
        for source in sorted(folder.rglob('*')):
            if source.suffix not in ('.h', '.cpp'):
                continue
            for number, line in enumerate(source.read_text(errors='replace').splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1)
                if target in table and target != box and target not in lower:
                    faults.append(f'{source.relative_to(root)}:{number}: {box} includes {target} '
                                  f'("{line.strip()}"); {box} may include {", ".join(sorted(lower)) or "nothing"}')
    return faults


if __name__ == '__main__':
    try:
        faults = check(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    except (OSError, ValueError) as error:
        print(f'check-layers: {error}', file=sys.stderr)
        sys.exit(2)
    for fault in faults:
        print(fault)
    if faults:
        print(f'check-layers: {len(faults)} include(s) against src/layers.txt', file=sys.stderr)
        sys.exit(1)
    print('check-layers: every include points down')
