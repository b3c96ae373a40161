#!/bin/sh
# A stand-in for the emulator, answering as MAME does from the small files beside it:
#   -listfull                   listfull.txt
#   -listxml NAME...            machines.xml (every machine; the reader picks the ones named)
#   -verifyroms [-rompath P] NAME...   as MAME: a "romset" line per name found, from verify.txt,
#                               and "N romsets found, M were OK." (on standard error, status 2,
#                               when one is not good); a name it does not list (or
#                               STAND_IN_MISSING) is not found: asked about it alone, it says so
#                               on standard error only, with status 2; else it names it nowhere
#   -showconfig                 its settings, with rompath $STAND_IN_ROMPATH and snapshot_directory
#                               $STAND_IN_SNAPSHOTS (unexpanded; "snap" by default)
# Anything else is a game start: the arguments go to $STAND_IN_LOG, one a line. A start with
# -snapshot_directory DIR (a hall's pictures being made) writes a small picture as DIR/NAME/0000.png
# instead, NAME the set; a set named in STAND_IN_NO_PICTURE writes none, and one named in
# STAND_IN_HANG_PICTURE writes the first bytes of one and hangs with a child of its own, both
# writing their process ids to $STAND_IN_PIDS. A hall's launcher puts -rompath PATH first.
# STAND_IN_MODE makes it misbehave: hang, fail, silent, broken, laughs, external, orphan;
# markers lists machines titled as the game list's markers (markers.xml).
# STAND_IN_MANY=N: N machines game0000… of its own, all good (for buildings and the speed
# measurement), titled from every letter, from twelve years and eight makers; game0001,
# game0101… take ROMs from game0000 (romof), as a BIOS's machines do.
# STAND_IN_ANSWERS=FOLDER: -listfull, -listxml and -verifyroms answered from listfull.txt,
# listxml.xml and verifyroms.txt in FOLDER, whatever the names asked (answers made once with
# STAND_IN_MANY, so that a measurement of keldora-hall leaves the making of them out).
# STAND_IN_HANG_ON=REQUEST (-showconfig, -listxml, -verifyroms): that request hangs, with a child of its
# own in its process group; both write their process ids to $STAND_IN_PIDS, the child last.
# STAND_IN_LEAVE_ON=REQUEST: that request is answered, and a child of its own is left behind
# holding its standard output open; the child's process id goes to $STAND_IN_PIDS.
here=$(dirname "$0")
mode=${STAND_IN_MODE:-}
if [ "$1" = "-rompath" ] && [ "${3:-}" = "-showconfig" ]; then shift 2; fi
if [ -n "${STAND_IN_HANG_ON:-}" ] && [ "$1" = "$STAND_IN_HANG_ON" ]; then
  echo $$ >>"${STAND_IN_PIDS:?}"
  sleep 600 &
  echo $! >>"$STAND_IN_PIDS"
  wait
  exit 0
fi
if [ -n "${STAND_IN_LEAVE_ON:-}" ] && [ "$1" = "$STAND_IN_LEAVE_ON" ]; then
  sleep 600 &
  echo $! >>"${STAND_IN_PIDS:?}"
fi
case "$1" in
  -listfull|-listxml|-verifyroms)
    case "$mode" in
      hang) exec sleep 600 ;;
      fail) echo "stand-in: something went wrong" >&2; exit 3 ;;
      silent) exit 0 ;;
      orphan) sleep 600 & echo "Name: Description:"; exit 0 ;;
    esac ;;
esac
if [ -n "${STAND_IN_ANSWERS:-}" ]; then
  case "$1" in
    -listfull) exec cat "$STAND_IN_ANSWERS/listfull.txt" ;;
    -listxml) exec cat "$STAND_IN_ANSWERS/listxml.xml" ;;
    -verifyroms) exec cat "$STAND_IN_ANSWERS/verifyroms.txt" ;;
  esac
