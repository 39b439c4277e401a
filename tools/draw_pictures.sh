#!/usr/bin/env bash
# Draws the PNG resources with ImageMagick. The results are checked in; run this after changing one.
set -euo pipefail
cd "$(dirname "$0")/../resources/pictures"

font=/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf
blue='#2b6cb0'

# draw FILE WIDTH HEIGHT BACKGROUND PRIMITIVES: drawn large and scaled down, for smooth edges.
draw() {
  convert -size "$(($2 * 4))x$(($3 * 4))" "xc:$4" -font "$font" -draw "scale 4,4 $5" \
    -resize 25% -strip "PNG32:$1"
}

# A cloud with a download arrow, 64 units wide: cloud CLOUD_COLOUR ARROW_COLOUR
cloud() {
  echo "fill '$1' circle 15,34 15,21 circle 31,24 31,7 circle 49,34 49,21 rectangle 15,30 49,47
        fill '$2' polygon 28,20 36,20 36,31 43,31 32,43 21,31 28,31"
}

draw badge.png 16 16 "$blue" "translate 0,1 scale 0.25,0.25 $(cloud white "$blue")"
draw cloud_materials.png 64 56 none "$(cloud "$blue" white)"

draw tabulation.png 48 56 none "stroke '#4a5568' fill white roundrectangle 2,2 45,53 3,3
  fill '#38a169' rectangle 7,8 40,16
  fill none rectangle 7,16 40,48 line 7,24 40,24 line 7,32 40,32 line 7,40 40,40
  line 18,16 18,48 line 29,16 29,48"

for swatch in brown:8b5a2b black:1a1a1a white:fafafa blue:2f6fd0 green:3a9d4a yellow:f2d230 red:d43a2f; do
  draw "color_${swatch%:*}.png" 16 16 '#808080' "fill '#${swatch#*:}' rectangle 1,1 14.8,14.8"
done

# banner FILE BACKGROUND HEADLINE DETAIL
banner() {
  draw "$1" 414 208 "$2" "push graphic-context translate 26,30 scale 1.5,1.5 $(cloud white "$2")
    pop graphic-context fill white font-size 48 text 144,90 'Partvault'
    font-size 19 text 28,146 '$3' font-size 15 text 28,176 '$4'"
}

english=('Parts and materials for your plans' 'Log in to download cloud materials.')
japanese=('住宅素材ダウンロードサービス' 'ログインするとクラウド素材をご利用いただけます。')
banner login_banner_en.png "$blue" "${english[@]}"
banner login_banner_ja.png "$blue" "${japanese[@]}"
banner login_banner_plain_en.png '#4a5568' "${english[@]}"
banner login_banner_plain_ja.png '#4a5568' "${japanese[@]}"
