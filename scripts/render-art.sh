#!/usr/bin/env bash
# Renders every picture in resources/ to PNG at 1x and 2x into build/art/ (<name>.png, <name>@2x.png), checks
# that each has a whole-pixel size matching its viewBox and uses only what Qt Svg draws, and makes
# - contact sheets (build/art/contact-{wide,small}-{1x,2x}.png) to judge the set's consistency at a glance;
# - build/art/in-place{,@2x}.png: the pictures put together as the windows put them, labels included.
# Needs rsvg-convert (Debian package librsvg2-bin); the contact sheets need ImageMagick's montage.
# Exits non-zero when a picture fails the checks.
set -euo pipefail
cd "$(dirname "$0")/.."

out=build/art
mkdir -p "$out"
rm -f "$out"/*.png

if ! command -v rsvg-convert >/dev/null; then
    echo "rsvg-convert is missing: apt-get install librsvg2-bin" >&2
    exit 1
fi

status=0
count=0
wide=()
small=()
for svg in resources/*.svg; do
    name=$(basename "$svg" .svg)
    # The nominal size must be whole pixels and match the viewBox, or the picture is drawn blurred.
    read -r w h vb < <(sed -n 's/.*<svg[^>]* width="\([0-9]*\)" height="\([0-9]*\)" viewBox="\([^"]*\)".*/\1 \2 \3/p' "$svg" | head -n 1)
    if [ -z "${w:-}" ] || [ "$vb" != "0 0 $w $h" ]; then
        echo "$svg: width/height missing or not matching the viewBox" >&2
        status=1
        continue
    fi
    if grep -q -e '<style' -e '<filter' -e '<mask' -e '<clipPath' -e 'style=' "$svg"; then
        echo "$svg: uses style sheets, filters, masks or clip paths" >&2
        status=1
    fi
    rsvg-convert -z 1 -o "$out/$name.png" "$svg"
    rsvg-convert -z 2 -o "$out/$name@2x.png" "$svg"
    if [ "$w" -ge 100 ]; then wide+=("$name"); else small+=("$name"); fi
    count=$((count + 1))
done
echo "rendered $count pictures into $out"

# Contact sheets on a neutral window grey: the wide bars in one column, the small pictures in a grid.
if command -v montage >/dev/null; then
    for scale in 1x 2x; do
        sfx=""
        [ "$scale" = 2x ] && sfx="@2x"
        for group in wide small; do
            declare -n names="$group"
            files=()
            for name in "${names[@]}"; do files+=("$out/$name$sfx.png"); done
            tile=8x geometry='140x130>+4+4'
            [ "$group" = wide ] && tile=3x geometry='+8+8'
            montage -label '%t' -font DejaVu-Sans -pointsize 10 "${files[@]}" -background '#ebebeb' -fill black \
                -tile "$tile" -geometry "$geometry" "$out/contact-$group-$scale.png"
        done
    done
    echo "contact sheets: $out/contact-{wide,small}-{1x,2x}.png"
fi

