#!/usr/bin/env bash
# Checks the layers of the sources: every #include in src/<folder>/ must name a folder that
# <folder> may depend on by the build's layer table, and only src/platform may include the
# headers of SDL2, SDL2_ttf, fontconfig, X11, libpng, libxml2 or process control. Prints each
# include that crosses the layers the wrong way as "file:line: what" and exits with 1 when
# there is any.
#
# Usage: check-layers.sh [ROOT]   (ROOT holds src/; the repository by default)
set -euo pipefail
root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}

# Who may include whom: the layer table of the build (KELDORA_LAYERS in CMakeLists.txt), one
# line per folder: "folder : the folders it may include".
table="$(cd "$(dirname "$0")/.." && pwd)/CMakeLists.txt"
declare -A allowed=()
in_table=0
while IFS= read -r text; do
  if [[ $text =~ ^set\(KELDORA_LAYERS ]]; then in_table=1; continue; fi
  ((in_table)) || continue
  [[ $text =~ ^\) ]] && break
  [[ $text =~ ^[[:space:]]*\"([a-z_]+)[[:space:]]*:([^\"]*)\" ]] || continue
  allowed[${BASH_REMATCH[1]}]=${BASH_REMATCH[2]}
done <"$table"
((${#allowed[@]})) || { echo "check-layers: no layer table (set(KELDORA_LAYERS ...)) in $table"; exit 2; }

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
    complain "$file: the folder $folder has no place in the layer table (KELDORA_LAYERS in CMakeLists.txt)"
    continue
  fi
  may=" $folder ${allowed[$folder]} "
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
      if [[ $may != *" $target "* ]]; then
        complain "$file:$line: $folder may not include $header ($folder does not depend on $target)"
      fi
    fi
  done <"$file"
done < <(find src -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if ((errors)); then
  echo "check-layers: $errors include(s) cross the layers the wrong way"
  exit 1
fi
echo "check-layers: every include follows the layers"
