#!/usr/bin/env bash
# Builds a fuzz target with clang's libFuzzer (and ASan/UBSan) and runs it for
# a while over a copy of its checked-in corpus.
#   fuzz/run-libfuzzer.sh [seconds] [midi_input|prefs|tone_file]
# (port_name needs Qt and runs as a replay in the normal test run.)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="${TONEBENCH_FUZZ_DIR:-$ROOT/build-fuzz}"
SECONDS_TO_RUN="${1:-60}"
TARGET="${2:-midi_input}"
MIDI_SOURCES=("$ROOT/src/midi/sysex.cpp" "$ROOT/src/midi/preset_record.cpp" "$ROOT/src/editor/amp_models.cpp")
case "$TARGET" in
    midi_input) SOURCES=("${MIDI_SOURCES[@]}" "$ROOT/src/midi/midi_reassembler.cpp") ;;
    prefs) SOURCES=("$ROOT/src/shell/prefs_file.cpp") ;;
    tone_file) SOURCES=("${MIDI_SOURCES[@]}") ;;
    *) echo "unknown target: $TARGET" >&2; exit 2 ;;
esac
mkdir -p "$OUT/corpus-$TARGET"
cp -n "$ROOT/fuzz/corpus/$TARGET"/* "$OUT/corpus-$TARGET/" 2>/dev/null || true
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I "$ROOT/src" \
    "$ROOT/fuzz/${TARGET}_fuzz.cpp" "${SOURCES[@]}" -lz -o "$OUT/fuzz_$TARGET"
"$OUT/fuzz_$TARGET" -max_total_time="$SECONDS_TO_RUN" "$OUT/corpus-$TARGET"
