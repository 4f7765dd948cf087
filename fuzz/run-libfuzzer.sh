#!/usr/bin/env bash
# Builds the MIDI input fuzz target with clang's libFuzzer (and ASan/UBSan) and
# runs it for a while over a copy of the checked-in corpus.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="${TONEBENCH_FUZZ_DIR:-$ROOT/build-fuzz}"
SECONDS_TO_RUN="${1:-60}"
mkdir -p "$OUT/corpus"
cp -n "$ROOT"/fuzz/corpus/midi_input/* "$OUT/corpus/" 2>/dev/null || true
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I "$ROOT/src" \
    "$ROOT/fuzz/midi_input_fuzz.cpp" \
    "$ROOT/src/midi/sysex.cpp" "$ROOT/src/midi/preset_record.cpp" \
    "$ROOT/src/midi/midi_reassembler.cpp" "$ROOT/src/editor/amp_models.cpp" \
    "$ROOT/src/library/bank_file.cpp" \
    -lz -o "$OUT/fuzz_midi_input"
"$OUT/fuzz_midi_input" -max_total_time="$SECONDS_TO_RUN" "$OUT/corpus"