# The pictures in place, as the windows put them together: selector bars in every state with their labels
# (12 px, centred on each region, baseline 24), the timer window's bottom row, the bar under the sound list,
# the combined-action row buttons, the lock and the volume pictures beside a slider.
preview="$out/in-place.svg"
# rsvg-convert only loads pictures that lie beside the file (or below it), so the preview uses copies.
mkdir -p "$out/svg"
cp resources/*.svg "$out/svg/"
res=svg
{
    echo '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="660" height="580" viewBox="0 0 660 580">'
    echo '<rect width="660" height="580" fill="#f6f5f4"/>'
    y=6
    for state in none A B C Ap Bp Cp; do
        echo "<image x=\"10\" y=\"$y\" width=\"372\" height=\"40\" xlink:href=\"$res/Nav_NoSelection.svg\"/>"
        echo "<image x=\"510\" y=\"$y\" width=\"120\" height=\"40\" xlink:href=\"$res/NavD_NoSelection.svg\"/>"
        case $state in
            A | B | C) echo "<image x=\"10\" y=\"$y\" width=\"372\" height=\"40\" xlink:href=\"$res/Nav_${state}_selected.svg\"/>" ;;
            Ap | Bp | Cp) echo "<image x=\"10\" y=\"$y\" width=\"372\" height=\"40\" xlink:href=\"$res/Nav_${state%p}_pressed.svg\"/>" ;;
        esac
        [ "$state" = A ] && echo "<image x=\"510\" y=\"$y\" width=\"120\" height=\"40\" xlink:href=\"$res/NavD_pressed.svg\"/>"
        [ "$state" = none ] && echo "<image x=\"510\" y=\"$y\" width=\"120\" height=\"40\" xlink:href=\"$res/NavD_selected.svg\"/>"
        for lx in "72 Stopwatch" "196 Countdown" "320 Alarm Clock" "570 Clock"; do
            echo "<text x=\"${lx%% *}\" y=\"$((y + 24))\" font-family=\"DejaVu Sans\" font-size=\"12\" text-anchor=\"middle\">${lx#* }</text>"
        done
        y=$((y + 44))
    done
    # timer window bottom row, normal and pressed
    y=$((y + 6))
    for row in "Normal Normal Normal Normal" "Pressed Pressed Pressed Pressed" "Normal Normal Selected Normal" "Normal Normal SelectedPressed Normal"; do
        read -r a b c d <<<"$row"
        echo "<image x=\"10\" y=\"$y\" width=\"37\" height=\"22\" xlink:href=\"$res/new$a.svg\"/>"
        echo "<image x=\"61\" y=\"$y\" width=\"37\" height=\"22\" xlink:href=\"$res/fullscreen$b.svg\"/>"
        echo "<image x=\"98\" y=\"$y\" width=\"36\" height=\"22\" xlink:href=\"$res/info$c.svg\"/>"
        echo "<image x=\"134\" y=\"$y\" width=\"36\" height=\"22\" xlink:href=\"$res/iconize$d.svg\"/>"
        y=$((y + 28))
    done
    # alarm page: the alarm-set sign and the set-to-now button picture
    echo "<image x=\"200\" y=\"326\" width=\"26\" height=\"26\" xlink:href=\"$res/alarmseticon.svg\"/>"
    echo "<rect x=\"240.5\" y=\"331.5\" width=\"15\" height=\"15\" rx=\"3\" fill=\"#fdfdfd\" stroke=\"#b2b1ae\"/>"
    echo "<image x=\"240\" y=\"331\" width=\"16\" height=\"16\" xlink:href=\"$res/nowtime.svg\"/>"
    # sound list with its button bar (the bar's top row lies on the list's bottom row)
    echo "<rect x=\"300.5\" y=\"320.5\" width=\"307\" height=\"79\" fill=\"#ffffff\" stroke=\"#b2b1ae\"/>"
    echo "<image x=\"300\" y=\"399\" width=\"23\" height=\"22\" xlink:href=\"$res/Add.svg\"/>"
    echo "<image x=\"323\" y=\"399\" width=\"23\" height=\"22\" xlink:href=\"$res/Remove_Pressed.svg\"/>"
    echo "<image x=\"346\" y=\"399\" width=\"262\" height=\"22\" xlink:href=\"$res/FlatMiddlecap.svg\"/>"
    # combined-action row
    echo "<rect x=\"240.5\" y=\"440.5\" width=\"393\" height=\"48\" fill=\"#edf3fe\" stroke=\"#d0d0d0\"/>"
    for b in "568 minusnormal" "593 plusnormal"; do
        echo "<image x=\"${b%% *}\" y=\"452\" width=\"24\" height=\"24\" xlink:href=\"$res/${b#* }.svg\"/>"
    done
    echo "<image x=\"510\" y=\"452\" width=\"24\" height=\"24\" xlink:href=\"$res/minuspressed.svg\"/>"
    echo "<image x=\"535\" y=\"452\" width=\"24\" height=\"24\" xlink:href=\"$res/pluspressed.svg\"/>"
    # lock and volume
    echo "<image x=\"10\" y=\"505\" width=\"30\" height=\"30\" xlink:href=\"$res/closedLock.svg\"/>"
    echo "<image x=\"50\" y=\"505\" width=\"30\" height=\"30\" xlink:href=\"$res/openedLock.svg\"/>"
    echo "<image x=\"100\" y=\"505\" width=\"32\" height=\"32\" xlink:href=\"$res/sndquiet.svg\"/>"
    echo "<rect x=\"144\" y=\"520\" width=\"235\" height=\"3\" rx=\"1.5\" fill=\"#c0bfbc\"/>"
    echo "<image x=\"391\" y=\"505\" width=\"32\" height=\"32\" xlink:href=\"$res/sndloud.svg\"/>"
    for i in "440 PrefsGeneral" "480 sw_update" "520 protection" "570 Timer64"; do
        echo "<image x=\"${i%% *}\" y=\"505\" width=\"$([ "${i#* }" = Timer64 ] && echo 64 || echo 32)\" height=\"$([ "${i#* }" = Timer64 ] && echo 64 || echo 32)\" xlink:href=\"$res/${i#* }.svg\"/>"
    done
    echo '</svg>'
} >"$preview"
rsvg-convert -z 1 -o "$out/in-place.png" "$preview"
rsvg-convert -z 2 -o "$out/in-place@2x.png" "$preview"
echo "pictures in place: $out/in-place.png $out/in-place@2x.png"
exit $status
