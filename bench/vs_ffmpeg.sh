#!/usr/bin/env bash
# Our nearest styles against ffmpeg's xfade on the same two 1920x1080
# pictures, the same number of frames, both on one thread.
#
#   bench/vs_ffmpeg.sh BUILD_DIR [FRAMES] [RUNS]
#
# xfade works on planar pictures, so its pipeline is: two looped BMP inputs,
# each converted to planar RGB, xfade, back to packed BGRA, null sink.
# ffmpeg's own overhead is the same pipeline without xfade: both inputs
# decoded and converted, the first converted back and sent to the null sink,
# the second dropped into a nullsink filter. Each ffmpeg time is the median of RUNS
# runs (user + system seconds from -benchmark); ours is transition_bench's
# median frame on one thread.
set -euo pipefail
build=${1:?usage: vs_ffmpeg.sh BUILD_DIR [FRAMES] [RUNS]}
frames=${2:-25}
runs=${3:-5}
bench="$build/bench/transition_bench"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ffmpeg -nostdin -loglevel error -f lavfi -i "testsrc2=size=1920x1080:rate=1" -frames:v 1 -pix_fmt bgr24 "$work/a.bmp"
ffmpeg -nostdin -loglevel error -f lavfi -i "mandelbrot=size=1920x1080:rate=1" -frames:v 1 -pix_fmt bgr24 "$work/b.bmp"

duration=$(awk -v f="$frames" 'BEGIN { printf "%.4f", f / 25 }')

# User+system seconds of one ffmpeg run with the given middle of the graph.
ffmpeg_once() {
  ffmpeg -nostdin -hide_banner -nostats -benchmark -threads 1 -filter_threads 1 -filter_complex_threads 1 \
    -loop 1 -framerate 25 -t "$duration" -i "$work/a.bmp" -loop 1 -framerate 25 -t "$duration" -i "$work/b.bmp" \
    -filter_complex "$1" -frames:v "$frames" -f null - 2>&1 |
    awk '/bench: utime/ { gsub("s","",$2); gsub("utime=","",$2); gsub("stime=","",$3); print $2 + $3 }'
}

ffmpeg_median() {
  for _ in $(seq "$runs"); do ffmpeg_once "$1"; done | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

base=$(ffmpeg_median "[0:v]format=gbrp,format=bgra;[1:v]format=gbrp,nullsink")
printf 'ffmpeg overhead %.3f ms per frame (%d frames, median of %d runs)\n' \
  "$(awk -v b="$base" -v f="$frames" 'BEGIN { print b * 1000 / f }')" "$frames" "$runs"

worst=0
while read -r xfade style; do
  with=$(ffmpeg_median "[0:v]format=gbrp[a];[1:v]format=gbrp[b];[a][b]xfade=transition=$xfade:duration=$duration:offset=0,format=bgra")
  theirs=$(awk -v a="$with" -v b="$base" -v f="$frames" 'BEGIN { d = (a - b) * 1000 / f; if (d < 0.001) d = 0.001; printf "%.3f", d }')
  line=$("$bench" --threads 1 --repeat "$runs" --old "$work/a.bmp" --new "$work/b.bmp" --styles "$style" --frames "$frames" |
    awk -v s="$style" '$1 == s')
  ours=$(awk '{ for (i = 1; i <= NF; i++) if ($i == "ms") print $(i - 1) }' <<<"$line")
  name=$(awk '{ $1 = ""; sub(/^ +/, ""); sub(/ +[0-9.]+ ms.*/, ""); print }' <<<"$line")
  ratio=$(awk -v o="$ours" -v t="$theirs" 'BEGIN { printf "%.3f", o / t }')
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
