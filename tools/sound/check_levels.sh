#!/bin/sh
# Prints peak level and length of every sound and music file, then checks
# edges, loop seams and the two win layers played together.
# Usage: tools/sound/check_levels.sh [ROOT]   (ROOT holds assets/; default repo)
# Exits 1 when an effect peaks at -3 dBFS or above, music above -6 dBFS,
# an effect starts or ends with a click, or a loop seam jumps.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=${1:-$(cd "$here/../.." && pwd)}
status=0

if ! command -v sox >/dev/null 2>&1; then
    echo "sox is missing: apt-get install -y sox" >&2
    exit 2
fi

# report FILE LIMIT_DB: one line, and status 1 when the peak reaches LIMIT_DB
report() {
    stats=$(sox "$1" -n stat 2>&1)
    amp=$(printf '%s\n' "$stats" | awk '/^Maximum amplitude/ {print $3}')
    min=$(printf '%s\n' "$stats" | awk '/^Minimum amplitude/ {print $3}')
    len=$(printf '%s\n' "$stats" | awk '/^Length \(seconds\)/ {print $3}')
    awk -v a="$amp" -v m="$min" -v l="$len" -v lim="$2" -v f="$(basename "$1")" 'BEGIN {
        if (-m > a) a = -m
        d = (a > 0) ? 20 * log(a) / log(10) : -200
        flag = (d >= lim) ? "LOUD" : "ok"
        printf "%-18s peak %7.2f dBFS  length %7.3f s  %s\n", f, d, l, flag
        exit (d >= lim) ? 1 : 0
    }' || status=1
}

echo "== effects (limit -3 dBFS) =="
for f in "$root"/assets/sounds/*.wav; do report "$f" -3; done
echo "== music (limit -6 dBFS) =="
for f in "$root"/assets/music/*.wav; do report "$f" -6; done

echo "== effect edges =="
if edges=$(python3 "$here/inspect_wav.py" edges "$root"/assets/sounds/*.wav); then
    echo "all effects start and end on silence"
else
    printf '%s\n' "$edges" | grep -v ' ok$'
    status=1
fi
echo "== loop seams =="
python3 "$here/inspect_wav.py" seam "$root"/assets/music/*.wav || status=1
echo "== layered =="
python3 "$here/inspect_wav.py" layered "$root/assets/sounds/win_1.wav" "$root/assets/sounds/win_2.wav" \
    || status=1

total=$(du -ch "$root"/assets/sounds/*.wav "$root"/assets/music/*.wav | tail -1 | cut -f1)
echo "total size: $total"
exit $status
