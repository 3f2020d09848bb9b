#!/usr/bin/env bash
# scripts/render-svg: a good SVG becomes a PNG of the SVG's size times the density, stating that
# density; a bad SVG or density fails, names the SVG and leaves no picture (not even an older one
# half-replaced).
set -uo pipefail
render="$1" rsvg="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'; }

cat >"$dir/good.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="120" height="70"><circle cx="35" cy="35" r="30" fill="#FFC93C"/></svg>
SVG
printf '<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect' >"$dir/broken.svg"
printf 'not a picture at all' >"$dir/text.svg"

if ! "$render" "$rsvg" "$dir/good.svg" "$dir/good.png" 2>"$dir/err"; then
  fail "good.svg did not render: $(cat "$dir/err")"
elif [ "$(png_size "$dir/good.png")" != "120x70" ]; then
  fail "good.png is $(png_size "$dir/good.png"), not the SVG's 120x70"
fi

# Denser: each side rounded to whole texels, the density written into the picture as given.
for case in "1.5 180x105" "1.3333333 160x93" "2 240x140"; do
  set -- $case
  rm -f "$dir/dense.png"
  if ! "$render" "$rsvg" "$dir/good.svg" "$dir/dense.png" "$1" 2>"$dir/err"; then
    fail "good.svg did not render at $1: $(cat "$dir/err")"
  elif [ "$(png_size "$dir/dense.png")" != "$2" ]; then
    fail "good.svg at $1 is $(png_size "$dir/dense.png"), not $2"
  elif ! grep -aq "tEXtDensity.$1" "$dir/dense.png"; then
    fail "good.svg at $1 does not state its density"
  fi
done
for density in 0 -1 abc 1,5 9 ""; do
  rm -f "$dir/dense.png"
  if "$render" "$rsvg" "$dir/good.svg" "$dir/dense.png" "$density" 2>"$dir/err"; then
    fail "density '$density' was taken"
  fi
  grep -q "$dir/good.svg" "$dir/err" || fail "density '$density': the error does not name the file"
  [ -e "$dir/dense.png" ] && fail "density '$density' left a picture behind"
done

# With a palette (the page's pictures): 256 colours at most, the size and the density kept. The
# desktop suite may run without pngquant; the page's build requires it.
if pngquant="$(command -v pngquant)"; then
  rm -f "$dir/palette.png"
  if ! "$render" --palette "$pngquant" "$rsvg" "$dir/good.svg" "$dir/palette.png" 1.5 2>"$dir/err"; then
    fail "good.svg did not render with a palette: $(cat "$dir/err")"
  else
    [ "$(od -An -tu1 -j25 -N1 "$dir/palette.png" | tr -d ' ')" = 3 ] || fail "no palette picture"
    [ "$(png_size "$dir/palette.png")" = 180x105 ] || fail "the palette picture changed size"
    grep -aq "tEXtDensity.1.5" "$dir/palette.png" || fail "the palette picture states no density"
  fi
  ls "$dir" | grep -q '\.palette\.' && fail "the palette render left a temporary file"
fi

# Each bad input: the render fails, the message names the file, no PNG (or temporary) stays.
for bad in broken text missing; do
  rm -f "$dir/$bad.png"
  if "$render" "$rsvg" "$dir/$bad.svg" "$dir/$bad.png" 2>"$dir/err"; then
    fail "$bad.svg rendered without an error"
  fi
  grep -q "$dir/$bad.svg" "$dir/err" || fail "$bad.svg: the error does not name the file: $(cat "$dir/err")"
  [ -e "$dir/$bad.png" ] && fail "$bad.svg left a picture behind"
  ls "$dir" | grep -q '\.tmp\.' && fail "$bad.svg left a temporary file"
done

# A picture rendered before is kept whole when a later render of its source fails.
cp "$dir/good.png" "$dir/kept.png"
cp "$dir/broken.svg" "$dir/kept.svg"
"$render" "$rsvg" "$dir/kept.svg" "$dir/kept.png" 2>/dev/null
cmp -s "$dir/good.png" "$dir/kept.png" || fail "a failed render damaged the earlier picture"

if [ "$failures" -eq 0 ]; then echo "render-svg: all cases passed"; fi
exit "$failures"
