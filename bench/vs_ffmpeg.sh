#!/usr/bin/env bash
# Our nearest styles against ffmpeg's xfade on the same two 1920x1080
# pictures, the same number of frames, both on one thread. ffmpeg's own
# overhead (decoding, looping, the null sink) is measured by the same
# pipeline without the filter and subtracted.
#
#   bench/vs_ffmpeg.sh BUILD_DIR [FRAMES]
set -euo pipefail
build=${1:?usage: vs_ffmpeg.sh BUILD_DIR [FRAMES]}
frames=${2:-25}
bench="$build/bench/transition_bench"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ffmpeg -loglevel error -f lavfi -i "testsrc2=size=1920x1080:rate=1" -frames:v 1 -pix_fmt bgr24 "$work/a.bmp"
ffmpeg -loglevel error -f lavfi -i "mandelbrot=size=1920x1080:rate=1" -frames:v 1 -pix_fmt bgr24 "$work/b.bmp"

# User+system seconds of one ffmpeg run, from its -benchmark line.
ffmpeg_seconds() {
  ffmpeg -hide_banner -nostats -benchmark -threads 1 -filter_threads 1 -filter_complex_threads 1 \
    -loop 1 -framerate 25 -t "$duration" -i "$work/a.bmp" -loop 1 -framerate 25 -t "$duration" -i "$work/b.bmp" \
    "$@" -f null - 2>&1 | awk '/bench: utime/ { gsub("s","",$2); gsub("utime=","",$2); gsub("stime=","",$3); print $2 + $3 }'
}

duration=$(awk -v f="$frames" 'BEGIN { printf "%.4f", f / 25 }')
base=$(ffmpeg_seconds -filter_complex "[0:v]format=bgra[a];[1:v]format=bgra[b];[a][b]hstack=inputs=2,crop=1920:1080:0:0" -frames:v "$frames")

worst=0
while read -r xfade style; do
  with=$(ffmpeg_seconds -filter_complex "[0:v]format=gbrp[a];[1:v]format=gbrp[b];[a][b]xfade=transition=$xfade:duration=$duration:offset=0,format=bgra" -frames:v "$frames")
  theirs=$(awk -v a="$with" -v b="$base" -v f="$frames" 'BEGIN { d = (a - b) * 1000 / f; if (d < 0.001) d = 0.001; printf "%.3f", d }')
  ours=$("$bench" --old "$work/a.bmp" --new "$work/b.bmp" --styles "$style" --frames "$frames" | awk -v s="$style" '$1 == s { for (i = 1; i <= NF; i++) if ($i == "ms") print $(i - 1) }')
  ratio=$(awk -v o="$ours" -v t="$theirs" 'BEGIN { printf "%.3f", o / t }')
  name=$("$bench" --size 8x8 --styles "$style" --frames 1 | awk -v s="$style" '$1 == s { $1 = ""; sub(/^ +/, ""); sub(/ +[0-9.]+ ms.*/, ""); print }')
  printf '%-10s / %-34s ours %8.3f ms  xfade %8.3f ms  ratio %.3f\n' "$xfade" "\"$name\"" "$ours" "$theirs" "$ratio"
  worst=$(awk -v w="$worst" -v r="$ratio" 'BEGIN { print (r > w) ? r : w }')
done <<'PAIRS'
fade 118
wipeleft 6
slideleft 3
dissolve 169
pixelize 168
circleopen 84
radial 143
PAIRS
echo "worst ratio to xfade $worst"
