#!/usr/bin/env bash
# Writes the game's movies with Debian's ffmpeg and its built-in sources; nothing is fetched.
#   tools/moviegen/moviegen.sh splash OUT.mp4        the first scene's splash movie
#   tools/moviegen/moviegen.sh test OUT.mp4 SECONDS  a test clip: 160x90, 25 frames a second,
#                                                    a 440 Hz tone, SECONDS × 25 frames
#   tools/moviegen/moviegen.sh promo OUT.mp4 TITLE   a house video ad of a made-up game for
#                                                    pictures: 640x360, 4 s, TITLE over a
#                                                    moving sunset with a beat
#   tools/moviegen/moviegen.sh test-set DIR          the tests' files: clip-2s.mp4 (50 frames),
#                                                    clip-1s.mp4 (25), cut-short.mp4 (clip-2s cut
#                                                    in its pictures), cut-head.mp4 (cut in its
#                                                    header) and not-a-video.MP4 (a text file)
set -euo pipefail
kind=${1:?splash, test or test-set}
out=${2:?output file}
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
# Same bytes from the same ffmpeg: no encoder tag, no creation time.
common=(-hide_banner -loglevel error -nostdin -y -map_metadata -1 -fflags +bitexact -flags:v +bitexact
        -flags:a +bitexact -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -b:a 64k
        -movflags +faststart)
case "$kind" in
splash)
  # 3 s on black: a red cross-hair, the name fading in over it, a low hum.
  ffmpeg -f lavfi -i "color=c=black:s=640x360:r=25:d=3" \
         -f lavfi -i "sine=frequency=110:sample_rate=44100:duration=3" \
         -filter_complex "[0:v]drawbox=x=318:y=60:w=4:h=240:color=0xB02020@1:t=fill,
drawbox=x=200:y=178:w=240:h=4:color=0xB02020@1:t=fill,
drawtext=fontfile=${font}:text=MARKSMAN:fontsize=64:fontcolor=white:x=(w-text_w)/2:y=(h-text_h)/2-4:alpha='min(1,t/1.2)':borderw=3:bordercolor=black,
fade=t=out:st=2.5:d=0.5[v];[1:a]volume=0.4,afade=t=in:d=0.5,afade=t=out:st=2.4:d=0.6[a]" \
         -map "[v]" -map "[a]" -g 25 "${common[@]}" "$out"
  ;;
promo)
  title=${3:?title}
  ffmpeg -f lavfi -i "gradients=s=640x360:r=25:d=4:c0=0xFF7A18:c1=0x6A1B9A:speed=0.02" \
         -f lavfi -i "sine=frequency=220:beep_factor=4:sample_rate=44100:duration=4" \
         -filter_complex "[0:v]drawbox=x='40+mod(t*160\,560)':y=250:w=60:h=30:color=0x202020@1:t=fill,
drawbox=x=0:y=280:w=640:h=80:color=0x3B2410@1:t=fill,
drawtext=fontfile=${font}:text=${title}:fontsize=56:fontcolor=white:x=(w-text_w)/2:y=70:borderw=3:bordercolor=black,
drawtext=fontfile=${font}:text=PLAY FREE NOW:fontsize=30:fontcolor=0xFFE14D:x=(w-text_w)/2:y=160:borderw=2:bordercolor=black:alpha='0.5+0.5*sin(t*6)'[v];
[1:a]volume=0.3[a]" \
         -map "[v]" -map "[a]" -g 25 "${common[@]}" "$out"
  ;;
test)
  seconds=${3:?seconds}
  ffmpeg -f lavfi -i "testsrc2=size=160x90:rate=25:duration=${seconds}" \
         -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=${seconds}" \
         -g 25 -shortest "${common[@]}" "$out"
  ;;
test-set)
  mkdir -p "$out"
  "$0" test "$out/clip-2s.mp4" 2
  "$0" test "$out/clip-1s.mp4" 1
  head -c 20000 "$out/clip-2s.mp4" >"$out/cut-short.mp4"
  head -c 600 "$out/clip-2s.mp4" >"$out/cut-head.mp4"
  printf 'This is a text file with a video name.\n' >"$out/not-a-video.MP4"
  ;;
*)
  echo "unknown kind '$kind': splash, test or test-set" >&2
  exit 2
  ;;
esac
