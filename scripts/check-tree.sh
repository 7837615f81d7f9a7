#!/usr/bin/env bash
# Checks the tree before anything is built:
#   - every C++ file is formatted as .clang-format says (clang-format 14);
#   - the layers: src/core includes no Qt header and nothing of services/ or gui/, src/services
#     nothing of gui/; no include climbs out of its folder with "../" (src/, tools/);
#   - no two subsystem folders of one layer include each other, directly or round about.
# Exits non-zero with the offending files listed.
#   scripts/check-tree.sh [--no-format]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
failed=0

# The C++ files of the tree, and the files of src/ and tools/: the tracked ones in a git checkout.
in_git() { git rev-parse --is-inside-work-tree >/dev/null 2>&1; }
cxx_files() {
    if in_git; then git ls-files '*.h' '*.cpp'; else find src tools tests bench -type f \( -name '*.h' -o -name '*.cpp' \); fi
}
code_files() {
    if in_git; then git ls-files src tools; else find src tools -type f; fi
}

if [ "${1:-}" != "--no-format" ]; then
    format=$(command -v clang-format-14 || command -v clang-format || true)
    if [ -z "$format" ]; then
        echo "check-tree: clang-format not found" >&2
        failed=1
    else
        mapfile -t sources < <(cxx_files)
        if ! "$format" --dry-run -Werror "${sources[@]}" 2>/tmp/check-tree-format.$$; then
            echo "check-tree: not formatted (run: cmake --build build --target format):" >&2
            grep -o '^[^:]*:[0-9]*:[0-9]*: error' /tmp/check-tree-format.$$ | cut -d: -f1 | sort -u | sed 's/^/  /' >&2
            failed=1
        fi
        rm -f /tmp/check-tree-format.$$
    fi
fi

code_files | python3 -c "$(cat <<'PY'

import re, sys

include = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
files = sys.stdin.read().split()
problems = []
edges = {}  # (layer, folder) -> set of folders of the same layer it includes

for path in files:
    if not path.endswith(('.h', '.cpp')):
        continue
    parts = path.split('/')
    layer = parts[1] if parts[0] == 'src' and len(parts) > 2 else None
    folder = parts[2] if layer in ('core', 'gui') and len(parts) > 3 else None
    for kind, name in include.findall(open(path, encoding='utf-8').read()):
        if kind == '"' and '../' in name:
            problems.append(f'{path}: includes "{name}" (write includes from src/, no "../")')
        if layer == 'core' and kind == '<' and re.match(r'Q[A-Za-z]*(/|$)', name):
            problems.append(f'{path}: the core includes Qt <{name}>')
        if layer == 'core' and kind == '"' and name.startswith(('services/', 'gui/')):
            problems.append(f'{path}: the core includes "{name}"')
        if layer == 'services' and kind == '"' and name.startswith('gui/'):
            problems.append(f'{path}: the services include "{name}"')
        if folder and kind == '"' and name.startswith(layer + '/'):
            target = name.split('/')[1]
            if target != folder:
                edges.setdefault((layer, folder), set()).add(target)

# A folder may include another of its layer only when that one never leads back to it.
def reaches(layer, start, goal, seen):
    for nxt in edges.get((layer, start), ()):
        if nxt == goal:
            return True
        if nxt not in seen:
            seen.add(nxt)
            if reaches(layer, nxt, goal, seen):
                return True
    return False

for (layer, folder), targets in sorted(edges.items()):
    for target in sorted(targets):
        if reaches(layer, target, folder, {target}):
            problems.append(f'src/{layer}/{folder} and src/{layer}/{target} include each other (directly or round about)')

for p in problems:
    print('check-tree: ' + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
)" || failed=1

[ "$failed" -eq 0 ] && echo "check-tree: ok"
exit "$failed"
