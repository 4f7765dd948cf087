#!/usr/bin/env bash
# Starts or stops a private JACK server (dummy driver) for the MIDI integration
# test. The server's name, PID and log live in STATE_DIR; it is stopped by its
# PID only.
#   jack_fixture.sh start STATE_DIR
#   jack_fixture.sh stop STATE_DIR
set -u
cmd="${1:?start or stop}"
dir="${2:?state folder}"

alive() { [ "$(cat "/proc/$1/comm" 2>/dev/null)" = "jackd" ]; }

case "$cmd" in
start)
    rm -rf "$dir"
    mkdir -p "$dir"
    if ! command -v jackd >/dev/null 2>&1; then
        echo "jackd is not installed: the integration test will skip"
        exit 0
    fi
    name="tonebench-test-$$-$(date +%s%N)"
    # A period of 1024 frames: JACK MIDI buffers then hold far more than the
    # largest SysEx (7010 bytes), and a 2-core machine is not kept busy.
    jackd -n "$name" --no-realtime -d dummy -r 48000 -p 1024 \
        </dev/null >"$dir/jackd.log" 2>&1 &
    pid=$!
    echo "$pid" >"$dir/jackd.pid"
    # Bounded wait until the server answers.
    for _ in $(seq 1 200); do
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "jackd exited at start:"; cat "$dir/jackd.log"; exit 1
        fi
        if jack_wait -s "$name" -c 2>/dev/null | grep -q '^running'; then
            echo "$name" >"$dir/server_name"
            echo "JACK server $name running, PID $pid"
            exit 0
        fi
        sleep 0.1
    done
    echo "JACK server $name did not come up:"; cat "$dir/jackd.log"
    kill "$pid" 2>/dev/null
    exit 1
    ;;
stop)
    pid="$(cat "$dir/jackd.pid" 2>/dev/null || true)"
    if [ -n "$pid" ] && alive "$pid"; then
        kill "$pid"
        for _ in $(seq 1 50); do
            alive "$pid" || break
            sleep 0.1
        done
        if alive "$pid"; then kill -KILL "$pid"; fi
    fi
    rm -f "$dir/jackd.pid" "$dir/server_name"
    exit 0
    ;;
*)
    echo "usage: $0 start|stop STATE_DIR" >&2
    exit 2
    ;;
esac
