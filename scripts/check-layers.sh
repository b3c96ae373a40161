#!/usr/bin/env bash
# Checks the layers of the sources: every #include in src/<folder>/ must name a folder that
# <folder> may depend on, and only src/platform may include the headers of SDL2, SDL2_ttf,
# fontconfig, X11, libpng, libxml2 or process control. Prints each include that crosses the layers the
# wrong way as "file:line: what" and exits with 1 when there is any.
#
# Usage: check-layers.sh [ROOT]   (ROOT holds src/; the repository by default)
set -euo pipefail
root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}

# Who may include whom. The logic folders depend only downward and never on the platform;
# the platform implements the small interfaces the logic declares (the text rasterizer and
# the loop client in ui, the joystick and key-state queries in input, the launcher in panel,
# the program runner, machine list reader and PNG writer of keldora-hall in hall_tool).
declare -A allowed=(
  [text]=""
  [ui]="text"
  [art]="text ui hall"
  [hall]="text"
  [input]="text"
  [form]="text ui art hall"
  [walk]="text ui hall input form"
  [panel]="text ui hall input form"
  [app]="text ui art hall input form walk panel"
  [hall_tool]="text ui art hall input form walk panel app"
  [platform]="text ui input panel hall_tool"
)
# The programs' entry points wire the logic to the platform: the only files that include both.
# keldora's makes the user's hall at its first start as keldora-hall new does.
declare -A entry_allowed=([app/main.cpp]="platform hall_tool" [hall_tool/main.cpp]="platform")

# System headers that belong to the platform alone.
platform_headers='^(SDL[^/]*\.h|SDL2/|X11/|fontconfig/|ft2build\.h|freetype|png\.h|libxml/|spawn\.h|sys/wait\.h|sys/syscall\.h|signal\.h|poll\.h)'

errors=0
complain() {
  echo "$1"
  errors=$((errors + 1))
}

cd "$root"
[ -d src ] || { echo "check-layers: no src folder in $root"; exit 2; }
while IFS= read -r -d '' file; do
  rel=${file#src/}
  folder=${rel%%/*}
  [ "$folder" != "$rel" ] || continue  # files right in src/ (templates) include nothing
  if [ -z "${allowed[$folder]+set}" ]; then
    complain "$file: the folder $folder has no place in the layer table of scripts/check-layers.sh"
    continue
  fi
  may=" $folder ${allowed[$folder]} ${entry_allowed[$rel]:-} "
  line=0
  while IFS= read -r text; do
    line=$((line + 1))
    [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*([\"\<])([^\"\>]+)[\"\>] ]] || continue
    kind=${BASH_REMATCH[1]} header=${BASH_REMATCH[2]}
    if [ "$kind" = '<' ]; then
      if [ "$folder" != platform ] && [[ $header =~ $platform_headers ]]; then
        complain "$file:$line: $folder may not include <$header>: only platform touches the platform's libraries"
      fi
    elif [[ $header == */* ]]; then
      target=${header%%/*}
      [[ $may == *" $target "* ]] || complain "$file:$line: $folder may not include $header ($folder does not depend on $target)"
    fi
  done <"$file"
done < <(find src -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if ((errors)); then
  echo "check-layers: $errors include(s) cross the layers the wrong way"
  exit 1
fi
echo "check-layers: every include follows the layers"
