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
    rm -rf "$fixture/src"; mkdir -p "$fixture/src"/{present,game,screens}
    printf '#pragma once\n#include <string>\n#include "present/screen.h"\n' > "$fixture/src/present/machine.h"
    printf '#include "game/game.h"\n#include "screens/centred_lines.h"\n#include "present/machine.h"  // the machine\n' \
        > "$fixture/src/game/flow.cpp"
    printf '#include "game/game.h"\n#include <array>\n' > "$fixture/src/screens/briefing.cpp"
    mkdir -p "$fixture/src/host"/{sdl/display,headless,display,run}
    printf '#include <SDL.h>\n#include "host/run/trace_writer.h"\n' > "$fixture/src/host/sdl/display/window.cpp"
    printf '#include <SDL.h>\n#include "host/sdl/display/window.h"\n' > "$fixture/src/host/sdl/sdl_host.cpp"
    printf '#include "host/host.h"\n#include <iostream>\n' > "$fixture/src/host/headless/headless_host.cpp"
    printf '#include <png.h>\n#include <thread>\n' > "$fixture/src/host/display/picture.cpp"
    printf '#pragma once\n#include <fstream>\n' > "$fixture/src/host/run/recording.h"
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
screens/briefing.cpp|#include "../host/host.h"|an include names its file from src/
game/flow.cpp|#include "game.h"|an include names its file from src/
screens/briefing.cpp|  #  include "centred_lines.h"|an include names its file from src/
host/sdl/sdl_host.cpp|#include "display/window.h"|an include names its file from src/
host/display/picture.cpp|#include "../sdl/display/window.h"|an include names its file from src/
host/headless/headless_host.cpp|#include "host/../sdl/sdl_host.h"|an include names its file from src/
game/flow.cpp|#include <SDL2/SDL.h>|game/ sees no SDL, files, threads or wall time
present/machine.h|#include <thread>|present/ sees no SDL, files, threads or wall time
game/flow.cpp|#include <fstream>|game/ sees no SDL, files, threads or wall time
screens/briefing.cpp|#include <chrono>|screens/ sees no SDL, files, threads or wall time
host/display/picture.cpp|#include <SDL2/SDL.h>|host/ code both hosts share sees no SDL
host/run/recording.h|#include <SDL.h>|host/ code both hosts share sees no SDL
host/headless/headless_host.cpp|#include <SDL_timer.h>|host/headless/ sees no SDL
game/flow.cpp|#include MACHINE_HEADER|an include the check cannot read
host/run/recording.h|#include PLATFORM_HEADER|an include the check cannot read
CASES

[ "$failures" -eq 0 ] && echo "layering: all cases as expected"
exit $((failures > 0))
