#!/bin/sh
# Regenerates every sound into a scratch folder and compares it byte for byte
# with the committed files, so stale or hand-edited outputs are caught.
# Usage: tools/sound/check_reproducible.sh
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

python3 "$here/generate_sounds.py" --root "$scratch" >/dev/null || exit 1
status=0
for f in "$scratch"/assets/sounds/*.wav "$scratch"/assets/music/*.wav; do
    rel=${f#"$scratch"/}
    if ! cmp -s "$f" "$root/$rel"; then
        echo "differs from a fresh run: $rel"
        status=1
    fi
done
[ $status = 0 ] && echo "all $(ls "$scratch"/assets/*/*.wav | wc -l) files match a fresh run"
exit $status
