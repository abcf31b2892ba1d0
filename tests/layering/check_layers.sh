#!/usr/bin/env bash
# The layering check: the source tree passes it, and each deliberately wrong
# include in a small fixture tree fails it, naming the file and line.
# usage: check_layers.sh SOURCE_DIR
set -u
root=$1
check=$root/scripts/check-layers
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! out=$("$check" "$root/src"); then
    fail "the source tree breaks the layering:"; echo "$out"
fi

fixture=$(mktemp -d)
trap 'rm -rf "$fixture"' EXIT
# A tree whose includes all keep the rules.
make_fixture() {
    rm -rf "$fixture/src"; mkdir -p "$fixture/src"/{present,game,screens,host}
    printf '#pragma once\n#include <string>\n#include "present/screen.h"\n' > "$fixture/src/present/machine.h"
    printf '#include "game/game.h"\n#include "screens/centred_lines.h"\n#include "present/machine.h"  // the machine\n' \
        > "$fixture/src/game/flow.cpp"
    printf '#include "game/game.h"\n#include <array>\n' > "$fixture/src/screens/briefing.cpp"
    mkdir -p "$fixture/src/host/sdl" "$fixture/src/host/headless"
    printf '#include <SDL.h>\n#include "host/trace_writer.h"\n' > "$fixture/src/host/sdl/window.cpp"
    printf '#include "host/host.h"\n#include "host/headless/run.h"\n' > "$fixture/src/host/headless/headless_host.cpp"
    printf '#include <png.h>\n#include "game/game.h"\n' > "$fixture/src/host/picture.cpp"
}

make_fixture
out=$("$check" "$fixture/src") || fail "a tree that keeps the rules is refused: $out"

# file | include written into it (as its line 2) | what the message must say
while IFS='|' read -r file include reason; do
    make_fixture
    sed -i "2i $include" "$fixture/src/$file"
    if out=$("$check" "$fixture/src"); then
        fail "$file with $include passes"
    elif [[ $out != *"src/$file:2: "*"$reason"* ]]; then
        fail "$file with $include: the message does not name the line and the rule: $out"
    fi
done <<'CASES'
present/machine.h|#include "game/game.h"|present/ may include only present/
present/machine.h|#include "host/host.h"|present/ may include only present/
game/flow.cpp|#include "host/headless/trace_writer.h"|game/ may include only present/, game/, screens/
screens/briefing.cpp|#include "../host/host.h"|screens/ may include only
game/flow.cpp|#include "game.h"|game/ may include only
screens/briefing.cpp|  #  include "host/host.h"|screens/ may include only
game/flow.cpp|#include <SDL2/SDL.h>|sees no SDL, files, threads or wall time
present/machine.h|#include <thread>|sees no SDL, files, threads or wall time
game/flow.cpp|#include <fstream>|sees no SDL, files, threads or wall time
screens/briefing.cpp|#include <chrono>|sees no SDL, files, threads or wall time
game/flow.cpp|#include MACHINE_HEADER|an include the check cannot read
host/picture.cpp|#include "host/headless/output_file.h"|host/ files shared by both hosts include neither
host/picture.cpp|#include "host/sdl/window.h"|host/ files shared by both hosts include neither
host/sdl/window.cpp|#include "host/headless/recording.h"|host/sdl/ includes nothing of host/headless/
host/headless/headless_host.cpp|#include "host/sdl/pacer.h"|host/headless/ includes nothing of host/sdl/
CASES

[ "$failures" -eq 0 ] && echo "layering: all cases as expected"
exit $((failures > 0))
