#!/usr/bin/env bash
# The layer check refuses a tree whose files include across the layers the wrong way, and
# names every such include, while the includes the layers allow pass unremarked: only the
# programs join the logic to the platform, and the platform reaches no higher than the
# interfaces it implements.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
output=$(bash "$here/../../scripts/check-layers.sh" "$here/wrong_way" 2>&1)
status=$?
echo "$output"

failed=0
if [ "$status" -ne 1 ]; then
  echo "FAIL: the check ended with status $status, not 1"
  failed=1
fi
expected=(
  "src/app/hall_app.h:4: app may not include platform/event_loop.h"
  "src/app/main.cpp:3: app may not include platform/window.h"
  "src/gadgets/gadget.h: the folder gadgets has no place in the layer table"
  "src/hall/map_reader.h:4: hall may not include form/hall_scene.h"
  "src/hall_tool/preview.cpp:3: hall_tool may not include <png.h>"
  "src/hall_tool/preview.cpp:4: hall_tool may not include platform/png_file.h"
  "src/input/controller.h:5: input may not include <SDL.h>"
  "src/panel/launch_step.h:5: panel may not include walk/facing_probe.h"
  "src/platform/xml_machine_list.h:4: platform may not include hall_tool/commands.h (platform does not depend on hall_tool)"
  "src/ui/control.h:4: ui may not include platform/window.h"
  "check-layers: 10 include(s) cross the layers the wrong way"
)
for line in "${expected[@]}"; do
  grep -qF -- "$line" <<<"$output" || { echo "FAIL: not reported: $line"; failed=1; }
done
for allowed in src/programs/keldora.cpp src/programs/keldora_hall.cpp src/platform/launcher.h \
  src/platform/program_runner.h src/walk/walk_tick.h; do
  ! grep -qF -- "$allowed" <<<"$output" || { echo "FAIL: an allowed include was reported in $allowed"; failed=1; }
done
exit "$failed"
