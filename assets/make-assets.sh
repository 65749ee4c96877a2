#!/usr/bin/env bash
# Draws the launcher's own splash picture and icon with ImageMagick. The results are committed;
# run this only to change them.
#   splash.jpg: baseline JFIF, 640 x 480, three 8-bit components (YCbCr), 96 dpi
#   halvex.ico: 32 x 32, 256 colours
set -euo pipefail
cd "$(dirname "$0")"

convert -size 640x480 gradient:'#1b2a3a-#0a0f16' \
  -fill '#c8a23c' -draw 'polygon 320,110 410,160 410,270 320,330 230,270 230,160' \
  -fill '#0a0f16' -draw 'polygon 320,135 390,175 390,258 320,303 250,258 250,175' \
  -fill '#c8a23c' -draw 'rectangle 285,170 300,270 rectangle 340,170 355,270 rectangle 285,212 355,228' \
  -fill '#d8dee6' -font DejaVu-Sans-Bold -pointsize 40 -gravity center -annotate +0+150 'HALVEX LAUNCHER' \
  -fill '#7f8c99' -font DejaVu-Sans -pointsize 16 -annotate +0+190 'Starting the game with your settings' \
  -type TrueColor -colorspace sRGB -sampling-factor 2x2,1x1,1x1 -interlace none \
  -units PixelsPerInch -density 96 -quality 88 -strip splash.jpg

convert -size 32x32 xc:'#0a0f16' \
  -fill '#c8a23c' -draw 'polygon 16,2 29,9 29,23 16,30 3,23 3,9' \
  -fill '#0a0f16' -draw 'polygon 16,6 25,11 25,21 16,26 7,21 7,11' \
  -fill '#c8a23c' -draw 'rectangle 11,10 13,22 rectangle 19,10 21,22 rectangle 11,15 21,17' \
  -colors 256 -type Palette -define icon:auto-resize=32 BMP3:- | convert - -colors 256 halvex.ico