fi
case "$1" in
  -showconfig)
    printf '%s\n' '#' '# CORE SEARCH PATH OPTIONS' '#' 'homepath                  .'
    printf 'rompath                   %s\n' "${STAND_IN_ROMPATH:-roms}"
    printf '%s\n' 'hashpath                  hash'
    printf 'snapshot_directory        %s\n' "${STAND_IN_SNAPSHOTS:-snap}" ;;
  -listfull)
    if [ -n "${STAND_IN_MANY:-}" ]; then
      echo 'Name:             Description:'
      i=0
      while [ "$i" -lt "$STAND_IN_MANY" ]; do printf 'game%04d          "Game %04d"\n' "$i" "$i"; i=$((i + 1)); done
      exit 0
    fi
    cat "$here/listfull.txt" ;;
  -listxml)
    shift
    case "$mode" in
      broken) cat "$here/broken.xml"; exit 0 ;;
      laughs) cat "$here/laughs.xml"; exit 0 ;;
      external) cat "$here/external.xml"; exit 0 ;;
      markers) cat "$here/markers.xml"; exit 0 ;;
    esac
    if [ -n "${STAND_IN_MANY:-}" ]; then
      echo '<?xml version="1.0"?>'
      echo '<mame build="stand-in">'
      # Titles from every letter, twelve years, eight makers, one screen in ten vertical.
      printf '%s\n' "$@" | awk '{
        i = substr($0, 5) + 0
        printf "\t<machine name=\"%s\"%s><description>%s %s</description><year>%d</year>", $0,
          i % 100 == 1 ? " romof=\"game0000\"" : "",
          substr("ABCDEFGHIJKLMNOPQRSTUVWXYZ", i % 26 + 1, 1) "-Game", $0, 1978 + i % 12
        split("Atari Capcom Irem Konami Namco Sega Taito Williams", maker, " ")
        printf "<manufacturer>%s</manufacturer><display rotate=\"%d\"/></machine>\n", maker[i % 8 + 1], i % 10 == 0 ? 90 : 0
      }'
      echo '</mame>'
      exit 0
    fi
    cat "$here/machines.xml" ;;
  -verifyroms)
    shift
    if [ "$1" = -rompath ]; then shift 2; fi
    found=0 ok=0
    for n in "$@"; do
      if [ -n "${STAND_IN_MANY:-}" ]; then echo "romset $n is good"; found=$((found + 1)) ok=$((ok + 1)); continue; fi
      verdict=$(sed -n "s/^$n //p" "$here/verify.txt")
      [ "$n" != "${STAND_IN_MISSING:-}" ] || verdict=''
      case "$verdict" in
        "") [ $# -gt 1 ] || { echo "romset \"$n\" not found!" >&2; exit 2; } ;;
        good|"best available") echo "romset $n is $verdict"; found=$((found + 1)) ok=$((ok + 1)) ;;
        *) echo "romset $n is $verdict"; found=$((found + 1)) ;;
      esac
    done
    [ "$found" -eq "$ok" ] || { echo "$found romsets found, $ok were OK." >&2; exit 2; }
    echo "$found romsets found, $ok were OK."
    exit 0 ;;
  *)
    set_name='' pictures='' after=''
    for a in "$@"; do
      case "$after" in
        -snapshot_directory) pictures=$a ;;
        -rompath|-seconds_to_run|-video|-sound) ;;
        *) case "$a" in -*) ;; *) set_name=$a ;; esac ;;
      esac
      after=$a
      [ -z "$pictures" ] || [ "$after" != "$pictures" ] || after=''
    done
    if [ -z "$pictures" ]; then
      : >"${STAND_IN_LOG:?}"
      for a in "$@"; do printf '%s\n' "$a" >>"$STAND_IN_LOG"; done
      exit 0
    fi
    case " ${STAND_IN_NO_PICTURE:-} " in *" $set_name "*) exit 0 ;; esac
    mkdir -p "$pictures/$set_name"
    case " ${STAND_IN_HANG_PICTURE:-} " in
      *" $set_name "*)
        printf '\211PNG' >"$pictures/$set_name/0000.png"
        echo $$ >>"${STAND_IN_PIDS:?}"
        sleep 600 &
        echo $! >>"$STAND_IN_PIDS"
        wait
        exit 0 ;;
    esac
    # A picture of 4 x 3 pixels: a white row between two black ones.
    printf '\211\120\116\107\015\012\032\012\000\000\000\015\111\110\104\122\000\000\000\004\000\000\000\003\010\002\000\000\000\073\226\071\221\000\000\000\020\111\104\101\124\170\234\143\140\100\006\377\221\000\212\004\000\351\075\013\365\355\164\034\321\000\000\000\000\111\105\116\104\256\102\140\202' >"$pictures/$set_name/0000.png" ;;
esac
