#!/usr/bin/env bash
# The format check: the source tree passes it, and a small fixture tree with
# the tree's .clang-format files fails it on a badly laid out file in any of
# the checked folders, naming that file alone.
#
#   bash format_check.sh SOURCE_DIR CLANG_FORMAT
set -u
root=${1:?usage: format_check.sh SOURCE_DIR CLANG_FORMAT}
clang_format=${2:?usage: format_check.sh SOURCE_DIR CLANG_FORMAT}
check=$root/scripts/check-format
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! out=$("$check" "$root" "$clang_format"); then
    fail "the source tree is not as clang-format writes it:"; echo "$out"
fi

fixture=$(mktemp -d)
trap 'rm -rf "$fixture"' EXIT
good='// A file as the style writes it.
#include <string>

namespace demo {

int twice(int value) { return 2 * value; }

}  // namespace demo'
bad='int twice(int value)
{
  return 2*value;
}'
# A tree of well formatted files in every checked folder, tests/ with its own
# .clang-format as in the source tree.
make_fixture() {
    local file
    rm -rf "$fixture/tree"
    mkdir -p "$fixture/tree"/{src/game,tests,bench,fuzz,tools,docs}
    cp "$root/.clang-format" "$fixture/tree/"
    cp "$root/tests/.clang-format" "$fixture/tree/tests/"
    for file in src/game/flow.cpp src/game/game.h tests/flow_test.cpp bench/run.cpp fuzz/words.cpp tools/conv.c; do
        printf '%s\n' "$good" >"$fixture/tree/$file"
    done
}

make_fixture
out=$("$check" "$fixture/tree" "$clang_format") || fail "a well formatted tree is refused: $out"

# file written badly | what the check must do with it
while IFS='|' read -r file expected; do
    make_fixture
    mkdir -p "$(dirname "$fixture/tree/$file")"
    printf '%s\n' "$bad" >"$fixture/tree/$file"
    if out=$("$check" "$fixture/tree" "$clang_format"); then
        [ "$expected" = pass ] || fail "badly formatted $file passes"
    elif [ "$expected" = pass ]; then
        fail "$file is refused: $out"
    elif [[ $out != *"$fixture/tree/$file: not as clang-format writes it"*"return 2 * value"* ]]; then
        fail "$file: the message does not name the file and the change: $out"
    elif [ "$(grep -c 'not as clang-format writes it' <<<"$out")" != 1 ]; then
        fail "$file: the message names other files too: $out"
    fi
done <<'CASES'
src/game/flow.cpp|fail
src/game/game.h|fail
bench/window/probe.cpp|fail
fuzz/words.cpp|fail
tools/conv.c|fail
tools/table.hpp|fail
tests/flow_test.cpp|pass
docs/example.cpp|pass
CASES

# No files to check is a failure, not a pass.
rm -rf "$fixture/empty"; mkdir -p "$fixture/empty/src"; cp "$root/.clang-format" "$fixture/empty/"
"$check" "$fixture/empty" "$clang_format" >/dev/null && fail "a tree without sources passes"

if [ "$failures" -ne 0 ]; then
    echo "$failures failures"
    exit 1
fi
echo "format check: the tree passes and each badly formatted fixture file is named"
